// The menu functions of the Application library in a main frame: the menu
// bar from tables and back, and popup menus worked by timers inside their
// tracking loop.
#include "core/records/CQZMenuManager.h"
#include "core/script/CLUAEngine.h"
#include "tests/driver/LiveHandles.h"
#include "tests/script/objects/ObjectLibraryFixture.h"
#include "tests/script/runner/LuaCheck.h"
#include "tests/testpaths/TestPaths.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <cstdint>
#include <string>

namespace {

lua_State* g_state = nullptr;
int g_downs = 0;

HMENU ToMenu(lua_State* L, int position)
{
    return reinterpret_cast<HMENU>(static_cast<uintptr_t>(luaL_checknumber(L, position)));
}

int test_ClientSize(lua_State* L)
{
    CRect client;
    AfxGetMainWnd()->GetClientRect(&client);
    lua_pushinteger(L, client.Width());
    lua_pushinteger(L, client.Height());
    return 2;
}

int test_MenuHandle(lua_State* L)
{
    lua_pushnumber(L, static_cast<double>(reinterpret_cast<uintptr_t>(::GetMenu(AfxGetMainWnd()->GetSafeHwnd()))));
    return 1;
}

int test_SubMenuHandle(lua_State* L)
{
    HMENU hSub = ::GetSubMenu(ToMenu(L, 1), static_cast<int>(luaL_checkinteger(L, 2)));
    lua_pushnumber(L, static_cast<double>(reinterpret_cast<uintptr_t>(hSub)));
    return 1;
}

int test_IsMenu(lua_State* L)
{
    lua_pushboolean(L, ::IsMenu(ToMenu(L, 1)));
    return 1;
}

// The popup menu window this thread shows, if any.
HWND ShownPopup()
{
    HWND found = nullptr;
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND hwnd, LPARAM out) {
            char name[16] = {};
            ::GetClassNameA(hwnd, name, sizeof(name));
            if (std::string(name) != "#32768" || !::IsWindowVisible(hwnd))
                return TRUE;
            *reinterpret_cast<HWND*>(out) = hwnd;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

// The timers below work the popup the script opens next. A loaded machine
// may fire one before the popup shows (the script has not reached it yet):
// such a tick waits for the next. The popup once it shows, else null.
HWND PopupShownElseLater(UINT_PTR id, TIMERPROC tick)
{
    ::KillTimer(nullptr, id);
    HWND popup = ShownPopup();
    if (popup == nullptr)
        ::SetTimer(nullptr, 0, 50, tick);
    return popup;
}

void CALLBACK EndMenuTick(HWND, UINT, UINT_PTR id, DWORD)
{
    if (PopupShownElseLater(id, EndMenuTick) != nullptr)
        ::EndMenu();
}

// While a popup is open a script asks for another one, then the first is
// closed.
void CALLBACK NestedPopupTick(HWND, UINT, UINT_PTR id, DWORD)
{
    if (PopupShownElseLater(id, NestedPopupTick) == nullptr)
        return;
    luaL_dostring(g_state, "nested = Application.ShowPopupMenu(0, 0, {{Text = 'Inner', ID = 1}})");
    ::EndMenu();
}

// The keyboard walks down the open popup and chooses.
void CALLBACK ChooseTick(HWND, UINT, UINT_PTR id, DWORD)
{
    HWND hMenuWnd = PopupShownElseLater(id, ChooseTick);
    if (hMenuWnd == nullptr)
        return;
    for (int i = 0; i < g_downs; ++i)
        ::PostMessageA(hMenuWnd, WM_KEYDOWN, VK_DOWN, 0);
    ::PostMessageA(hMenuWnd, WM_KEYDOWN, VK_RETURN, 0);
}

int test_CloseMenuSoon(lua_State*)
{
    ::SetTimer(nullptr, 0, 100, EndMenuTick);
    return 0;
}

// The next popup closes as soon as its tracking starts.
int test_CancelNextPopup(lua_State*)
{
    AfxGetMainWnd()->PostMessage(WM_CANCELMODE);
    return 0;
}

int test_NestSoon(lua_State*)
{
    ::SetTimer(nullptr, 0, 100, NestedPopupTick);
    return 0;
}

int test_ChooseSoon(lua_State* L)
{
    g_downs = static_cast<int>(luaL_checkinteger(L, 1));
    ::SetTimer(nullptr, 0, 100, ChooseTick);
    return 0;
}

// Commands the frame received from menus, as "id id ...".
std::string g_commands;

int test_Commands(lua_State* L)
{
    PumpMessages();
    lua_pushstring(L, g_commands.c_str());
    g_commands.clear();
    return 1;
}

int test_PostCommand(lua_State* L)
{
    AfxGetMainWnd()->PostMessage(WM_COMMAND, MAKEWPARAM(luaL_checkinteger(L, 1), 0), 0);
    return 0;
}

int test_LiveMenus(lua_State* L)
{
    lua_pushinteger(L, CQZMenu::GetLiveCount());
    return 1;
}

// The GDI and USER objects this program made and has not freed.
int test_LiveHandles(lua_State* L)
{
    lua_pushinteger(L, static_cast<lua_Integer>(qzdrv::LiveHandles::Gdi()));
    lua_pushinteger(L, static_cast<lua_Integer>(qzdrv::LiveHandles::User()));
    return 2;
}

int test_FrameVisible(lua_State* L)
{
    lua_pushboolean(L, ::IsWindowVisible(AfxGetMainWnd()->GetSafeHwnd()));
    return 1;
}

// The updates the frame runs before a popup of the bar opens: the one at
// that position, or down the sub-menus at the positions given after it.
int test_UpdatePopup(lua_State* L)
{
    HWND frame = AfxGetMainWnd()->GetSafeHwnd();
    int position = static_cast<int>(luaL_checkinteger(L, 1));
    HMENU popup = ::GetSubMenu(::GetMenu(frame), position);
    for (int i = 2; i <= lua_gettop(L); ++i) {
        position = static_cast<int>(luaL_checkinteger(L, i));
        popup = ::GetSubMenu(popup, position);
    }
    ::SendMessageA(frame, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), position);
    return 0;
}

const luaL_Reg kTestFunctions[] = {
    {"PostCommand", test_PostCommand}, {"UpdatePopup", test_UpdatePopup},     {"LiveMenus", test_LiveMenus},
    {"ClientSize", test_ClientSize},   {"MenuHandle", test_MenuHandle},       {"SubMenuHandle", test_SubMenuHandle},
    {"IsMenu", test_IsMenu},           {"CloseMenuSoon", test_CloseMenuSoon}, {"NestSoon", test_NestSoon},
    {"ChooseSoon", test_ChooseSoon},   {"Commands", test_Commands},           {"CancelNextPopup", test_CancelNextPopup},
    {"LiveHandles", test_LiveHandles}, {"FrameVisible", test_FrameVisible},   {nullptr, nullptr}};

WNDPROC g_frameProc = nullptr;

LRESULT CALLBACK RecordCommands(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND && HIWORD(wParam) == 0)
        g_commands += (g_commands.empty() ? "" : " ") + std::to_string(LOWORD(wParam));
    return ::CallWindowProcA(g_frameProc, hWnd, message, wParam, lParam);
}

class ApplicationMenuTest : public ObjectLibraryFixture
{
protected:
    ApplicationMenuTest()
    {
        g_state = doc.GetLuaState();
        g_commands.clear();
        RegisterTestFunctions(kTestFunctions);
        g_frameProc = reinterpret_cast<WNDPROC>(
            ::SetWindowLongPtrA(frame->GetSafeHwnd(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(RecordCommands)));
    }
    ~ApplicationMenuTest() override
    {
        ::SetWindowLongPtrA(frame->GetSafeHwnd(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_frameProc));
        g_state = nullptr;
    }
};

TEST_F(ApplicationMenuTest, Checks)
{
    ASSERT_TRUE(qzdrv::LiveHandles::Start());
    // "On Menu" of the project, then of the page, log what they were told.
    doc.GetProjectInfo().FindEvent("On Menu")->m_strScript =
        "menuLog = (menuLog or '') .. 'project ' .. e_ID .. (e_ItemInfo == nil and ' no entry;' or ' ' .."
        " e_ItemInfo.Text .. ' ' .. e_ItemInfo.ID .. ' ' .. tostring(e_ItemInfo.Checked) .. ' ' .."
        " tostring(e_ItemInfo.Enabled) .. ' ' .. e_ItemInfo.IconID .. ';')";
    page->FindEvent("On Menu")->m_strScript = "menuLog = (menuLog or '') .. this .. ' ' .. e_ID .. ';'";
    EXPECT_LUA_CHECKS(doc, TestPath(QZ_TEST_DATA_DIR "/ApplicationMenus.lua"), "Page1 -> On Show");
}

// The first page change puts up the project's bar, unless a script set its
// own before (as "On Startup" may): that one stays, then and later.
TEST_F(ApplicationMenuTest, TheFirstPageChangePutsUpTheProjectsBarOrTheScriptsOwn)
{
    char self[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, self, MAX_PATH);
    doc.GetRunState().m_strDataFilePath = self;  // a file that is there: no "Insert Media"
    CQZMenuManager& menus = doc.GetProjectInfo().m_menus;
    menus.m_bShowMenuBar = TRUE;
    const struct
    {
        const char* startup;
        const char* shown;
    } cases[] = {
        {"", "Project"},
        {"Application.SetMenu({{Text = 'Script', ID = 41}})", "Script"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.startup);
        menus.m_items.DeleteAll();
        auto* entry = new CQZMenuItem;
        entry->m_strText = "Project";
        entry->m_nID = 40;
        menus.m_items.AddTail(entry);
        menus.m_bApplied = FALSE;
        ASSERT_EQ(0, doc.GetScriptEngine().RunString(c.startup));
        for (int change = 0; change < 2; ++change) {
            doc.GetPageNavigator().JumpToPage(0, TRUE);
            char text[32] = {};
            ::GetMenuStringA(::GetMenu(frame->GetSafeHwnd()), 0, text, sizeof(text), MF_BYPOSITION);
            EXPECT_STREQ(c.shown, text) << "after page change " << change + 1;
        }
        ASSERT_EQ(0, doc.GetScriptEngine().RunString("Application.SetMenu({})"));
    }
}

}  // namespace
