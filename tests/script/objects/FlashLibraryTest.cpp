// The Flash library in-process, with the fake Flash control: Page1 holds
// "Movie" (a movie file that exists, so its control is live once the page
// is painted; its "On FSCommand" and "On FlashCall" keep their locals in
// globals) and "Missing" (a movie that does not exist: no control). The
// check file drives the fake through the Test table and reads what the
// control was told.
#include "core/document/CRuntimeDoc.h"
#include "core/document/ObjectCommands.h"
#include "core/frame/CMainFrame.h"
#include "core/view/CRuntimeView.h"
#include "objects/CQuorvelaFlashObject.h"
#include "platform/afxwin/CCreateContext.h"
#include "platform/afxwin/COccManager.h"
#include "tests/platform/afxwin/fakecontrols/FakeControls.h"
#include "tests/script/objects/ObjectLibraryFixture.h"
#include "tests/script/runner/LuaCheck.h"
#include "tests/testpaths/TestPaths.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <cstdint>
#include <cstdio>
#include <memory>

namespace {
const char kLocation[] = "Page1 -> On Show";
FakeControls* g_fakes = nullptr;

int test_Fake(lua_State* L)
{
    g_fakes->Command(luaL_checkstring(L, 1));
    return 0;
}

// The dispatch calls logged since the last look, or every line with the
// argument true.
int test_Log(lua_State* L)
{
    const bool bAll = lua_toboolean(L, 1) != 0;
    lua_newtable(L);
    int n = 0;
    for (const std::string& line : g_fakes->Log()) {
        if (!bAll && line.compare(0, 4, "put ") != 0 && line.compare(0, 4, "get ") != 0 &&
            line.compare(0, 5, "call ") != 0)
            continue;
        lua_pushlstring(L, line.data(), line.size());
        lua_rawseti(L, -2, ++n);
    }
    return 1;
}

int test_Pump(lua_State*)
{
    PumpMessages();
    g_view->UpdateWindow();
    return 0;
}

int test_SetRedraw(lua_State* L)
{
    g_doc->GetRunState().m_bRedraw = lua_toboolean(L, 1);
    return 0;
}

// The named Flash object's pending play and stop flags.
int test_Pending(lua_State* L)
{
    auto* flash = static_cast<CQuorvelaFlashObject*>(
        FindObjectByName(g_doc->GetCurrentPage(), luaL_checkstring(L, 1), CQuorvelaBaseObject::typeFlash));
    if (flash == nullptr)
        return luaL_error(L, "no Flash object %s", lua_tostring(L, 1));
    lua_pushboolean(L, flash->m_bPendingPlay);
    lua_pushboolean(L, flash->m_bPendingStop);
    lua_pushstring(L, flash->m_strLastFSCommand);
    lua_pushstring(L, flash->m_strLastFSArgs);
    return 4;
}

int test_Alive(lua_State* L)
{
    lua_pushnumber(L, g_fakes->Alive());
    return 1;
}

const luaL_Reg kTestFunctions[] = {
    {"Fake", test_Fake},       {"Log", test_Log},     {"Pump", test_Pump}, {"SetRedraw", test_SetRedraw},
    {"Pending", test_Pending}, {"Alive", test_Alive}, {nullptr, nullptr}};

// OLE and containment before the fixture's windows; the fake control's
// classes for the test's life.
class FlashEnvironment
{
protected:
    FlashEnvironment()
    {
        ::OleInitialize(nullptr);
        AfxEnableControlContainer();
        m_fakes = std::make_unique<FakeControls>(TestPath(QZ_FAKE_CONTROLS_DLL).c_str());
        g_fakes = m_fakes.get();
        char folder[MAX_PATH] = {};
        ::GetTempPathA(MAX_PATH, folder);
        m_strMovie = CString(folder) + "qz_flash_library_test.swf";
        if (FILE* file = std::fopen(m_strMovie, "wb")) {
            std::fputs("FWS", file);
            std::fclose(file);
        }
    }
    ~FlashEnvironment()
    {
        g_fakes = nullptr;
        m_fakes.reset();
        ::DeleteFileA(m_strMovie);
        ::OleUninitialize();
    }

    std::unique_ptr<FakeControls> m_fakes;
    CString m_strMovie;
};

class FlashLibraryTest : protected FlashEnvironment, public ObjectLibraryFixture
{
protected:
    FlashLibraryTest()
    {
        AddFlash("Movie", m_strMovie, {10, 10, 170, 130}, [](CQuorvelaFlashObject& flash) {
            flash.m_events.FindEvent("On FSCommand")->m_strScript = "command, args = e_FSCommand, e_FSArgs";
            flash.m_events.FindEvent("On FlashCall")->m_strScript = "request = e_FlashCall";
        });
        AddFlash("Missing", "no such movie.swf", {200, 10, 300, 100}, [](CQuorvelaFlashObject&) {});
        PaintView();
        RegisterTestFunctions(kTestFunctions);
        lua_State* L = doc.GetLuaState();
        lua_getglobal(L, "Test");
        lua_pushstring(L, m_strMovie);
        lua_setfield(L, -2, "Movie");
        lua_pop(L, 1);
    }
    template <typename Setup>
    void AddFlash(const char* name, const CString& strFile, const RECT& rect, Setup setup)
    {
        auto* flash = new CQuorvelaFlashObject;
        flash->m_strObjectName = name;
        flash->m_strFlashFile = strFile;
        flash->m_rcRect = rect;
        setup(*flash);
        page->m_objects.AddTail(flash);
    }
};

TEST_F(FlashLibraryTest, EveryFunctionFindsChecksAndDrivesItsControl)
{
    ASSERT_TRUE(m_fakes->Loaded());
    EXPECT_LUA_CHECKS(doc, TestPath(QZ_TEST_DATA_DIR "/FlashLibrary.lua"), kLocation);
}

// A disabled control would keep the focus, and the page its keys.
TEST_F(FlashLibraryTest, DisablingTheControlGivesTheFocusToTheView)
{
    const HWND focus = FocusAfterScript("Movie", CQuorvelaBaseObject::typeFlash, "Flash.SetEnabled('Movie', false)");
    EXPECT_EQ(focus, view->GetSafeHwnd());
    EXPECT_FALSE(::IsWindowEnabled(
        FindObjectByName(page, "Movie", CQuorvelaBaseObject::typeFlash)->GetControlWnd(TRUE)->GetSafeHwnd()));
}

}  // namespace
