// The Application functions over menus.
#include "script/app/ApplicationMenuFunctions.h"

#include "core/document/CRuntimeDoc.h"
#include "core/frame/CMainFrame.h"
#include "core/records/CQZMenuManager.h"
#include "core/script/ScriptFunctionHelpers.h"
#include "platform/afxwin/AfxWin.h"

#include <lua.hpp>

#include <memory>

namespace {

// The menu the table at that index describes, as a popup or as a menu bar,
// built for the frame's window; null when the system gives no menu.
std::unique_ptr<CQZBuiltMenu> BuildMenuFromTable(lua_State* L, int index, bool popup, const CMainFrame* frame)
{
    auto menu = std::make_unique<CQZBuiltMenu>();
    lua_pushvalue(L, index);
    CQZMenuManager::ReadMenuTable(L, menu->m_items);
    lua_pop(L, 1);
    const CQZMenuManager::BuildOptions options =
        frame != nullptr ? frame->GetMenuBuildOptions() : CQZMenuManager::BuildOptions();
    return menu->Build(popup, options) ? std::move(menu) : nullptr;
}

void SetBooleanField(lua_State* L, const char* key, bool value)
{
    lua_pushboolean(L, value);
    lua_setfield(L, -2, key);
}

void SetNumberField(lua_State* L, const char* key, lua_Number value)
{
    lua_pushnumber(L, value);
    lua_setfield(L, -2, key);
}

void PushMenuTable(lua_State* L, HMENU hMenu, int depth);

// The entry at that position of the menu, as a table of the menu table.
void PushMenuEntry(lua_State* L, HMENU hMenu, int position, int depth)
{
    char text[1024] = {};
    MENUITEMINFOA info = {};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_STRING | MIIM_DATA;
    info.dwTypeData = text;
    info.cch = sizeof(text) - 1;
    lua_newtable(L);
    if (!::GetMenuItemInfoA(hMenu, static_cast<UINT>(position), TRUE, &info))
        return;
    const bool separator = (info.fType & MFT_SEPARATOR) != 0 && info.hSubMenu == nullptr;
    // Owner-drawn entries keep their text and icon in their entry; the
    // engine draws no entries but the project's menu entries.
    const auto* entry = static_cast<const CQZMenuItem*>(CQZMenu::FindItem(info.dwItemData));
    CString shown = entry != nullptr && !entry->m_strText.IsEmpty() ? entry->m_strText : CString(text);
    lua_pushstring(L, separator ? "---" : static_cast<LPCTSTR>(shown));
    lua_setfield(L, -2, "Text");
    // The system keeps separators disabled; the table says what was asked
    // for, so that it builds the same menu again.
    SetBooleanField(L, "Enabled", separator || (info.fState & (MFS_GRAYED | MFS_DISABLED)) == 0);
    SetBooleanField(L, "Checked", (info.fState & MFS_CHECKED) != 0);
    SetNumberField(L, "IconID", entry != nullptr ? entry->m_nIconID : -1);
    if (info.hSubMenu == nullptr) {
        if (info.wID != 0)
            SetNumberField(L, "ID", static_cast<int>(info.wID));
        return;
    }
    SetNumberField(L, "ID", -1);
    PushMenuTable(L, info.hSubMenu, depth + 1);
    lua_setfield(L, -2, "SubMenu");
}

// Menus built from tables are as deep as those allow; one met otherwise
// is written no deeper either.
void PushMenuTable(lua_State* L, HMENU hMenu, int depth)
{
    lua_newtable(L);
    if (depth > CQZMenuManager::kMaxTableDepth || !lua_checkstack(L, 4))
        return;
    const int count = ::GetMenuItemCount(hMenu);
    for (int position = 0; position < count; ++position) {
        PushMenuEntry(L, hMenu, position, depth);
        lua_rawseti(L, -2, position + 1);
    }
}

// Only one popup menu is tracked at a time: a script run from a timer
// while one is open gets none.
bool g_bPopupOpen = false;

class PopupGuard
{
public:
    PopupGuard() { g_bPopupOpen = true; }
    ~PopupGuard() { g_bPopupOpen = false; }
    PopupGuard(const PopupGuard&) = delete;
    PopupGuard& operator=(const PopupGuard&) = delete;
};

}  // namespace

int AppSetMenu(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 1);
    ScriptCheckTable(L, 1);
    CMainFrame* frame = GetMainFrame();
    if (frame == nullptr || !::IsWindow(frame->GetSafeHwnd()))
        return ScriptReportCode(L, 0);
    std::unique_ptr<CQZBuiltMenu> menu = BuildMenuFromTable(L, 1, false, frame);
    // The project's bar, which the first page change puts up, is the
    // script's from now on.
    CRuntimeDoc* doc = RuntimeDocOf(L);
    if (doc != nullptr && menu != nullptr) {
        CQZTypedPtrList<CQZMenuItem>& items = doc->GetProjectInfo().m_menus.m_items;
        items.DeleteAll();
        CQZMenuManager::CopyItems(menu->m_items, items);
    }
    frame->ReplaceMenuBar(std::move(menu));
    return ScriptReportCode(L, 0);
}

int AppGetMenu(lua_State* L)
{
    ScriptResetLastError(L);
    CWnd* mainWnd = AfxGetMainWnd();
    HMENU hMenu =
        mainWnd != nullptr && ::IsWindow(mainWnd->GetSafeHwnd()) ? ::GetMenu(mainWnd->GetSafeHwnd()) : nullptr;
    ScriptSetLastError(L, 0);
    if (hMenu == nullptr || ::GetMenuItemCount(hMenu) <= 0) {
        lua_pushnil(L);
        return 1;
    }
    PushMenuTable(L, hMenu, 1);
    return 1;
}

int AppShowPopupMenu(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 3);
    POINT point = {ScriptToInt(L, 1), ScriptToInt(L, 2)};
    ScriptCheckTable(L, 3);
    // Optional arguments of another type are passed over.
    const UINT alignment = static_cast<UINT>(lua_type(L, 4) == LUA_TNUMBER ? ScriptToInt(L, 4) : 0) |
                           static_cast<UINT>(lua_type(L, 5) == LUA_TNUMBER ? ScriptToInt(L, 5) : 0);
    const bool returnResult = lua_type(L, 6) == LUA_TBOOLEAN ? lua_toboolean(L, 6) != 0 : true;
    const bool clientCoordinates = lua_type(L, 7) == LUA_TBOOLEAN ? lua_toboolean(L, 7) != 0 : true;
    CWnd* owner = GetActiveOwnerWindow();
    if (g_bPopupOpen || owner == nullptr || !::IsWindow(owner->GetSafeHwnd())) {
        ScriptSetLastError(L, 0);
        lua_pushinteger(L, returnResult ? 0 : -1);
        return 1;
    }
    if (clientCoordinates)
        ::ClientToScreen(owner->GetSafeHwnd(), &point);
    CMainFrame* frame = GetMainFrame();
    std::unique_ptr<CQZBuiltMenu> menu = BuildMenuFromTable(L, 3, true, frame);
    // Tracking runs its own message loop; the menu is gone when it returns.
    // Without the result the choice still comes back here: it goes to the
    // frame as a menu command, also over a dialog, whose shell has no use
    // for it.
    UINT flags = alignment & (TPM_CENTERALIGN | TPM_RIGHTALIGN | TPM_VCENTERALIGN | TPM_BOTTOMALIGN);
    flags |= returnResult ? TPM_RETURNCMD | TPM_NONOTIFY : TPM_RETURNCMD;
    int chosen = 0;
    if (menu != nullptr) {
        PopupGuard guard;
        chosen = ::TrackPopupMenu(menu->GetSafeHmenu(), flags, point.x, point.y, 0, owner->GetSafeHwnd(), nullptr);
        menu->DestroyMenus();
    }
    // The command is told about from the entries the frame keeps until the
    // next such popup.
    if (!returnResult && frame != nullptr && menu != nullptr) {
        frame->KeepPopupMenu(std::move(menu));
        if (chosen != 0)
            frame->PostMessage(WM_COMMAND, MAKEWPARAM(chosen, 0), 0);
    }
    ScriptSetLastError(L, 0);
    lua_pushinteger(L, returnResult ? chosen : -1);
    return 1;
}
