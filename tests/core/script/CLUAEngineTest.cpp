// The script engine on its own: running texts, the error texts and
// the traceback, silent ends, globals. Errors are captured instead of shown.
#include "core/script/CLUAEngine.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <new>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Runs script texts through an engine that stores its error output as strings, then compares the
// returned Lua status, the stored reports and the globals the script left behind. The fixture
// builds a fresh engine for each of its tests and borrows that engine's state, so no script state
// carries over. Checks of the stack top make sure that runs and global access leave nothing on the
// Lua stack. Taking error texts apart and looking up environment variables are tested without an
// engine of their own.
class CCapturingEngine : public CLUAEngine
{
public:
    void ReportError(const CString& message) override { reports.push_back(message.GetString()); }
    std::vector<std::string> reports;
};

class LuaEngineTest : public ::testing::Test
{
protected:
    CCapturingEngine engine;
    // Must stay declared after the engine: members are initialised in declaration order, and this
    // one calls into it.
    lua_State* L = engine.GetState();

    std::string GlobalString(const char* name)
    {
        lua_getglobal(L, name);
        // lua_isstring also accepts numbers, so the result of 6 * 7 reads as "42". Nil, booleans
        // and tables give the marker text instead.
        std::string value = lua_isstring(L, -1) ? lua_tostring(L, -1) : "<not a string>";
        lua_pop(L, 1);
        return value;
    }
};

TEST_F(LuaEngineTest, RunsTextsAndReturnsLuaStatus)
{
    EXPECT_EQ(0, engine.RunString(""));
    EXPECT_EQ(0, engine.RunString("result = 6 * 7"));
    EXPECT_EQ("42", GlobalString("result"));
    EXPECT_EQ(LUA_ERRSYNTAX, engine.RunString("x = = 1"));
    EXPECT_EQ(LUA_ERRRUN, engine.RunString("error('boom')"));
    // One report comes from the syntax error and one from the runtime error; the empty text and
    // the successful run added none.
    EXPECT_EQ(2u, engine.reports.size());
    // The state stays usable after both errors.
    EXPECT_EQ(0, engine.RunString("result = 'again'"));
    EXPECT_EQ("again", GlobalString("result"));
    EXPECT_EQ(0, lua_gettop(L));
}

TEST_F(LuaEngineTest, SyntaxErrorShowsLuasMessageWithoutItsPosition)
{
    engine.RunString("local this=\"Button1\";--@@Page1 -> Button1 -> On Click\r\nx = = 1");
    ASSERT_EQ(1u, engine.reports.size());
    const std::string& message = engine.reports[0];
    // The position counts from the event script's own first line, not the
    // prefix line the engine puts before it.
    EXPECT_EQ(0u, message.find("[string \"local this=\"Button1\";--@@Page1 -> Button1 -> On Click...\"]:1: "))
        << message;
    // The bracketed source and the line number are dropped, and "Error: " takes their place.
    EXPECT_STREQ("Error: unexpected symbol near '='", CLUAEngine::FormatErrorText(message.c_str()));
}

// Lua's message quotes the token it stopped at whole, however long: the
// chunk's lines are still told from the script's first line, and a run of
// digits too long to be a line (here the quoted text's, after "at line ")
// stays as written.
TEST_F(LuaEngineTest, ASyntaxErrorQuotingALongTokenKeepsTheScriptsLines)
{
    const std::string digits(100000, '7');
    engine.RunString(("local this=\"B\";--@@Page1 -> B -> On Click\r\nf(\r\n1 \"at line " + digits + "\"").c_str());
    ASSERT_EQ(1u, engine.reports.size());
    const std::string& message = engine.reports[0];
    // A plain truth check keeps a failure from printing two texts of 100000 characters; the first
    // 160 and the size are enough to see what differs.
    EXPECT_TRUE(message == "[string \"local this=\"B\";--@@Page1 -> B -> On Click...\"]:2: ')' expected (to close '(' "
                           "at line 1) near '\"at line " +
                               digits + "\"'")
        << message.substr(0, 160) << " (" << message.size() << " characters)";
}

TEST_F(LuaEngineTest, RuntimeErrorCarriesTracebackWithEventLinesAndLocations)
{
    engine.RunString("local this=\"Button1\";--@@Page1 -> Button1 -> On Click\r\n"
                     "function Check(n)\r\n"
                     "  if n > 2 then error('too big') end\r\n"
                     "end\r\n"
                     "Check(5)\r\n");
    ASSERT_EQ(1u, engine.reports.size());
    std::string message = engine.reports[0];
    std::string::size_type traceback = message.find("\n\nStack Traceback:\n");
    ASSERT_NE(std::string::npos, traceback) << message;
    EXPECT_EQ(":3: too big", message.substr(message.find(']') + 1, traceback - message.find(']') - 1));
    // The error function itself is native and not listed; lines count from
    // the event script's own first line.
    EXPECT_EQ("\n\nStack Traceback:\n"
              "\n1: [Page1 -> Button1 -> On Click] Line: 2 in function 'Check'"
              "\n2: [Page1 -> Button1 -> On Click] Line: 4 in main chunk",
              message.substr(traceback));
    // The traceback is cut off first, so only the positioned message is formatted.
    EXPECT_STREQ("Error: too big", CLUAEngine::FormatErrorText(message.substr(0, traceback).c_str()));
}

TEST_F(LuaEngineTest, TracebackOfAChunkWithoutLocationUsesLuasShortSource)
{
    // Level 0 stops Lua from adding a position, so the report starts with the bare "x". Without a
    // "--@@" location the traceback falls back to the quoted source and counts from the chunk's
    // first line.
    engine.RunString("local function f() error('x', 0) end\nf()");
    ASSERT_EQ(1u, engine.reports.size());
    EXPECT_EQ("x\n\nStack Traceback:\n"
              "\n1: [[string \"local function f() error('x', 0) end...\"]] Line: 1 in function 'f'"
              "\n2: [[string \"local function f() error('x', 0) end...\"]] Line: 2 in main chunk",
              engine.reports[0]);
}

TEST_F(LuaEngineTest, DeepStacksAreCutLikeLuasOwnTraceback)
{
    // Counting down from 40 to 0 stacks 41 calls of down on top of the main chunk. The recursive
    // call is not returned directly, so it is no tail call and each level keeps its frame.
    engine.RunString(
        "--@@Deep\r\nlocal function down(n) if n == 0 then error('bottom', 0) end down(n - 1) return 1 end\r\n"
        "down(40)");
    ASSERT_EQ(1u, engine.reports.size());
    const std::string& message = engine.reports[0];
    EXPECT_NE(std::string::npos, message.find("\n\t...")) << message;
    EXPECT_NE(std::string::npos, message.find("\n1: [Deep] Line: 1 in function 'down'"));
    EXPECT_NE(std::string::npos, message.find("in main chunk"));
    // An uncut list of these frames would pass number 25; the cut one keeps both ends and stops
    // numbering earlier.
    EXPECT_EQ(std::string::npos, message.find("\n25: ")) << message;
}

TEST_F(LuaEngineTest, OnlyTheExactNoReportTextEndsSilently)
{
    // With level 0 the text arrives without a position and matches exactly. The run then returns 0
    // although it stopped before setting reached.
    EXPECT_EQ(0, engine.RunString("error('__NOREPORT__', 0); reached = true"));
    EXPECT_EQ(0, engine.RunString("Application.ExitScript(); reached = true"));
    // The exit ends the whole script, not just the inner function that asked for it.
    EXPECT_EQ(0, engine.RunString("local function inner() Application.ExitScript() end inner() reached = true"));
    EXPECT_TRUE(engine.reports.empty());
    EXPECT_EQ("<not a string>", GlobalString("reached"));
    // Positioned by Lua, so no longer the exact text.
    EXPECT_EQ(LUA_ERRRUN, engine.RunString("error('__NOREPORT__')"));
    EXPECT_EQ(1u, engine.reports.size());
}

TEST_F(LuaEngineTest, ErrorValuesThatAreNoTextShowAnEmptyMessage)
{
    // A table has no text, so its report is empty and lacks even the traceback. The number 12
    // further down converts to text and does get one.
    EXPECT_EQ(LUA_ERRRUN, engine.RunString("error({})"));
    ASSERT_EQ(1u, engine.reports.size());
    EXPECT_EQ("", engine.reports[0]);
    EXPECT_STREQ("Error: ", CLUAEngine::FormatErrorText(""));
    EXPECT_EQ(LUA_ERRRUN, engine.RunString("error(12, 0)"));
    EXPECT_EQ(0u, engine.reports[1].find("12\n\nStack Traceback:\n"));
}

int ThrowStandard(lua_State*)
{
    throw std::runtime_error("the disk went away");
}

int ThrowClassLibrary(lua_State*)
{
    // Both the file name and the cause have to reach the script, joined into one message.
    AfxThrowFileException(CFileException::fileNotFound, -1, "C:\\gone.txt");
}

int ThrowOutOfMemory(lua_State*)
{
    throw std::bad_alloc();
}

int ThrowUnknown(lua_State*)
{
    // An int carries no text, so the script gets a fixed message instead.
    throw 42;
}

// A C++ exception that leaves a script function is a script error carrying
// its text, caught by pcall like any other, and the state goes on.
TEST_F(LuaEngineTest, ExceptionsLeavingNativeFunctionsBecomeScriptErrorsWithTheirText)
{
    const struct
    {
        const char* name;
        lua_CFunction function;
        const char* message;
    } cases[] = {
        {"ThrowStandard", ThrowStandard, "the disk went away"},
        {"ThrowClassLibrary", ThrowClassLibrary, "C:\\gone.txt: The file could not be located."},
        {"ThrowOutOfMemory", ThrowOutOfMemory, "not enough memory"},
        {"ThrowUnknown", ThrowUnknown, "unknown C++ exception"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        lua_register(L, c.name, c.function);
        // The cases share one engine, so the reports of the case before have to go first.
        engine.reports.clear();
        // Only the start of the report is compared, since a traceback may follow the message. The
        // pcall further down receives the message alone, which has to match exactly.
        EXPECT_NE(0, engine.RunString((std::string("local x = 1; ") + c.name + "()").c_str()));
        ASSERT_EQ(1u, engine.reports.size());
        EXPECT_EQ(0u, engine.reports[0].find(c.message)) << engine.reports[0];
        EXPECT_EQ(0, engine.RunString((std::string("ok, message = pcall(") + c.name + ")").c_str()));
        EXPECT_EQ(c.message, GlobalString("message"));
        EXPECT_EQ(0, lua_gettop(L));
    }
    EXPECT_EQ(0, engine.RunString("result = 'still running'"));
    EXPECT_EQ("still running", GlobalString("result"));
}

TEST(LuaErrorText, ParsesPositionedMessages)
{
    struct Case
    {
        const char* message;
        int line;
        const char* text;
        // A bracketed source without a readable line number gives "Unknown error"; other texts
        // that cannot be split are shown whole.
        const char* box;
    } cases[] = {
        {"[string \"x = = 1\"]:1: unexpected symbol near '='", 1, "unexpected symbol near '='",
         "Error: unexpected symbol near '='"},
        {"[string \"a\"]:12:   : spaced", 12, "spaced", "Error: spaced"},
        {"[string \"a\"]:7: text: with: colons", 7, "text: with: colons", "Error: text: with: colons"},
        // Not taken apart: line and text keep what they held.
        {"[string \"a\"]", -1, "kept", "Error: Unknown error"},
        {"[string \"a\"]:no colon", -1, "kept", "Error: Unknown error"},
        {"no bracket: 3: x", -1, "kept", "Error: no bracket: 3: x"},
        {"", -1, "kept", "Error: "},
        {"[x", -1, "kept", "Error: [x"},  // too short to be positioned
    };
    for (const Case& c : cases) {
        // The preset values reveal whether the parser wrote to its outputs: for a text it cannot
        // split, -1 and "kept" must survive.
        int line = -1;
        CString text = "kept";
        CLUAEngine::ParseLuaError(c.message, line, text);
        EXPECT_EQ(c.line, line) << c.message;
        EXPECT_STREQ(c.text, text) << c.message;
        EXPECT_STREQ(c.box, CLUAEngine::FormatErrorText(c.message)) << c.message;
    }
}

TEST_F(LuaEngineTest, GlobalsAreSetAndOnlyBooleansReadAsTrue)
{
    engine.SetGlobalString("_Name", "C:\\Folder");
    engine.SetGlobalBoolean("_Flag", TRUE);
    EXPECT_EQ("C:\\Folder", GlobalString("_Name"));
    EXPECT_TRUE(engine.GetGlobalBoolean("_Flag"));
    engine.SetGlobalNil("_Flag");
    EXPECT_EQ(0, engine.RunString("assert(_Flag == nil)"));

    // Lua would take 1, 'true' and {} as true in a condition, but the getter accepts only a real
    // boolean. A missing global reads as false.
    engine.RunString("vTrue = true; vFalse = false; vOne = 1; vText = 'true'; vTable = {}");
    EXPECT_TRUE(engine.GetGlobalBoolean("vTrue"));
    for (const char* name : {"vFalse", "vOne", "vText", "vTable", "vMissing"})
        EXPECT_FALSE(engine.GetGlobalBoolean(name)) << name;
    EXPECT_EQ(0, lua_gettop(L));
}

TEST(EnvironmentString, ReadsSetVariablesOnly)
{
    _putenv("QZ_TEST_VARIABLE=some value");
    CString value = "old";
    EXPECT_TRUE(GetEnvironmentString("QZ_TEST_VARIABLE", value));
    EXPECT_STREQ("some value", value);
    // The value still holds "some value" from the call before, so the empty text afterwards shows
    // that a failed lookup clears it.
    EXPECT_FALSE(GetEnvironmentString("QZ_TEST_VARIABLE_NEVER_SET", value));
    EXPECT_STREQ("", value);
}

}  // namespace
