// The helpers every script function is written against, called from small
// native functions that scripts run.
#include "core/script/CLUAEngine.h"
#include "core/script/ScriptFunctionHelpers.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <climits>
#include <string>
#include <vector>

namespace {

// Stands in for the real engine so that a report becomes a list entry a test can read. The entries
// stay in the order they arrived, and an empty list is how the tests show that no error got as far
// as being reported.
class CCapturingEngine : public CLUAEngine
{
public:
    void ReportError(const CString& message) override { reports.push_back(message.GetString()); }
    std::vector<std::string> reports;
};

// Returns true only if the check comes back; a failed check ends the call before the push. Three
// arguments pass as well as two, and an explicit nil counts as one, so the 2 is a minimum.
int CheckTwoArguments(lua_State* L)
{
    ScriptCheckArgCount(L, 2);
    lua_pushboolean(L, 1);
    return 1;
}

// Returns the text and then the type name of the same argument. The type is read after the check
// on purpose: for the number 12 it comes out as "string", which shows that the argument was
// converted in place on the Lua stack.
int CheckString(lua_State* L)
{
    lua_pushstring(L, ScriptCheckString(L, 1));
    lua_pushstring(L, lua_typename(L, lua_type(L, 1)));
    return 2;
}

// Nothing is converted to a boolean here: 1, nil and 'true' all end the script, although Lua
// itself would treat 1 and 'true' as true.
int CheckBoolean(lua_State* L)
{
    lua_pushboolean(L, ScriptCheckBoolean(L, 1));
    return 1;
}

// The default is TRUE so that a false result can only have come from the argument.
int OptBoolean(lua_State* L)
{
    lua_pushboolean(L, ScriptOptBoolean(L, 1, TRUE));
    return 1;
}

// Pushes no result, so it can only be tested through ErrorOf, where the missing value becomes nil;
// tostring in Evaluate would raise an error for it.
int CheckTable(lua_State* L)
{
    ScriptCheckTable(L, 1);
    return 0;
}

int OptNumber(lua_State* L)
{
    // The default 99 differs from the 0 that unconvertible values give, so a result tells which of
    // the two paths was taken.
    lua_pushnumber(L, ScriptOptNumber(L, 1, 99));
    return 1;
}

// The optional-argument helpers at argument 1, with the default 7, "default"
// or true; a text comes back with every byte.
int OptInt(lua_State* L)
{
    lua_pushnumber(L, ScriptOptInt(L, 1, 7));
    return 1;
}

int OptString(lua_State* L)
{
    lua_pushstring(L, ScriptOptString(L, 1, "default"));
    return 1;
}

int OptStringNilRefused(lua_State* L)
{
    lua_pushstring(L, ScriptOptStringNilRefused(L, 1, "default"));
    return 1;
}

int OptTextNilRefused(lua_State* L)
{
    // Takes no default: a missing argument gives an empty text, which the cases see as length 0.
    ScriptPushText(L, ScriptOptTextNilRefused(L, 1));
    return 1;
}

int OptBooleanNilRefused(lua_State* L)
{
    lua_pushboolean(L, ScriptOptBooleanNilRefused(L, 1, TRUE));
    return 1;
}

int OptIntNilIsZero(lua_State* L)
{
    // With 7 as the default, a nil that reads as 0 can be told from a missing argument.
    lua_pushnumber(L, ScriptOptIntNilIsZero(L, 1, 7));
    return 1;
}

// The two ways of reading a path argument; no document, so nothing resolves.
int CheckPath(lua_State* L)
{
    ScriptPushText(L, ScriptCheckPath(L, 1));
    return 1;
}

int CheckTextPath(lua_State* L)
{
    ScriptPushText(L, ScriptCheckTextPath(L, 1));
    return 1;
}

int ToInt(lua_State* L)
{
    // Pushed as a Lua number, which holds both ends of the int range exactly.
    lua_pushnumber(L, ScriptToInt(L, 1));
    return 1;
}

int RunningLocation(lua_State* L)
{
    lua_pushstring(L, ScriptGetRunningLocation(L));
    lua_pushstring(L, ScriptGetRunningContainer(L));
    return 2;
}

// Each returns what it left on the stack besides its results.
int SetLastError(lua_State* L)
{
    // The baseline for the leftover count. The argument stays at index 1 throughout, so it can be
    // read again after the helpers have run.
    int top = lua_gettop(L);
    ScriptSetLastError(L, static_cast<int>(lua_tointeger(L, 1)));
    ScriptResetLastError(L);
    // Passing a second, different code shows that the calls arrive in order: 1100 gives 1100,
    // reset, 1101.
    ScriptSetLastError(L, static_cast<int>(lua_tointeger(L, 1)) + 1);
    lua_pushinteger(L, lua_gettop(L) - top);
    return 1;
}

int TraceAndPrint(lua_State* L)
{
    int top = lua_gettop(L);
    BOOL traceMode = ScriptGetTraceMode(L);
    ScriptDebugPrint(L, "printed");
    // The stack height is worked out before the formatted text is pushed, so the number covers
    // only what the two helpers left behind; 0 means they are balanced.
    lua_pushfstring(L, "%s %d", traceMode ? "true" : "false", lua_gettop(L) - top);
    return 1;
}

// Puts the native functions into a global table T of a fresh engine. GoogleTest builds a new
// fixture for each test, so replacing Application or Debug functions in one test cannot affect the
// next.
class HelpersTest : public ::testing::Test
{
protected:
    HelpersTest()
    {
        const luaL_Reg functions[] = {{"CheckTwoArguments", CheckTwoArguments},
                                      {"CheckString", CheckString},
                                      {"CheckBoolean", CheckBoolean},
                                      {"OptBoolean", OptBoolean},
                                      {"CheckTable", CheckTable},
                                      {"OptNumber", OptNumber},
                                      {"ToInt", ToInt},
                                      {"OptInt", OptInt},
                                      {"OptString", OptString},
                                      {"OptStringNilRefused", OptStringNilRefused},
                                      {"OptTextNilRefused", OptTextNilRefused},
                                      {"OptBooleanNilRefused", OptBooleanNilRefused},
                                      {"OptIntNilIsZero", OptIntNilIsZero},
                                      {"CheckPath", CheckPath},
                                      {"CheckTextPath", CheckTextPath},
                                      {"RunningLocation", RunningLocation},
                                      {"SetLastError", SetLastError},
                                      {"TraceAndPrint", TraceAndPrint},
                                      {nullptr, nullptr}};
        luaL_register(L, "T", functions);
        // luaL_register leaves the table T on the stack. Clearing it gives the tests an empty
        // stack to start from, which their later checks for a height of 0 rely on.
        lua_settop(L, 0);
    }

    // The error a call ends with; empty when it passed.
    std::string ErrorOf(const char* call)
    {
        // Reports pile up over the life of the engine, so without this the first entry could
        // belong to an earlier call.
        engine.reports.clear();
        // The assignment turns the expression into a statement, which Lua needs for calls such as
        // #T.OptInt() that begin with an operator.
        std::string script = std::string("local r = ") + call;
        engine.RunString(script.c_str());
        if (engine.reports.empty())
            return "";
        const std::string& report = engine.reports[0];
        // Only the message is kept. If the traceback heading is not found, find returns npos and
        // substr keeps the whole report.
        return report.substr(0, report.find("\n\nStack Traceback:"));
    }

    // Runs the expression in a script of its own and hands the value over in the global "result".
    // tostring uses only the first of several results. If the script fails, the expectation is
    // recorded and an older "result" may be returned.
    std::string Evaluate(const char* expression)
    {
        std::string script = std::string("result = tostring(") + expression + ")";
        EXPECT_EQ(0, engine.RunString(script.c_str())) << expression;
        lua_getglobal(L, "result");
        // The text is copied before the pop, since Lua guarantees the pointer only while the value
        // is on the stack. The copy ends at a zero byte, which is why cases with such texts ask
        // for their length instead.
        std::string value = lua_tostring(L, -1) != nullptr ? lua_tostring(L, -1) : "";
        lua_pop(L, 1);
        return value;
    }

    CCapturingEngine engine;
    // Must stay below engine: members are initialised in the order they are declared, and this one
    // calls into the engine.
    lua_State* L = engine.GetState();
};

TEST_F(HelpersTest, ArgumentChecksPassOrEndTheScriptWithTheirMessage)
{
    struct Case
    {
        const char* call;
        const char* error;
    } cases[] = {
        {"T.CheckTwoArguments(1, 2, 3)", ""},
        {"T.CheckTwoArguments(1, nil)", ""},
        {"T.CheckTwoArguments(1)", "2 arguments required."},
        {"T.CheckString('text')", ""},
        {"T.CheckString(12)", ""},
        {"T.CheckString(nil)", "Argument 1 must be of type string."},
        {"T.CheckString({})", "Argument 1 must be of type string."},
        {"T.CheckString()", "Argument 1 must be of type string."},
        {"T.CheckBoolean(false)", ""},
        {"T.CheckBoolean(1)", "Argument 1 must be of type boolean."},
        {"T.CheckBoolean(nil)", "Argument 1 must be of type boolean."},
        {"T.CheckBoolean('true')", "Argument 1 must be of type boolean."},
        {"T.OptBoolean(nil)", ""},
        {"T.OptBoolean('x')", "Argument 1 must be of type boolean."},
        {"T.CheckTable({})", ""},
        {"T.CheckTable('t')", "Argument 1 must be of type table."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.error, ErrorOf(c.call)) << c.call;
    // Scripts that ended in an error must leave the stack as empty as those that passed.
    EXPECT_EQ(0, lua_gettop(L));
}

TEST_F(HelpersTest, ArgumentErrorInACoroutineEndsOnlyTheCoroutine)
{
    // The error becomes the results of coroutine.resume: false and the bare message. The script
    // around it runs on and returns 0. Both are stored in globals because later Evaluate calls run
    // as separate chunks.
    EXPECT_EQ(0, engine.RunString("ok, message = coroutine.resume(coroutine.create(function() "
                                  "T.CheckTwoArguments() end))"));
    EXPECT_EQ("false", Evaluate("ok"));
    EXPECT_EQ("2 arguments required.", Evaluate("message"));
    EXPECT_TRUE(engine.reports.empty());
}

TEST_F(HelpersTest, ArgumentsReadAsLuaConvertsThem)
{
    // table.concat joins both results, since tostring alone would show only the first.
    EXPECT_EQ("12 string", Evaluate("table.concat({T.CheckString(12)}, ' ')"));
    EXPECT_EQ("true", Evaluate("T.OptBoolean()"));
    EXPECT_EQ("false", Evaluate("T.OptBoolean(false)"));
    EXPECT_EQ("99", Evaluate("T.OptNumber()"));
    EXPECT_EQ("99", Evaluate("T.OptNumber(nil)"));
    // The default is only for a missing or nil argument. A value that is present but cannot be
    // converted gives 0, not 99.
    EXPECT_EQ("0", Evaluate("T.OptNumber('abc')"));
    EXPECT_EQ("12.5", Evaluate("T.OptNumber('12.5')"));
    EXPECT_EQ("0", Evaluate("T.OptNumber({})"));
    EXPECT_EQ("0", Evaluate("T.OptNumber(true)"));
}

// Each helper with its argument missing, nil, of its type and of another
// type: the value it reads, or the error it ends the script with.
TEST_F(HelpersTest, OptionalArgumentsTreatNilAsTheirNamesSay)
{
    const char kNotAString[] = "Argument 1 must be of type string.";
    const char kNotABoolean[] = "Argument 1 must be of type boolean.";
    struct Case
    {
        const char* call;
        const char* value;
        const char* error;
    } cases[] = {
        // nil is missing: the default.
        {"T.OptInt()", "7", ""},
        {"T.OptInt(nil)", "7", ""},
        {"T.OptInt(3.9)", "3", ""},
        {"T.OptInt('x')", "0", ""},
        {"T.OptInt('12')", "12", ""},
        {"T.OptInt({})", "0", ""},
        {"T.OptInt(false)", "0", ""},
        {"T.OptString()", "default", ""},
        {"T.OptString(nil)", "default", ""},
        {"T.OptString(12)", "12", ""},
        {"T.OptString({})", "", kNotAString},
        // nil is refused: only a missing argument takes the default.
        {"T.OptStringNilRefused()", "default", ""},
        {"T.OptStringNilRefused(nil)", "", kNotAString},
        {"T.OptStringNilRefused('a')", "a", ""},
        {"#T.OptTextNilRefused()", "0", ""},
        {"T.OptTextNilRefused(nil)", "", kNotAString},
        {"#T.OptTextNilRefused('a\\0b')", "3", ""},
        {"T.OptBooleanNilRefused()", "true", ""},
        {"T.OptBooleanNilRefused(nil)", "", kNotABoolean},
        {"T.OptBooleanNilRefused(false)", "false", ""},
        {"T.OptBooleanNilRefused(0)", "", kNotABoolean},
        // nil is zero, as any other value than a number.
        {"T.OptIntNilIsZero()", "7", ""},
        {"T.OptIntNilIsZero(nil)", "0", ""},
        {"T.OptIntNilIsZero(3.9)", "3", ""},
        {"T.OptIntNilIsZero('x')", "0", ""},
        {"T.OptIntNilIsZero(true)", "0", ""},
    };
    for (const Case& c : cases) {
        // A case with an error text goes through ErrorOf and its value column is ignored. Evaluate
        // would not do, as it expects the script to succeed.
        if (*c.error != '\0')
            EXPECT_EQ(c.error, ErrorOf(c.call)) << c.call;
        else
            EXPECT_EQ(c.value, Evaluate(c.call)) << c.call;
    }
    EXPECT_EQ(0, lua_gettop(L));
}

TEST_F(HelpersTest, PathArgumentsEndAtTheirFirstZeroByteOrKeepEveryByte)
{
    // The Lua text is three bytes long: a, zero, b. One helper stops at the zero and gives length
    // 1, the other gives 3.
    EXPECT_EQ("1", Evaluate("#T.CheckPath('a\\0b')"));
    EXPECT_EQ("3", Evaluate("#T.CheckTextPath('a\\0b')"));
    EXPECT_EQ("Argument 1 must be of type string.", ErrorOf("T.CheckPath()"));
    EXPECT_EQ("Argument 1 must be of type string.", ErrorOf("T.CheckTextPath(nil)"));
}

// Fractions are cut towards zero, so -3.9 gives -3. Values beyond the int range, infinities
// included, stop at its ends, and not-a-number gives 0. The empty entry calls T.ToInt() without an
// argument.
TEST_F(HelpersTest, ScriptNumbersBecomeClampedIntegers)
{
    struct Case
    {
        const char* argument;
        double expected;
    } cases[] = {
        {"3.9", 3},         {"-3.9", -3},     {"'7'", 7},        {"'x'", 0}, {"nil", 0},  {"0/0", 0}, {"1e20", INT_MAX},
        {"-1e20", INT_MIN}, {"1/0", INT_MAX}, {"-1/0", INT_MIN}, {"{}", 0},  {"true", 0}, {"", 0},
    };
    for (const Case& c : cases) {
        std::string call = std::string("T.ToInt(") + c.argument + ")";
        // Going through long long gives "3" as Lua prints it; std::to_string on the double would
        // give "3.000000".
        EXPECT_EQ(std::to_string(static_cast<long long>(c.expected)), Evaluate(call.c_str())) << c.argument;
    }
}

TEST_F(HelpersTest, LastErrorGoesThroughTheScriptLevelFunctions)
{
    // The replacements record their calls in a global list, which shows that the native helpers
    // look up the functions of the Application table when called, so a script can override them.
    EXPECT_EQ(0, engine.RunString("codes = {}\r\n"
                                  "Application.SetLastError = function(c) codes[#codes + 1] = c end\r\n"
                                  "Application.ResetLastError = function() codes[#codes + 1] = 'reset' end\r\n"
                                  "top = T.SetLastError(1100)"));
    EXPECT_EQ("1100 reset 1101", Evaluate("table.concat(codes, ' ')"));
    EXPECT_EQ("0", Evaluate("top"));

    // A replacement that fails, is no function or has no table around it is
    // dropped without upsetting the stack.
    EXPECT_EQ("0", Evaluate("(function() Application.SetLastError = function() error('x') end "
                            "return T.SetLastError(1) end)()"));
    EXPECT_EQ("0", Evaluate("(function() Application.SetLastError = 5 return T.SetLastError(1) end)()"));
    // Has to come last: once Application is nil, a script that assigns to one of its fields would
    // itself fail.
    EXPECT_EQ("0", Evaluate("(function() Application = nil return T.SetLastError(1) end)()"));
    EXPECT_TRUE(engine.reports.empty());
}

TEST_F(HelpersTest, TraceModeAndPrintGoThroughTheScriptLevelFunctions)
{
    // Nothing is replaced yet, so this pins the starting state: trace mode off and a balanced
    // stack.
    EXPECT_EQ("false 0", Evaluate("T.TraceAndPrint()"));
    engine.RunString("printed = {}\r\n"
                     "Debug.Print = function(t) printed[#printed + 1] = t end\r\n"
                     "Debug.GetTraceMode = function() return 1 end");
    EXPECT_EQ("true 0", Evaluate("T.TraceAndPrint()"));
    // Traced runs also begin with an empty line.
    EXPECT_EQ("\r\n|printed|\r\n", Evaluate("table.concat(printed, '|')"));
    // A GetTraceMode that fails must read as trace mode off, and neither failure may reach the
    // reports.
    engine.RunString("Debug.GetTraceMode = function() error('no') end; Debug.Print = function() error('no') end");
    EXPECT_EQ("false 0", Evaluate("T.TraceAndPrint()"));
    EXPECT_TRUE(engine.reports.empty());
}

TEST_F(HelpersTest, RunningLocationComesFromTheCallingChunksHeader)
{
    // The marker does not have to open the line; the location is what follows it up to the line
    // break. The results go into globals because the Evaluate chunks that read them have no such
    // header.
    engine.RunString("local this=\"Button1\";--@@Dialog1 -> Button1 -> On Click\r\n"
                     "location, container = T.RunningLocation()");
    EXPECT_EQ("Dialog1 -> Button1 -> On Click", Evaluate("location"));
    EXPECT_EQ("Dialog1", Evaluate("container"));
    // Without a header line the location is empty instead of keeping the one from the previous
    // run.
    engine.RunString("location, container = T.RunningLocation()");
    EXPECT_EQ("", Evaluate("location"));
    EXPECT_STREQ("", ScriptGetRunningLocation(nullptr));
    EXPECT_STREQ("", ScriptGetRunningLocation(L));  // no Lua function runs
}

// The marker counts only in the first line, and that line must end in CR LF; otherwise the
// location is empty. These functions work on plain text, so no engine is needed.
TEST(ChunkLocation, IsTheHeaderLineAfterItsMarker)
{
    struct Case
    {
        const char* text;
        const char* location;
    } cases[] = {
        {"local this=\"B\";--@@Page1 -> B -> On Click\r\nx()", "Page1 -> B -> On Click"},
        {"--@@Startup\r\n", "Startup"},
        {"--@@\r\nx()", ""},       // a line of exactly the marker
        {"--@@Startup", ""},       // no line break
        {"--@@Startup\nx()", ""},  // a bare LF is no line break here
        {"x = 1\r\n--@@Later\r\n", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(c.location, GetChunkLocation(c.text)) << c.text;

    EXPECT_STREQ("Page1", GetLocationContainerName("Page1 -> On Show"));
    // The container name ends before the first arrow. The spaces in front of the arrow are
    // dropped, while the one inside the name stays. A location without an arrow has no container.
    EXPECT_STREQ("Dialog 1", GetLocationContainerName("Dialog 1   -> OK -> On Click"));
    EXPECT_STREQ("Project", GetLocationContainerName("Project -> On Startup"));
    EXPECT_STREQ("", GetLocationContainerName("Startup"));
    EXPECT_STREQ("", GetLocationContainerName("Globals"));
}

TEST(ShellExecuteErrors, MapToResultCodes)
{
    // Each pair is the input and the expected code. The mapping is a table, not a fixed offset: 27
    // gives 1005 but 28 gives 1008. The last four pairs, including 0, a negative value and values
    // above 32, get the fallback 9999.
    const int cases[][2] = {{2, 1000},  {3, 1002},  {5, 1004},  {8, 1012},  {11, 1003}, {26, 1014},
                            {27, 1005}, {28, 1008}, {29, 1007}, {30, 1006}, {31, 1011}, {32, 1009},
                            {0, 9999},  {33, 9999}, {42, 9999}, {-1, 9999}};
    for (const auto& c : cases)
        EXPECT_EQ(c[1], MapShellExecuteError(c[0])) << c[0];
}

}  // namespace
