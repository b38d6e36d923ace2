// The engine as the document owns it: argument errors with the running
// location and line, the event context and syntax error texts, the nesting
// counter, the line trace, module paths, the project's script files and the
// document the libraries reach through the state.
#include "core/document/CRuntimeDoc.h"
#include "core/paths/ProjectPaths.h"
#include "core/records/CQuorvelaMenuPage.h"
#include "core/script/CLUAEngine.h"
#include "core/script/ScriptFunctionHelpers.h"

#include <gtest/gtest.h>
#include <lua.hpp>
#include <windows.h>

#include <memory>
#include <string>

namespace {

// Drives the engine that a CRuntimeDoc owns, so scripts run with the document's location,
// libraries and project behind them. The fixture registers RunNested and replaces Debug.Print;
// these native functions hand what they see to the tests through the two globals here, which
// outlive a single test. Tests set a location, directly or through RunEventScript, run a script
// and read back the Lua globals it assigned. Event scripts start with a line holding "--@@" and
// the location, and expected line numbers do not count that line.
int g_nestingSeen[2];
std::string g_printed;

// Stands in for Debug.Print: a native function, so that printing is not
// traced itself.
int CapturePrint(lua_State* L)
{
    // The argument has to be a string or a number: lua_tostring returns null for other types,
    // which cannot be appended.
    g_printed += lua_tostring(L, 1);
    // The bar closes each printed piece, so the expected texts also show where one call ended and
    // the next began.
    g_printed += "|";
    return 0;
}

// Runs its argument as a nested script and notes the nesting inside and after.
int RunNested(lua_State* L)
{
    CLUAEngine& engine = *CLUAEngine::FromState(L);
    // Taken before the nested run starts, so it counts only the runs already under way: 1 when an
    // outer script calls this function.
    g_nestingSeen[0] = engine.GetScriptNesting();
    // The text is copied out of Lua's memory before the engine runs it.
    CString text = lua_tostring(L, 1);
    int status = engine.RunString(text);
    // Written after the nested run returns. When calls nest, the innermost one writes first and
    // the outermost overwrites it last.
    g_nestingSeen[1] = engine.GetScriptNesting();
    lua_pushinteger(L, status);
    return 1;
}

class DocumentEngineTest : public ::testing::Test
{
protected:
    DocumentEngineTest() : engine(doc.GetScriptEngine()), L(doc.GetLuaState())
    {
        lua_register(L, "RunNested", RunNested);
        // The steps keep the stack balanced: the table is pushed, then the function, lua_setfield
        // takes the function off, and the final pop removes the table.
        lua_getglobal(L, "Debug");
        lua_pushcfunction(L, CapturePrint);
        lua_setfield(L, -2, "Print");
        lua_pop(L, 1);
        g_printed.clear();
    }

    std::string Global(const char* name)
    {
        lua_getglobal(L, name);
        // A number reads as its decimal text, so a status of 0 compares as "0". Booleans give the
        // marker text, which is why scripts pass them through tostring first.
        std::string value = lua_isstring(L, -1) ? lua_tostring(L, -1) : "<not a string>";
        lua_pop(L, 1);
        return value;
    }

    // Has to be declared before the reference and the state pointer, as the constructor takes both
    // from it.
    CRuntimeDoc doc;
    CLUAEngine& engine;
    lua_State* L;
};

TEST_F(DocumentEngineTest, ArgumentErrorsNameTheRunningLocationAndEventLine)
{
    engine.SetRunningLocation("Page1 -> Button1 -> On Click");
    ASSERT_EQ(0, engine.RunString("local this=\"Button1\";--@@Page1 -> Button1 -> On Click\r\n"
                                  "local a = 1\r\n"
                                  "ok, message = pcall(Debug.SendToFile)"));
    EXPECT_EQ("Page1 -> Button1 -> On Click, Line 2: 1 arguments required.", Global("message"));
    ASSERT_EQ(0, engine.RunString("local this=\"Button1\";--@@Page1 -> Button1 -> On Click\r\n"
                                  "ok, message = pcall(Debug.SendToFile, 'x', 'y')"));
    EXPECT_EQ("Page1 -> Button1 -> On Click, Line 1: Argument 2 must be of type boolean.", Global("message"));
    // The line remains readable after the script has ended.
    EXPECT_EQ(1, engine.GetCurrentLine());
}

// A coroutine of the event fails as the event would, and only the coroutine
// ends: the script goes on after the resume.
TEST_F(DocumentEngineTest, ArgumentErrorsInsideACoroutineNameTheLocationAndLineToo)
{
    engine.SetRunningLocation("Page1 -> On Show");
    ASSERT_EQ(0, engine.RunString("local this=\"Page1\";--@@Page1 -> On Show\r\n"
                                  "ok, message = coroutine.resume(coroutine.create(function()\r\n"
                                  "  Debug.SendToFile() end))\r\n"
                                  "inner = coroutine.wrap(function() return select(2, coroutine.resume(\r\n"
                                  "  coroutine.create(function() Debug.SendToFile('x', 'y') end))) end)()\r\n"
                                  "after = 'went on'"));
    EXPECT_EQ("Page1 -> On Show, Line 2: 1 arguments required.", Global("message"));
    EXPECT_EQ("Page1 -> On Show, Line 4: Argument 2 must be of type boolean.", Global("inner"));
    EXPECT_EQ("went on", Global("after"));
}

TEST_F(DocumentEngineTest, RaiseScriptErrorEndsTheScriptWithLocationAndLine)
{
    lua_register(L, "check", [](lua_State* state) -> int {
        // Leaves the lambda through a Lua error, so no return statement follows.
        CLUAEngine::FromState(state)->RaiseScriptError(state, "Argument 1 must be of type string.");
    });
    engine.SetRunningLocation("Home -> On Show");
    engine.RunString("--@@Home -> On Show\r\n\r\nok, message = pcall(check); ok = tostring(ok)");
    EXPECT_EQ("false", Global("ok"));
    EXPECT_EQ("Home -> On Show, Line 2: Argument 1 must be of type string.", Global("message"));
    // Before the first event there is no location to name.
    engine.SetRunningLocation("");
    // With an empty location the message has neither a location nor a line in front.
    engine.RunString("ok, message = pcall(check)");
    EXPECT_EQ("Argument 1 must be of type string.", Global("message"));
}

TEST_F(DocumentEngineTest, SyntaxErrorStringNamesTheEventOfTheRunningScript)
{
    EXPECT_STREQ("", engine.GetSyntaxErrorString("oops")) << "no Lua function runs";

    lua_register(L, "where_am_i", [](lua_State* state) -> int {
        // lua_pushstring makes its own copy, so the returned text need not outlive this call.
        lua_pushstring(state, CLUAEngine::FromState(state)->GetSyntaxErrorString("oops"));
        lua_setglobal(state, "where");
        return 0;
    });
    const struct
    {
        const char* location;
        // Only the part after the last arrow names the event: "Home -> Button1 -> On Click" gives
        // "On Click", while "Startup" has no arrow and is used whole.
        const char* expected;
    } cases[] = {
        {"Home -> Button1 -> On Click", "On Click, Line 1: oops"},
        {"Startup", "Startup, Line 1: oops"},
    };
    for (const auto& c : cases) {
        doc.RunEventScript("where_am_i()", c.location, "");
        EXPECT_EQ(c.expected, Global("where")) << c.location;
    }
    engine.SetRunningLocation("");
    engine.RunString("where_am_i()");
    // Compares just the nine characters of "Unknown, " and leaves the rest of the message open.
    EXPECT_EQ("Unknown, ", Global("where").substr(0, 9));
}

TEST_F(DocumentEngineTest, EventScriptsTellTheirEventContext)
{
    doc.RunEventScript("context = Debug.GetEventContext()", "Startup", "");
    EXPECT_EQ("Startup", Global("context"));
    // The third argument is Lua code that runs ahead of the script, so the script can read the
    // local "this" it declares.
    doc.RunEventScript("context = Debug.GetEventContext() .. ' of ' .. this", "Page1 -> Button1 -> On Click",
                       "local this=\"Button1\";");
    EXPECT_EQ("Page1 -> Button1 -> On Click of Button1", Global("context"));
    // A nested run of a bare text keeps the event's location.
    engine.RunString("context = Debug.GetEventContext()");
    EXPECT_EQ("Page1 -> Button1 -> On Click", Global("context"));
}

TEST_F(DocumentEngineTest, NestedRunsAreCountedAlsoWhenTheyEndInAnError)
{
    EXPECT_EQ(0, engine.GetScriptNesting());
    EXPECT_EQ(0, engine.RunString("status = RunNested('x = 1')"));
    EXPECT_EQ(1, g_nestingSeen[0]);
    EXPECT_EQ(1, g_nestingSeen[1]);
    // The nested script ends through the silent text after setting inner, so its run returns 0 and
    // the outer script goes on.
    EXPECT_EQ(0, engine.RunString("status = RunNested('inner = \"yes\"; error(\"__NOREPORT__\", 0)')"));
    EXPECT_EQ("0", Global("status"));
    EXPECT_EQ("yes", Global("inner"));
    EXPECT_EQ(0, engine.RunString("RunNested('RunNested(\"deepest = true\")')"));
    // The outer call stores 1 here first, then the inner one overwrites it with 2, as two runs are
    // then under way.
    EXPECT_EQ(2, g_nestingSeen[0]);
    // An exit also ends the run early, and the count still has to return to 0.
    EXPECT_EQ(0, engine.RunString("Application.ExitScript()"));
    EXPECT_EQ(0, engine.GetScriptNesting());
}

TEST_F(DocumentEngineTest, TracePrintsLocationHeadersAndNumberedEventLines)
{
    // Helper is defined before tracing starts and in a chunk with its own location, so calling it
    // later makes the trace switch locations and back.
    engine.RunString("--@@Globals\r\n"
                     "function Helper()\r\n"
                     "  z = 3\r\n"
                     "end");
    engine.RunString("Debug.SetTraceMode(true)");
    engine.RunString("local this=\"B\";--@@Page1 -> B -> On Click\r\n"
                     "x = 1\r\n"
                     "\r\n"
                     "  Helper()   \r\n"
                     "y = 2");
    engine.SetTraceMode(FALSE);
    EXPECT_EQ("\r\n|"
              "*** LOCATION: Page1 -> B -> On Click\r\n|"
              "[1]: x = 1\r\n|"
              "[3]: Helper()\r\n|"
              "*** LOCATION: Globals\r\n|"
              "[2]: z = 3\r\n|"
              "[3]: end\r\n|"
              "*** LOCATION: Page1 -> B -> On Click\r\n|"
              "[4]: y = 2\r\n|",
              g_printed);
    EXPECT_EQ(4, engine.GetCurrentLine());  // the click script's last line, counted from its own first
}

TEST_F(DocumentEngineTest, ModuleLoadedWithoutHeaderIsTracedAsUnknown)
{
    engine.SetTraceMode(TRUE);
    engine.RunString("--@@Startup\r\nloadstring('w = 1')()");
    engine.SetTraceMode(FALSE);
    // The loaded text has no "--@@" location, so it gets a header but no entry for "w = 1".
    EXPECT_EQ("\r\n|*** LOCATION: Startup\r\n|[1]: loadstring('w = 1')()\r\n|*** LOCATION: Unknown\r\n|", g_printed);
}

TEST_F(DocumentEngineTest, LuaPathsPutTheProjectScriptsFirst)
{
    // Environment variables belong to the whole process, so values from the machine would change
    // the expected texts. Setting an empty value removes the variable on Windows.
    _putenv("LUA_PATH=");
    _putenv("LUA_CPATH=");
    _putenv("LUA_DEV=");
    CString value;
    ASSERT_TRUE(engine.SetLuaPath("Proj"));
    ASSERT_TRUE(GetEnvironmentString("LUA_PATH", value));
    // Without LUA_PATH the middle part is a default list, and a fixed tail starting at the second
    // "!\?.lua" closes the path. Lua on Windows replaces "!" with the folder of the running
    // program.
    EXPECT_STREQ("!\\Proj\\Scripts\\?;!\\Proj\\Scripts\\?.lua;"
                 ".\\?.lua;!\\lua\\?.lua;!\\lua\\?\\init.lua;!\\?.lua;!\\?\\init.lua;!\\?.lua;!\\?;?;?.lua;",
                 value);
    ASSERT_TRUE(engine.SetLuaCPath("Proj"));
    ASSERT_TRUE(GetEnvironmentString("LUA_CPATH", value));
    EXPECT_STREQ("!\\Proj\\Scripts\\?;!\\Proj\\Scripts\\?.dll;"
                 ".\\?.dll;.\\?51.dll;!\\?.dll;!\\?51.dll;!\\clibs\\?.dll;!\\clibs\\?51.dll;!\\loadall.dll;"
                 "!\\clibs\\loadall.dll;!\\?.dll;!\\?;",
                 value);

    _putenv("LUA_PATH=C:\\Base\\?.lua");
    // The development folder adds its own entry after the value from LUA_PATH and before the fixed
    // tail.
    _putenv("LUA_DEV=C:\\Dev");
    ASSERT_TRUE(engine.SetLuaPath("Proj"));
    ASSERT_TRUE(GetEnvironmentString("LUA_PATH", value));
    EXPECT_STREQ(
        "!\\Proj\\Scripts\\?;!\\Proj\\Scripts\\?.lua;C:\\Base\\?.lua;C:\\Dev\\lua\\?.lua;!\\?.lua;!\\?;?;?.lua;",
        value);
    // Cleared again so that engines created later in this process do not pick up these paths.
    _putenv("LUA_PATH=");
    _putenv("LUA_CPATH=");
    _putenv("LUA_DEV=");

    engine.RunString("package.path = 'P'; package.cpath = 'C'");
    // Changes the search paths of the state that is already running: the project's entries go in
    // front, and the previous values "P" and "C" stay at the end.
    engine.SetPackagePaths("Proj");
    engine.RunString("p, c = package.path, package.cpath");
    EXPECT_EQ(".\\Proj\\Scripts\\?;?;.\\Proj\\Scripts\\?.lua;?.lua;P", Global("p"));
    EXPECT_EQ(".\\Proj\\Scripts\\?.dll;?.dll;.\\Proj\\Scripts\\?;?;C", Global("c"));
}

TEST_F(DocumentEngineTest, ScriptFilesAreFoundAsGivenInTheSourceFolderOrInTheProjectsScripts)
{
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    // GetTempPathA returns the path with its closing backslash, so the name is appended directly.
    // The process id keeps test runs side by side apart.
    std::string base = std::string(temp) + "qz_resolve_" + std::to_string(GetCurrentProcessId());
    std::string data = base + "\\data";
    std::string scripts = base + "\\Proj\\Scripts";
    CreateDirectoryA(base.c_str(), nullptr);
    CreateDirectoryA(data.c_str(), nullptr);
    CreateDirectoryA((base + "\\Proj").c_str(), nullptr);
    CreateDirectoryA(scripts.c_str(), nullptr);
    // The handle is closed at once: the file only has to exist, and an open handle without sharing
    // would block its deletion.
    CloseHandle(CreateFileA((data + "\\x.txt").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    CloseHandle(CreateFileA((scripts + "\\lib.lua").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    SetSourceFolder((base + "\\").c_str());
    doc.GetProject().m_strProjectFolder = "Proj";

    EXPECT_EQ(data + "\\x.txt", FindScriptFile(L, "data\\x.txt").GetString());
    // The bare name does not exist in the source folder, so the lookup has to go on to the
    // project's Scripts folder.
    EXPECT_EQ(scripts + "\\lib.lua", FindScriptFile(L, "lib.lua").GetString());
    EXPECT_STREQ("", FindScriptFile(L, "nowhere.lua"));

    // RemoveDirectoryA removes only empty folders, so the files go first and the folders follow
    // from the inside out.
    DeleteFileA((data + "\\x.txt").c_str());
    DeleteFileA((scripts + "\\lib.lua").c_str());
    RemoveDirectoryA(scripts.c_str());
    RemoveDirectoryA((base + "\\Proj").c_str());
    RemoveDirectoryA(data.c_str());
    RemoveDirectoryA(base.c_str());
}

// The document's engine and its coroutines find the document; an engine of
// its own beside it does not, and its library functions answer as without
// a document.
TEST_F(DocumentEngineTest, LibrariesFindTheDocumentOfTheirOwnStateOnly)
{
    doc.GetProject().m_pages.push_back(std::make_unique<CQuorvelaMenuPage>());
    doc.GetProject().m_pages.back()->m_strName = "Home";
    EXPECT_EQ(&doc, RuntimeDocOf(L));
    // The new thread stays on the stack of L, which keeps it from being collected until the pop
    // below.
    lua_State* thread = lua_newthread(L);
    EXPECT_EQ(&doc, RuntimeDocOf(thread));
    lua_pop(L, 1);

    CLUAEngine own;
    EXPECT_EQ(nullptr, RuntimeDocOf(own.GetState()));
    // If GetPages returns nil, the expression yields 'none' instead of passing nil to
    // table.concat.
    const char kNames[] = "local pages = Application.GetPages() names = pages and table.concat(pages, ',') or 'none'";
    ASSERT_EQ(0, engine.RunString(kNames));
    EXPECT_EQ("Home", Global("names"));
    ASSERT_EQ(0, own.RunString(kNames));
    lua_getglobal(own.GetState(), "names");
    EXPECT_STREQ("none", lua_tostring(own.GetState(), -1));
}

TEST_F(DocumentEngineTest, ExitBeforeTheMainWindowLeavesTheDocumentRunning)
{
    // Unlike ExitScript, this call returns to the script, which goes on to set reached.
    EXPECT_EQ(0, engine.RunString("Application.Exit(3); reached = tostring(true)"));
    EXPECT_EQ("true", Global("reached"));
    EXPECT_EQ(0, doc.GetRunState().m_bExitRequested);
}

}  // namespace
