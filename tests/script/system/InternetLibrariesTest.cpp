// The HTTP and FTPWI libraries in-process, inside a document, through their
// Lua check files, against the peers internet_peers.py runs beside the
// program (found through the environment).
#include "core/document/CRuntimeDoc.h"
#include "core/script/CLUAEngine.h"
#include "core/script/ScriptFunctionHelpers.h"
#include "tests/script/runner/LuaCheck.h"
#include "tests/support/files/TempFolder.h"
#include "tests/testpaths/TestPaths.h"

#include <gtest/gtest.h>
#include <lua.hpp>

namespace {

// Application.Exit would end the calling script; these only raise and lower
// the document's exit flag, as the exit does, so the running transfer sees
// the close.
int RequestExit(lua_State* L)
{
    RuntimeDocOf(L)->GetRunState().m_bExitRequested = 1;
    return 0;
}

int CancelExit(lua_State* L)
{
    RuntimeDocOf(L)->GetRunState().m_bExitRequested = 0;
    return 0;
}

class InternetLibrariesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(nullptr, getenv("QZ_HTTP_PORT")) << "run through internet_peers.py";
        CLUAEngine& engine = doc.GetScriptEngine();
        lua_State* L = doc.GetLuaState();
        engine.SetGlobalString("ScratchFolder", folder.Root().c_str());
        lua_register(L, "RequestExit", RequestExit);
        lua_register(L, "CancelExit", CancelExit);
        for (const char* file : {"/ScratchFiles.lua", "/InternetPeers.lua"})
            ASSERT_EQ(0, luaL_dofile(L, (TestPath(QZ_TEST_DATA_DIR) + file).c_str())) << lua_tostring(L, -1);
    }

    TempFolder folder;
    CRuntimeDoc doc;
};

TEST_F(InternetLibrariesTest, HTTP)
{
    EXPECT_LUA_CHECKS(doc, TestPath(QZ_TEST_DATA_DIR "/HTTPLibrary.lua"));
}

TEST_F(InternetLibrariesTest, FTPWI)
{
    EXPECT_LUA_CHECKS(doc, TestPath(QZ_TEST_DATA_DIR "/FTPWILibrary.lua"));
}

}  // namespace
