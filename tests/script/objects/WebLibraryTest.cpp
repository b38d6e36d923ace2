// The Web library in-process, with the fake browser: Page1 holds "Browser"
// (a page file beside the program, so its browser is live once the page is
// painted; its "On Navigate" and "On Loaded" keep e_URL in globals),
// "Off" (disabled, live) and "Hidden" (not visible: no browser). The
// engine's site manager gives each browser its object's flags. The check
// file drives the fake through the Test table and reads what the browser
// was told.
#include "core/document/CRuntimeDoc.h"
#include "core/document/ObjectCommands.h"
#include "core/paths/ProjectPaths.h"
#include "core/view/CRuntimeView.h"
#include "objects/CCustomOccManager.h"
#include "objects/CCustomSiteManager.h"
#include "objects/CQVSCustomSiteManager.h"
#include "objects/CQVSWebCustomControlSite.h"
#include "objects/CQuorvelaWebObject.h"
#include "platform/afxwin/COleControlContainer.h"
#include "tests/platform/afxwin/fakecontrols/FakeControls.h"
#include "tests/script/objects/ObjectLibraryFixture.h"
#include "tests/script/runner/LuaCheck.h"
#include "tests/testpaths/TestPaths.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <cstdio>
#include <memory>

namespace {
const char kLocation[] = "Page1 -> On Show";
const char kPageFile[] = "qz_web_library_test.htm";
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

int test_SetRedraw(lua_State* L)
{
    g_doc->GetRunState().m_bRedraw = lua_toboolean(L, 1);
    return 0;
}

int test_Repaint(lua_State*)
{
    g_view->Invalidate();
    g_view->UpdateWindow();
    return 0;
}

// The named Web object's stored address.
int test_URL(lua_State* L)
{
    auto* web = static_cast<CQuorvelaWebObject*>(
        FindObjectByName(g_doc->GetCurrentPage(), luaL_checkstring(L, 1), CQuorvelaBaseObject::typeWeb));
    if (web == nullptr)
        return luaL_error(L, "no Web object %s", lua_tostring(L, 1));
    lua_pushlstring(L, web->m_strURL, static_cast<size_t>(web->m_strURL.GetLength()));
    return 1;
}

// "CustomControlSiteMsg" to the view with the wParam, and a container or
// none: the answer, whether a site came, and its border and scroll bars.
int test_AskView(lua_State* L)
{
    COleControlContainer container(g_view);
    CustomSiteRequest request;
    request.pContainer = lua_toboolean(L, 2) ? &container : nullptr;
    const LRESULT answer = g_view->SendMessage(g_nCustomControlSiteMsg, static_cast<WPARAM>(luaL_checkinteger(L, 1)),
                                               reinterpret_cast<LPARAM>(&request));
    lua_pushnumber(L, static_cast<lua_Number>(answer));
    auto* pSite = static_cast<CQVSWebCustomControlSite*>(request.pSite);
    lua_pushboolean(L, pSite != nullptr);
    if (pSite == nullptr)
        return 2;
    lua_pushboolean(L, pSite->ShowsBorder());
    lua_pushboolean(L, pSite->ShowsScrollbars());
    pSite->Release();
    return 4;
}

const luaL_Reg kTestFunctions[] = {{"Fake", test_Fake},       {"Log", test_Log}, {"SetRedraw", test_SetRedraw},
                                   {"Repaint", test_Repaint}, {"URL", test_URL}, {"AskView", test_AskView},
                                   {nullptr, nullptr}};

// OLE and containment through the engine's site manager before the
// fixture's windows; the fake controls' classes for the test's life; the
// page file in the source folder.
class WebEnvironment
{
protected:
    WebEnvironment()
    {
        ::OleInitialize(nullptr);
        m_occManager = std::make_unique<CCustomOccManager>(GetCustomSiteManager());
        AfxEnableControlContainer(m_occManager.get());
        m_fakes = std::make_unique<FakeControls>(TestPath(QZ_FAKE_CONTROLS_DLL).c_str());
        g_fakes = m_fakes.get();
        char folder[MAX_PATH] = {};
        ::GetTempPathA(MAX_PATH, folder);
        m_strFolder = folder;
        m_strFolder.TrimRight('\\');
        SetSourceFolder(m_strFolder);
        m_strPage = m_strFolder + "\\" + kPageFile;
        if (FILE* file = std::fopen(m_strPage, "wb")) {
            std::fputs("<html></html>", file);
            std::fclose(file);
        }
    }
    ~WebEnvironment()
    {
        g_fakes = nullptr;
        m_fakes.reset();
        AfxEnableControlContainer();
        ReleaseCustomSiteManager();
        SetSourceFolder(CString());
        ::DeleteFileA(m_strPage);
        ::OleUninitialize();
    }

    std::unique_ptr<CCustomOccManager> m_occManager;
    std::unique_ptr<FakeControls> m_fakes;
    CString m_strFolder;
    CString m_strPage;
};

class WebLibraryTest : protected WebEnvironment, public ObjectLibraryFixture
{
protected:
    WebLibraryTest()
    {
        CQuorvelaWebObject& browser = AddWeb("Browser", kPageFile, {10, 10, 310, 210});
        browser.m_events.FindEvent("On Navigate")->m_strScript = "navigated = e_URL";
        browser.m_events.FindEvent("On Loaded")->m_strScript =
            "loaded = e_URL\r\nif e_URL == 'http://noborder/' then Web.SetProperties(this, {ShowBorder = false}) end";
        AddWeb("Off", "http://example.com/", {320, 10, 520, 160}).m_bEnabled = 0;
        AddWeb("Hidden", "http://example.com/", {320, 170, 520, 300}).m_bVisible = 0;
        PaintView();
        RegisterTestFunctions(kTestFunctions);
        lua_State* L = doc.GetLuaState();
        lua_getglobal(L, "Test");
        lua_pushstring(L, m_strPage);
        lua_setfield(L, -2, "Page");
        lua_pop(L, 1);
    }
    CQuorvelaWebObject& AddWeb(const char* name, const char* url, const RECT& rect)
    {
        auto* web = new CQuorvelaWebObject;
        web->m_strObjectName = name;
        web->m_strURL = url;
        web->m_rcRect = rect;
        page->m_objects.AddTail(web);
        return *web;
    }
};

TEST_F(WebLibraryTest, EveryFunctionFindsChecksAndDrivesItsBrowser)
{
    ASSERT_TRUE(m_fakes->Loaded());
    EXPECT_LUA_CHECKS(doc, TestPath(QZ_TEST_DATA_DIR "/WebLibrary.lua"), kLocation);
}

// Any process can send the registered message: the view answers only a
// request of this process's own, and reads nothing at another address.
TEST_F(WebLibraryTest, TheViewAnswersOnlyTheSiteRequestsItsProcessMade)
{
    COleControlContainer container(view);
    struct
    {
        COleControlContainer* pContainer;
        COleControlSite* pSite;
    } forged = {&container, nullptr};
    EXPECT_EQ(view->SendMessage(g_nCustomControlSiteMsg, 1, reinterpret_cast<LPARAM>(&forged)), 0);
    EXPECT_EQ(forged.pSite, nullptr);
    EXPECT_EQ(view->SendMessage(g_nCustomControlSiteMsg, 1, 0x10), 0);
}

// A disabled browser would keep the focus, and the page its keys.
TEST_F(WebLibraryTest, DisablingTheBrowserGivesTheFocusToTheView)
{
    const HWND focus = FocusAfterScript("Browser", CQuorvelaBaseObject::typeWeb, "Web.SetEnabled('Browser', false)");
    EXPECT_EQ(focus, view->GetSafeHwnd());
}

}  // namespace
