/*
 * Drives one notification area icon through a single structure, m_nid, that each shell call
 * shares. Create makes an invisible window for the shell to notify; WindowProc hands those
 * messages to OnTrayNotification, which offers them to the notify window first and then opens the
 * script's menu, opens the resource menu or runs the default item. The icon and tooltip are only
 * stored while m_bHidden is set and reach the shell with AddIcon. HideIntoTray and RestoreFromTray
 * are a pair: the first saves the owner and maximised state that the second puts back.
 */
#include "core/frame/CQZSysTrayIcon.h"

#include "core/document/CRuntimeDoc.h"
#include "core/frame/ScriptHook.h"

#include <lua.hpp>

namespace {

BOOL IsWindowAnimationOn()
{
    // The system rejects the structure unless cbSize is set; a failed call counts as animation
    // switched off.
    ANIMATIONINFO info = {};
    info.cbSize = sizeof(info);
    return ::SystemParametersInfoA(SPI_GETANIMATION, sizeof(info), &info, 0) && info.iMinAnimate != 0;
}

// Called for the taskbar's descendants until it returns FALSE. The rectangle comes in as the whole
// taskbar, becomes the tray's when that is met, and is then cut by the clock, which ends the
// search.
BOOL CALLBACK FindTrayArea(HWND hWnd, LPARAM lParam)
{
    auto* rect = reinterpret_cast<CRect*>(lParam);
    char szClass[32] = {};
    ::GetClassNameA(hWnd, szClass, sizeof(szClass));
    if (lstrcmpA(szClass, "TrayNotifyWnd") == 0) {
        ::GetWindowRect(hWnd, rect);
        return TRUE;
    }
    if (lstrcmpA(szClass, "TrayClockWClass") != 0)
        return TRUE;
    // Leaves the clock out: above it on a vertical taskbar, left of it on
    // a horizontal one.
    CRect clock;
    ::GetWindowRect(hWnd, &clock);
    // A clock ending more than 5 pixels above the tray's bottom counts as stacked: with bottoms
    // 1040 and 1080 the top moves to 1040. With 1078 and 1080 the right edge moves to the clock's
    // left instead.
    if (clock.bottom < rect->bottom - 5)
        rect->top = clock.bottom;
    else
        rect->right = clock.left;
    return FALSE;
}

// The corner of the work area where a tray is, when no taskbar tells.
CRect GuessedTrayRect()
{
    CRect work;
    if (!::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0))
        return CRect();
    // A work area of 0, 0 to 1920, 1040 gives 1770, 1010 to 1920, 1040.
    return CRect(work.right - 150, work.bottom - 30, work.right, work.bottom);
}

}  // namespace

CQZSysTrayIcon::CQZSysTrayIcon() : m_nid{}
{
    m_nid.cbSize = kNotifyDataSize;
}

CQZSysTrayIcon::~CQZSysTrayIcon()
{
    // The shell drops the icon first, while the window and icon handle that m_nid names still
    // exist.
    RemoveIcon();
    if (::IsWindow(m_hWnd))
        DestroyWindow();
    if (::IsWindow(m_wndHiddenOwner.m_hWnd))
        m_wndHiddenOwner.DestroyWindow();
    if (m_hIcon != nullptr)
        ::DestroyIcon(m_hIcon);
}

BOOL CQZSysTrayIcon::Create(LPCTSTR pszTooltip, CWnd* pNotifyWnd, UINT nIconID, UINT nMenuID, UINT nDefaultItem,
                            BOOL bDefaultByPosition)
{
    SetIconResource(nIconID);
    const CString strTooltip = pszTooltip != nullptr ? pszTooltip : "";
    // Leaves room for the terminating null, so at most 63 characters remain.
    SetTooltipText(strTooltip.Left(kMaxTooltip - 1));
    if (!CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr))
        return FALSE;
    // The shell knows the icon by hWnd and uID together, so neither may change while the icon is
    // in the tray.
    m_nid.hWnd = m_hWnd;
    m_nid.uID = nMenuID;
    m_nid.uCallbackMessage = WM_QZ_TRAYNOTIFY;
    m_hNotifyWnd = pNotifyWnd != nullptr ? pNotifyWnd->GetSafeHwnd() : nullptr;
    m_nDefaultItem = nDefaultItem;
    m_bDefaultByPosition = bDefaultByPosition;
    return AddIcon();
}

BOOL CQZSysTrayIcon::SetIcon(HICON hIcon)
{
    // Without this test, setting the same handle again would destroy the icon in use.
    if (hIcon == m_hIcon)
        return TRUE;
    if (m_hIcon != nullptr)
        ::DestroyIcon(m_hIcon);
    m_hIcon = hIcon;
    m_nid.hIcon = hIcon;
    return m_bHidden ? TRUE : ModifyIcon(NIF_ICON);
}

BOOL CQZSysTrayIcon::SetIconResource(UINT nIconID)
{
    // Without LR_SHARED the handle is the caller's own, which SetIcon needs because it destroys
    // the icon later.
    HICON hIcon = static_cast<HICON>(::LoadImageA(AfxGetInstanceHandle(), MAKEINTRESOURCEA(nIconID), IMAGE_ICON,
                                                  ::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CYSMICON),
                                                  LR_DEFAULTCOLOR));
    return hIcon != nullptr && SetIcon(hIcon);
}

BOOL CQZSysTrayIcon::SetIconFile(LPCTSTR pszFile, UINT nIndex)
{
    // ExtractIcon answers 1 for a file without icons.
    HICON hIcon = ::ExtractIconA(AfxGetInstanceHandle(), pszFile, nIndex);
    // Keeps both null and 1 away from SetIcon, which would store them as a real handle.
    if (reinterpret_cast<UINT_PTR>(hIcon) <= 1)
        return FALSE;
    return SetIcon(hIcon);
}

BOOL CQZSysTrayIcon::SetTooltipText(LPCTSTR pszText)
{
    ::lstrcpynA(m_nid.szTip, pszText, sizeof(m_nid.szTip));
    return m_bHidden ? TRUE : ModifyIcon(NIF_TIP);
}

BOOL CQZSysTrayIcon::ModifyIcon(UINT nFlags)
{
    // The shell reads only the members named here, so a new icon leaves the shown tooltip alone.
    m_nid.uFlags = nFlags;
    return ::Shell_NotifyIconA(NIM_MODIFY, &m_nid);
}

BOOL CQZSysTrayIcon::AddIcon()
{
    // The shell refuses a second icon with the same window and id, so the old one goes first.
    if (!m_bRemoved)
        RemoveIcon();
    m_nid.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    if (!::Shell_NotifyIconA(NIM_ADD, &m_nid))
        return FALSE;
    // The flags change only after the shell has accepted the call, here and in RemoveIcon.
    m_bHidden = FALSE;
    m_bRemoved = FALSE;
    return TRUE;
}

BOOL CQZSysTrayIcon::RemoveIcon()
{
    // Lets the destructor call this even when no icon was ever added.
    if (m_bRemoved)
        return TRUE;
    m_nid.uFlags = 0;
    // After a failure IsInTray still answers TRUE, and a later call tries again.
    if (!::Shell_NotifyIconA(NIM_DELETE, &m_nid))
        return FALSE;
    m_bHidden = TRUE;
    m_bRemoved = TRUE;
    return TRUE;
}

void CQZSysTrayIcon::GiveTrayFocus()
{
    ::Shell_NotifyIconA(NIM_SETFOCUS, &m_nid);
}

LRESULT CQZSysTrayIcon::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_QZ_TRAYNOTIFY)
        return OnTrayNotification(wParam, lParam);
    return CWnd::WindowProc(message, wParam, lParam);
}

LRESULT CQZSysTrayIcon::OnTrayNotification(WPARAM wParam, LPARAM lParam)
{
    // The menu and default item code below uses the notify window without testing it again.
    if (wParam != m_nid.uID || !::IsWindow(m_hNotifyWnd))
        return 0;
    // The window may handle its icon's events itself.
    if (::SendMessageA(m_hNotifyWnd, WM_QZ_TRAYNOTIFY, wParam, lParam) != 0)
        return 1;
    switch (LOWORD(lParam)) {
    case WM_RBUTTONUP:
    case WM_CONTEXTMENU:
    case NIN_SELECT:
    case NIN_KEYSELECT:
        // A script hook that ends in an error still counts as handled, so the resource menu does
        // not open after it.
        if (CallScriptMenu())
            return 1;
        return ShowBuiltInMenu();
    case WM_LBUTTONDBLCLK: RunDefaultItem(); return 1;
    default: return 1;
    }
}

// The project's own tray menu, when it defines g_OnSystemTrayMenu(x, y).
BOOL CQZSysTrayIcon::CallScriptMenu()
{
    lua_State* L = g_pRuntimeDoc != nullptr ? g_pRuntimeDoc->GetLuaState() : nullptr;
    // On failure nothing was pushed, so the stack is unchanged. On success the function is on top,
    // and x and y must be pushed right after it.
    if (L == nullptr || !PushScriptHook(L, "g_OnSystemTrayMenu"))
        return FALSE;
    CPoint cursor;
    ::GetCursorPos(&cursor);
    ::SetForegroundWindow(m_hNotifyWnd);
    lua_pushnumber(L, cursor.x);
    lua_pushnumber(L, cursor.y);
    CallScriptHook(L, 2, 0);
    GiveTrayFocus();
    return TRUE;
}

BOOL CQZSysTrayIcon::ShowBuiltInMenu()
{
    CMenu menu;
    if (!menu.LoadMenu(m_nid.uID))
        return FALSE;
    // TrackPopupMenu needs a popup, and the loaded resource is a menu bar, so its first submenu is
    // taken.
    HMENU hPopup = ::GetSubMenu(menu.m_hMenu, 0);
    if (hPopup == nullptr)
        return FALSE;
    ::SetMenuDefaultItem(hPopup, m_nDefaultItem, m_bDefaultByPosition);
    CPoint cursor;
    ::GetCursorPos(&cursor);
    // In the foreground the popup closes when the user clicks elsewhere.
    ::SetForegroundWindow(m_hNotifyWnd);
    ::TrackPopupMenu(hPopup, TPM_LEFTBUTTON, cursor.x, cursor.y, 0, m_hNotifyWnd, nullptr);
    ::PostMessageA(m_hNotifyWnd, WM_NULL, 0, 0);
    // The popup has closed by now, and the choice travels as a posted WM_COMMAND, so the menu can
    // go. The WM_NULL just posted keeps the next popup from vanishing at once.
    menu.DestroyMenu();
    GiveTrayFocus();
    return TRUE;
}

void CQZSysTrayIcon::RunDefaultItem()
{
    ::SetForegroundWindow(m_hNotifyWnd);
    UINT nCommand = m_nDefaultItem;
    // WM_COMMAND carries an id, so a position is looked up in the menu: 2 gives the id of the
    // third item, and a menu that cannot be loaded gives 0.
    if (m_bDefaultByPosition) {
        CMenu menu;
        HMENU hPopup = menu.LoadMenu(m_nid.uID) ? ::GetSubMenu(menu.m_hMenu, 0) : nullptr;
        nCommand = hPopup != nullptr ? ::GetMenuItemID(hPopup, static_cast<int>(m_nDefaultItem)) : 0;
    }
    ::SendMessageA(m_hNotifyWnd, WM_COMMAND, nCommand, 0);
}

// Hidden windows owned by a window that is never shown have no taskbar
// button.
void CQZSysTrayIcon::HideIntoTray(CWnd* pWnd)
{
    if (IsWindowAnimationOn()) {
        CRect window;
        pWnd->GetWindowRect(&window);
        const CRect tray = GetTrayRect();
        ::DrawAnimatedRects(pWnd->m_hWnd, IDANI_CAPTION, &window, &tray);
    }
    WINDOWPLACEMENT placement = {};
    placement.length = sizeof(placement);
    // Read before hiding. A minimised window counts as not maximised and comes back with
    // SW_SHOWNORMAL.
    m_bWasMaximized = ::GetWindowPlacement(pWnd->m_hWnd, &placement) && placement.showCmd == SW_SHOWMAXIMIZED;
    // The hidden owner is made on first use and kept; if that fails, the window stays visible with
    // its owner unchanged.
    if (!::IsWindow(m_wndHiddenOwner.m_hWnd) &&
        !m_wndHiddenOwner.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                   CW_USEDEFAULT, nullptr, nullptr))
        return;
    // Hiding and restoring must alternate: a second hide would save the hidden owner here and lose
    // the real one.
    m_hPreviousOwner = ::GetWindow(pWnd->m_hWnd, GW_OWNER);
    ::SetWindowLongPtrA(pWnd->m_hWnd, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(m_wndHiddenOwner.m_hWnd));
    pWnd->ShowWindow(SW_HIDE);
}

void CQZSysTrayIcon::RestoreFromTray(CWnd* pWnd)
{
    if (IsWindowAnimationOn()) {
        CRect window;
        pWnd->GetWindowRect(&window);
        const CRect tray = GetTrayRect();
        ::DrawAnimatedRects(pWnd->m_hWnd, IDANI_CAPTION, &tray, &window);
    }
    // The owner it had keeps a window of taskbar mode 1 off the taskbar.
    ::SetWindowLongPtrA(pWnd->m_hWnd, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(m_hPreviousOwner));
    // Shown only after the owner is back, so that the taskbar treats the window by its real owner.
    pWnd->ShowWindow(m_bWasMaximized ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
    m_bWasMaximized = FALSE;
    pWnd->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    // Takes the activation away first, so that activating pWnd is a change even if it was active
    // already.
    if (::IsWindow(m_hWnd))
        ::SetActiveWindow(m_hWnd);
    pWnd->SetActiveWindow();
    pWnd->SetForegroundWindow();
}

// Falls back in steps: the tray without its clock, the whole taskbar when neither class is found,
// the guessed corner when there is no taskbar.
CRect CQZSysTrayIcon::GetTrayRect() const
{
    HWND hTaskbar = ::FindWindowA("Shell_TrayWnd", nullptr);
    if (hTaskbar == nullptr)
        return GuessedTrayRect();
    CRect rect;
    ::GetWindowRect(hTaskbar, &rect);
    ::EnumChildWindows(hTaskbar, FindTrayArea, reinterpret_cast<LPARAM>(&rect));
    return rect;
}
