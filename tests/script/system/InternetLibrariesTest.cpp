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

#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>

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

BOOL CALLBACK CancelOwnDialog(HWND hwnd, LPARAM closed)
{
    DWORD pid = 0;
    ::GetWindowThreadProcessId(hwnd, &pid);
    char className[16] = {};
    ::GetClassNameA(hwnd, className, sizeof(className));
    if (pid == ::GetCurrentProcessId() && ::IsWindowVisible(hwnd) && std::string(className) == "#32770") {
        ::PostMessageA(hwnd, WM_COMMAND, IDCANCEL, 0);
        ++*reinterpret_cast<std::atomic<int>*>(closed);
    }
    return TRUE;
}

// Cancels the process's dialogs while it lives: a refused certificate asks
// the user, and a test must fail then instead of waiting.
class DialogCanceller
{
public:
    DialogCanceller()
        : m_thread([this] {
              while (!m_stop) {
                  ::EnumWindows(CancelOwnDialog, reinterpret_cast<LPARAM>(&m_cancelled));
                  ::Sleep(100);
              }
          })
    {}
    ~DialogCanceller()
    {
        m_stop = true;
        m_thread.join();
    }
    int Cancelled() const { return m_cancelled; }

private:
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_cancelled{0};
    std::thread m_thread;
};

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

// A second document in the process: a request follows the rule of the
// project whose script makes it, not that of the newest document.
TEST_F(InternetLibrariesTest, TheCertificateRuleIsTheCallingProjects)
{
    ASSERT_NE(nullptr, getenv("QZ_HTTPS_PORT"));
    CRuntimeDoc newer;
    newer.GetScriptEngine().RunString("_IgnoreInvalidCertificate = false");
    const std::string call = std::string("_IgnoreInvalidCertificate = true size = HTTP.GetFileSizeSecure("
                                         "'https://127.0.0.1/file10', 0, 20, ") +
                             getenv("QZ_HTTPS_PORT") + ")";
    DialogCanceller canceller;
    ASSERT_EQ(0, doc.GetScriptEngine().RunString(call.c_str()));
    lua_getglobal(doc.GetLuaState(), "size");
    EXPECT_EQ(10, lua_tointeger(doc.GetLuaState(), -1));
    lua_pop(doc.GetLuaState(), 1);
    EXPECT_EQ(0, canceller.Cancelled()) << "the certificate was refused with a question";
}

}  // namespace
