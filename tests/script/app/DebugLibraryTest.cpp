// The Debug functions without a main window: the trace mode, the argument
// checks of SendToFile, printing that has nowhere to go, the event context
// and the syntax check.
#include "core/script/CLUAEngine.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <string>
#include <vector>

namespace {

// Overriding ReportError keeps each message in a vector in the order it came, so a test can assert
// that a script reported nothing or compare the text. The list grows until a test clears it, so
// messages from an earlier call would otherwise be read as the current one's.
class CCapturingEngine : public CLUAEngine
{
public:
    void ReportError(const CString& message) override { reports.push_back(message.GetString()); }
    std::vector<std::string> reports;
};

// One engine runs the cases in order, and the second to the fifth each flip the mode the one
// before left, so a call that changed nothing would fail there. A missing argument counts as true,
// an explicit nil as false, and the string 'no' as true because Lua holds every string true.
TEST(DebugLibrary, TraceModeFollowsTheTruthOfItsArgument)
{
    CCapturingEngine engine;
    struct Case
    {
        const char* call;
        BOOL traceMode;
    } cases[] = {
        {"Debug.SetTraceMode()", TRUE},     {"Debug.SetTraceMode(false)", FALSE}, {"Debug.SetTraceMode(1)", TRUE},
        {"Debug.SetTraceMode(nil)", FALSE}, {"Debug.SetTraceMode('no')", TRUE},   {"Debug.SetTraceMode(true)", TRUE},
    };
    for (const Case& c : cases) {
        engine.RunString(c.call);
        EXPECT_EQ(c.traceMode, engine.GetTraceMode()) << c.call;
        engine.RunString("mode = Debug.GetTraceMode()");
        lua_getglobal(engine.GetState(), "mode");
        // lua_toboolean turns any value but nil and false into 1, so the type is checked first; a
        // returned number would otherwise pass.
        EXPECT_EQ(LUA_TBOOLEAN, lua_type(engine.GetState(), -1));
        EXPECT_EQ(c.traceMode, lua_toboolean(engine.GetState(), -1)) << c.call;
        lua_pop(engine.GetState(), 1);
    }
    EXPECT_TRUE(engine.reports.empty());
}

// The checks run in order: the argument count, then the string, then the boolean. An explicit nil
// for the second argument passes as if it were left out, while the number 1 is refused.
TEST(DebugLibrary, SendToFileChecksItsArguments)
{
    CCapturingEngine engine;
    struct Case
    {
        const char* call;
        const char* error;
    } cases[] = {
        {"result = Debug.SendToFile()", "1 arguments required."},
        {"result = Debug.SendToFile({})", "Argument 1 must be of type string."},
        {"result = Debug.SendToFile('log.txt', 1)", "Argument 2 must be of type boolean."},
        {"result = Debug.SendToFile('log.txt', nil)", ""},
        {"result = Debug.SendToFile('log.txt', false)", ""},
        {"result = Debug.SendToFile('')", ""},
    };
    for (const Case& c : cases) {
        engine.reports.clear();
        // Resetting the global keeps a number from an earlier case from standing in for the answer
        // of a call that assigned nothing.
        engine.RunString("result = nil");
        engine.RunString(c.call);
        // Only the first line of the first report is compared. Without a newline, find gives npos
        // and substr keeps the whole message.
        std::string error = engine.reports.empty() ? "" : engine.reports[0].substr(0, engine.reports[0].find('\n'));
        EXPECT_EQ(c.error, error) << c.call;
        if (*c.error != '\0')
            continue;
        // Without a main window nothing is opened and the answer is 0.
        lua_getglobal(engine.GetState(), "result");
        EXPECT_EQ(0, lua_tointeger(engine.GetState(), -1)) << c.call;
        // lua_tointeger also gives 0 for nil, so this check tells a real 0 from a missing result.
        EXPECT_TRUE(lua_isnumber(engine.GetState(), -1)) << c.call;
        lua_pop(engine.GetState(), 1);
    }
}

// An empty location reads as "Unknown"; any other comes back whole, arrows included.
TEST(DebugLibrary, EventContextIsTheRunningLocation)
{
    CCapturingEngine engine;
    struct Case
    {
        const char* location;
        const char* context;
    } cases[] = {
        {"", "Unknown"},
        {"Startup", "Startup"},
        {"Page1 -> Button1 -> On Click", "Page1 -> Button1 -> On Click"},
    };
    for (const Case& c : cases) {
        engine.SetRunningLocation(c.location);
        engine.RunString("context = Debug.GetEventContext()");
        lua_getglobal(engine.GetState(), "context");
        EXPECT_STREQ(c.context, lua_tostring(engine.GetState(), -1)) << c.location;
        lua_pop(engine.GetState(), 1);
    }
    EXPECT_TRUE(engine.reports.empty());
}

TEST(DebugLibrary, SyntaxErrorStringIsEmptyForAScriptThatCompilesElseNamesEventLineAndLuasError)
{
    CCapturingEngine engine;
    engine.SetRunningLocation("Page1 -> Button1 -> On Click");
    struct Case
    {
        const char* call;  // on line 2 of the event script
        const char* result;
    } cases[] = {
        {"Debug.GetSyntaxErrorString('x = 1')", ""},
        {"Debug.GetSyntaxErrorString('')", ""},
        {"Debug.GetSyntaxErrorString('function never() ran = true end never()')", ""},
        {"Debug.GetSyntaxErrorString('x = = 1')",
         "On Click, Line 2: [string \"x = = 1\"]:1: unexpected symbol near '='"},
        {"Debug.GetSyntaxErrorString('a = 1\\nif a then')",
         "On Click, Line 2: [string \"a = 1...\"]:2: 'end' expected near '<eof>'"},
        {"Debug.GetSyntaxErrorString()", "On Click, Line 2: [string \"Unknown error.\"]:1: '=' expected near 'error'"},
    };
    for (const Case& c : cases) {
        engine.RunString(CString("--@@Page1 -> Button1 -> On Click\r\n\r\nresult = ") + c.call);
        lua_getglobal(engine.GetState(), "result");
        EXPECT_STREQ(c.result, lua_tostring(engine.GetState(), -1)) << c.call;
        lua_pop(engine.GetState(), 1);
    }
    // Checked, not run.
    lua_getglobal(engine.GetState(), "ran");
    // Running the third case's script would have called never() and set this global to true.
    EXPECT_TRUE(lua_isnil(engine.GetState(), -1));
    lua_pop(engine.GetState(), 1);
    EXPECT_TRUE(engine.reports.empty());
    EXPECT_EQ(0, lua_gettop(engine.GetState()));
}

TEST(DebugLibrary, WindowFunctionsWithoutAMainWindowDoNothing)
{
    CCapturingEngine engine;
    // The calls share one chunk, so an error raised by one would skip the rest; the 0 and the
    // empty reports cover them all, odd arguments included.
    EXPECT_EQ(0, engine.RunString("Debug.Print('text'); Debug.Print(); Debug.Print({}); Debug.Print(12)\r\n"
                                  "Debug.ShowWindow(); Debug.ShowWindow('x'); Debug.ShowWindow(false); Debug.Clear()"));
    EXPECT_TRUE(engine.reports.empty());
    EXPECT_EQ(0, lua_gettop(engine.GetState()));
}

}  // namespace
