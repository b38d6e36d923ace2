// The check runner in-process: a file of passing checks passes in a
// document's state, and each kind of wrong expectation or broken file fails
// with one line naming file, line, call, expected and got.
#include "core/document/CRuntimeDoc.h"
#include "core/script/CLUAEngine.h"
#include "core/script/ScriptFunctionHelpers.h"
#include "tests/script/runner/LuaCheck.h"
#include "tests/testpaths/TestPaths.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <string>

namespace {

// Drives the check runner with small Lua texts and two data files, and compares the
// AssertionResult it returns with what the text deserves. Most tests run in the Lua state of a
// document under a location such as this one, which then shows up in the argument errors. The last
// two work on a bare engine: one checks that errors carry no location there, the other that
// LuaLiteral gives back the text it was given.
const char kLocation[] = "Page1 -> On Show";

// The location of the chunk that calls it, as object lookups read it.
int RunningLocation(lua_State* L)
{
    lua_pushstring(L, ScriptGetRunningLocation(L));
    return 1;
}

class LuaCheckTest : public ::testing::Test
{
protected:
    // The test framework builds a new fixture for every test, so last errors and globals set by
    // one test do not reach the next.
    CRuntimeDoc doc;
};

TEST_F(LuaCheckTest, AFileOfRightChecksPassesInADocumentsState)
{
    EXPECT_LUA_CHECKS(doc, TestPath(QZ_TEST_DATA_DIR "/Checks.lua"), kLocation);
}

TEST_F(LuaCheckTest, EachWrongExpectationOrBrokenFileFailsWithItsLine)
{
    // An n field gives the length of a list that holds nil: {{1, 'a'}, nil, n = 2} is reported as
    // two arguments, and {n = 0} expects no result at all, which differs from the single nil that
    // string.match returns.
    const struct
    {
        const char* text;
        const char* failure;
    } cases[] = {
        {"Application.SetLastError(7)\ncheck{\"Application.GetLastError\", {}, {5}}",
         "t.lua:2: Application.GetLastError(): expected (5), got (7)"},
        {"check{\"Application.SetLastError\", {3}, {}, 4}",
         "t.lua:1: Application.SetLastError(3): expected (), last error 4, got (), last error 3"},
        {"Application.ResetLastError() check{\"Application.GetLastError\", {}, error = \"x\"}",
         "t.lua:1: Application.GetLastError(): expected error \"x\", got (0)"},
        {"check{\"Debug.SendToFile\", {}, error = \"2 arguments required.\"}",
         "t.lua:1: Debug.SendToFile(): expected error \"2 arguments required.\", got error \"Page1 -> On Show, Line 1: "
         "1 arguments required.\""},
        {"\n\ncheck{\"Debug.SendToFile\", {}, error = \"1 arguments required.\", location = \"Page1 -> On Show, Line "
         "2\"}",
         "t.lua:3: Debug.SendToFile(): expected error \"1 arguments required.\" at \"Page1 -> On Show, Line 2\", got "
         "error \"Page1 -> On Show, Line 3: 1 arguments required.\""},
        {"check{\"Debug.SendToFile\", {{1, 'a'}, nil, n = 2}, {}}",
         "t.lua:1: Debug.SendToFile({1, \"a\"}, nil): expected (), got error \"Page1 -> On Show, Line 1: Argument 1 "
         "must be of type string.\""},
        {"check{\"Nothing.Here\", {1}}", "t.lua:1: Nothing.Here(1): no such function"},
        {"check{\"string.find\", {\"abc\", \"b\"}, {2}}",
         "t.lua:1: string.find(\"abc\", \"b\"): expected (2), got (2, 2)"},
        {"expect(1, 1)\ncheck{\"string.match\", {\"a\", \"b\"}, {n = 0}}",
         "t.lua:2: string.match(\"a\", \"b\"): expected (), got (nil)"},
        {"\nexpect({1, {2}, k = 'x\\ny'}, {1, {3}, k = 'x\\ny'}, \"nested\")",
         "t.lua:2: nested: expected {1, {3}, k = \"x\\ny\"}, got {1, {2}, k = \"x\\ny\"}"},
        {"check{}", "t.lua:1: check needs a table whose first entry names the function"},
        {"check{\n x = = 1", "t.lua: does not compile: t.lua:2: unexpected symbol near '='"},
        {"expect(1, 1)\nlocal t = nil\nt.x = 1",
         "t.lua:3: raised outside a check: t.lua:3: attempt to index local 't' (a nil value)"},
        {"expect(1, 1)\nDebug.SendToFile()",
         "t.lua:2: raised outside a check: Page1 -> On Show, Line 2: 1 arguments required."},
        {"local x = 1", "t.lua: checks nothing"},
    };
    doc.GetScriptEngine().SetRunningLocation(kLocation);
    // The cases share one Lua state, so their order matters. The second leaves last error 3, and
    // the third has to reset it first to get the (0) its failure line names.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const ::testing::AssertionResult result = luacheck::RunText(doc.GetLuaState(), "t.lua", c.text, kLocation);
        EXPECT_FALSE(result);
        const std::string message = result.message();
        // The line breaks on both sides make the search match a whole line of the message, so a
        // failure with extra text before or after it does not pass. They also require a line ahead
        // of it, where the summary with the counts stands.
        EXPECT_NE(message.find(std::string("\n") + c.failure + "\n"), std::string::npos) << message;
    }
}

TEST_F(LuaCheckTest, AFailingFileNamesItselfTheLineAndTheCounts)
{
    const ::testing::AssertionResult result = luacheck::RunFile(doc, TestPath(QZ_TEST_DATA_DIR "/Failing.lua"));
    EXPECT_FALSE(result);
    EXPECT_STREQ(result.message(), "Failing.lua: 2 checks, 1 failed\n"
                                   "Failing.lua:3: Application.GetLastError(): expected (4), got (3)\n");
    // A file that cannot be read must count as a failure, or a mistyped path would look like a
    // passing test.
    EXPECT_FALSE(luacheck::RunFile(doc, TestPath(QZ_TEST_DATA_DIR "/Missing.lua")));
}

TEST_F(LuaCheckTest, ChecksAndTheFilesFunctionsRunUnderTheGivenLocation)
{
    lua_register(doc.GetLuaState(), "RunningLocation", RunningLocation);
    // The first check calls the C function directly, the second through a Lua function the text
    // defines itself. Both must see the given location, so it has to hold for functions of the
    // checked text too.
    EXPECT_TRUE(luacheck::RunText(doc.GetLuaState(), "where.lua",
                                  "check{\"RunningLocation\", {}, {\"Dialog1 -> Ok -> On Click\"}}\n"
                                  "function Inner() return RunningLocation() end\n"
                                  "check{\"Inner\", {}, {\"Dialog1 -> Ok -> On Click\"}}",
                                  "Dialog1 -> Ok -> On Click"));
}

TEST(LuaCheck, WithoutADocumentArgumentErrorsHaveNoLocation)
{
    CLUAEngine engine;
    EXPECT_TRUE(
        luacheck::RunText(engine.GetState(), "bare.lua",
                          "check{\"Debug.SendToFile\", {}, error = \"1 arguments required.\"}\n"
                          "check{\"Debug.SendToFile\", {true}, error = \"Argument 1 must be of type string.\"}"));
}

TEST(LuaCheck, LiteralsHoldAnyText)
{
    // These texts would break a simple [[...]] literal. "a]]b" closes it early, a final ] merges
    // with the closing brackets, "]=]]==]" holds the closers of levels 1, 0 and 2, and Lua drops a
    // line break that directly follows the opening bracket.
    for (const char* text : {"plain", "a]]b", "ends in ]", "]=]]==]", "\nstarts with a line break"}) {
        SCOPED_TRACE(text);
        // A new engine for each text keeps a value left by the previous one from being read as
        // this one's result.
        CLUAEngine engine;
        const std::string chunk = "value = " + luacheck::LuaLiteral(text);
        ASSERT_EQ(0, engine.RunString(chunk.c_str()));
        lua_State* L = engine.GetState();
        lua_getglobal(L, "value");
        EXPECT_STREQ(lua_tostring(L, -1), text);
    }
}

}  // namespace
