// One icon of the main window in the notification area: its mouse and
// keyboard notifications become commands for the window, the popup menu
// of a menu resource or a call of the script's g_OnSystemTrayMenu. It also
// hides the window into the tray and brings it back.
#pragma once

#include "platform/afxwin/AfxWin.h"
#include "ui/messages/EngineMessages.h"

#include <shellapi.h>

class CQZSysTrayIcon : public CWnd
{
public:
    CQZSysTrayIcon();
    ~CQZSysTrayIcon() override;

    // Tooltips hold this many characters with their end.
    static constexpr int kMaxTooltip = 64;
    // The size the shell is told: this platform's structure of version 2,
    // which every shell since then reads (488 bytes only on 32 bits).
    static constexpr UINT kNotifyDataSize = static_cast<UINT>(NOTIFYICONDATAA_V2_SIZE);

    // Puts the icon in the tray; the menu resource id is also the icon's id.
    // The default item, run by a double-click, is a command id or, when
    // bDefaultByPosition, a position in the menu's first popup. Nonzero
    // when the icon is in the tray.
    BOOL Create(LPCTSTR pszTooltip, CWnd* pNotifyWnd, UINT nIconID, UINT nMenuID, UINT nDefaultItem,
                BOOL bDefaultByPosition);
    // The icon shown; the tray icon takes it over and destroys it when it is
    // replaced or goes. Setting the icon shown does not call the shell.
    BOOL SetIcon(HICON hIcon);
    BOOL SetIconResource(UINT nIconID);
    // The first nIndex-th icon of an icon file, executable or library.
    BOOL SetIconFile(LPCTSTR pszFile, UINT nIndex);
    BOOL SetTooltipText(LPCTSTR pszText);
    CString GetTooltipText() const { return m_nid.szTip; }
    BOOL AddIcon();
    BOOL RemoveIcon();
    // TRUE while the icon is in the tray.
    BOOL IsInTray() const { return !m_bRemoved; }

    void HideIntoTray(CWnd* pWnd);
    void RestoreFromTray(CWnd* pWnd);

    // The notification of a mouse or keyboard event (lParam) at the icon
    // (wParam); 1 when handled.
    LRESULT OnTrayNotification(WPARAM wParam, LPARAM lParam);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    BOOL ModifyIcon(UINT nFlags);
    void GiveTrayFocus();
    BOOL CallScriptMenu();
    BOOL ShowBuiltInMenu();
    void RunDefaultItem();
    CRect GetTrayRect() const;

    NOTIFYICONDATAA m_nid;
    HICON m_hIcon = nullptr;  // owned
    HWND m_hNotifyWnd = nullptr;
    UINT m_nDefaultItem = 0;
    BOOL m_bDefaultByPosition = TRUE;
    BOOL m_bRemoved = TRUE;
    BOOL m_bHidden = TRUE;
    BOOL m_bWasMaximized = FALSE;
    HWND m_hPreviousOwner = nullptr;  // the window's owner before it went into the tray
    CWnd m_wndHiddenOwner;
};
