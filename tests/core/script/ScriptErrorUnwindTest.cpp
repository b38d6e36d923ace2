// Script errors that end a script function of the engine: an argument error
// of the shared checks, a silent end and a run-time error of a Lua function
// it calls destroy the function's objects, leave no heap behind and read as
// before; a runaway recursion ends in Lua's "stack overflow".
#include "core/document/CRuntimeDoc.h"
#include "core/script/CLUAEngine.h"
#include "core/script/ScriptFunctionHelpers.h"
#include "tests/core/script/BoxReader.h"
#include "tests/core/script/UnwindProbe.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <string>

namespace {

const int kRounds = 5000;
const char kLocation[] = "Page1 -> Button1 -> On Click";
const char kPrefix[] = "local this=\"Button1\";";

// Written as the libraries are: the texts and the probe are held while the
// checks and the work may end the script.
int HoldAndRaise(lua_State* L)
{
    ScriptResetLastError(L);
    CLiveProbe probe;
    const CString kind = ScriptCheckString(L, 1);
    if (kind == "argument")
        ScriptCheckString(L, 2);
    if (kind == "silent")
        ScriptEndSilently(L);
    lua_getglobal(L, "Fail");
    lua_call(L, 0, 0);
    ScriptSetLastError(L, 0);
    return 0;
}

class ScriptErrorUnwindTest : public ::testing::Test
{
protected:
    ScriptErrorUnwindTest() : engine(doc.GetScriptEngine()), L(doc.GetLuaState())
    {
        lua_register(L, "HoldAndRaise", HoldAndRaise);
        doc.RunEventScript("function Fail()\r\n  error('boom')\r\nend", "Globals", "");
    }

    int RunClick(const CString& script) { return doc.RunEventScript(script, kLocation, kPrefix); }

    std::string Global(const char* name)
    {
        lua_getglobal(L, name);
        std::string value = lua_isstring(L, -1) ? lua_tostring(L, -1) : "<not a string>";
        lua_pop(L, 1);
        return value;
    }

    CRuntimeDoc doc;
    CLUAEngine& engine;
    lua_State* L;
};

struct ErrorCase
{
    const char* kind;
    const char* message;  // what pcall returns
};

const ErrorCase kErrors[] = {
    {"argument", "Page1 -> Button1 -> On Click, Line 1: Argument 2 must be of type string."},
    {"silent", "__NOREPORT__"},
    {"runtime", "[string \"--@@Globals...\"]:3: boom"},
};

}  // namespace

TEST_F(ScriptErrorUnwindTest, ErrorsLeaveNoObjectOfTheFunctionAndNoHeapBehind)
{
    for (const ErrorCase& c : kErrors) {
        SCOPED_TRACE(c.kind);
        const CString loop = CString("for i = 1, ") + std::to_string(kRounds).c_str() +
                             " do ok, message = pcall(HoldAndRaise, '" + c.kind + "') end";
        ASSERT_EQ(0, RunClick(loop));  // the first round settles what is allocated once
        EXPECT_EQ(c.message, Global("message"));
        lua_gc(L, LUA_GCCOLLECT, 0);
        const size_t heapBefore = LiveHeapBytes();
        const int luaKilobytesBefore = lua_gc(L, LUA_GCCOUNT, 0);

        ASSERT_EQ(0, RunClick(loop));
        lua_gc(L, LUA_GCCOLLECT, 0);
        EXPECT_EQ(0, CLiveProbe::Live());
        // One text left behind per error would be a megabyte.
        EXPECT_LT(LiveHeapBytes(), heapBefore + 64 * 1024);
        EXPECT_LT(lua_gc(L, LUA_GCCOUNT, 0), luaKilobytesBefore + 64);
        EXPECT_EQ(c.message, Global("message"));
        EXPECT_EQ(0, lua_gettop(L));
    }
}

TEST_F(ScriptErrorUnwindTest, EachErrorStillReportsAsBefore)
{
    const struct
    {
        const char* kind;
        const char* box;
    } cases[] = {
        {"argument", "Error: Page1 -> Button1 -> On Click, Line 2: Argument 2 must be of type string.\n\n"
                     "Stack Traceback:\n\n1: [Page1 -> Button1 -> On Click] Line: 2 in main chunk"},
        {"runtime", "Error: boom\n\nStack Traceback:\n\n"
                    "1: [Globals] Line: 2 in function <[string \"--@@Globals...\"]:2>\n"
                    "2: [Page1 -> Button1 -> On Click] Line: 2 in main chunk"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        int status = 0;
        const CString script = CString("x = 1\r\nHoldAndRaise('") + c.kind + "')\r\nx = 2";
        const qzdrv::MessageBoxInfo box = ReadBoxOf([&] { status = RunClick(script); });
        EXPECT_EQ(LUA_ERRRUN, status);
        EXPECT_EQ(c.box, box.text);
        EXPECT_EQ(0, CLiveProbe::Live());
    }
    // A box would hold the run: returning is the proof that none showed.
    EXPECT_EQ(0, RunClick("HoldAndRaise('silent')\r\nafter = true"));
    EXPECT_EQ("<not a string>", Global("after"));
    EXPECT_EQ(0, CLiveProbe::Live());
}

TEST_F(ScriptErrorUnwindTest, RunawayRecursionEndsInStackOverflowAlsoWhileTracing)
{
    lua_getglobal(L, "Debug");
    lua_pushcfunction(L, [](lua_State*) { return 0; });
    lua_setfield(L, -2, "Print");
    lua_pop(L, 1);
    for (const BOOL trace : {FALSE, TRUE}) {
        SCOPED_TRACE(trace ? "traced" : "not traced");
        engine.SetTraceMode(trace);
        ASSERT_EQ(0, RunClick("local function f() return 1 + f() end\r\nok, message = pcall(f)"));
        EXPECT_EQ("[string \"local this=\"Button1\";--@@Page1 -> Button1 -...\"]:2: stack overflow", Global("message"));

        int status = 0;
        const qzdrv::MessageBoxInfo box =
            ReadBoxOf([&] { status = RunClick("local function f() return 1 + f() end\r\nf()"); });
        EXPECT_EQ(LUA_ERRRUN, status);
        EXPECT_EQ(0u, box.text.find("Error: stack overflow\n\nStack Traceback:\n\n"
                                    "1: [Page1 -> Button1 -> On Click] Line: 1 in function 'f'"))
            << box.text;
    }
    engine.SetTraceMode(FALSE);
}
