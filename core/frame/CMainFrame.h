// The engine's main window: sized and styled from the application's copy of
// the project settings, since the document is not read when it is created.
// It runs the close sequence of the whole program and turns keys, resizing
// and page timer ticks into project and page events.
#pragma once

#include "core/frame/CQZSysTrayIcon.h"
#include "core/records/CQZBuiltMenu.h"
#include "platform/afxwin/AfxWin.h"
#include "platform/afxwin/CFrameWndEx.h"
#include "platform/afxwin/CPalette.h"

#include <memory>
#include <vector>

class CDebugWndDlg;
class CQuorvelaProjectInfo;
class CRuntimeApp;
class CRuntimeDoc;
struct lua_State;

class CMainFrame : public CFrameWndEx
{
    DECLARE_DYNCREATE(CMainFrame)

public:
    CMainFrame();
    ~CMainFrame() override;

    // The document the window serves comes with its creation context; a
    // window made without one serves none.
    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
    // Key-downs aimed at the view or the frame run the page's "On Key" and
    // go no further when the page has that script.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // The debug window, made when it first shows; what scripts print before
    // waits for it.
    void ShowDebugWindow(bool bShow);
    // 0 when the log file opened (or there is no debug window), else the
    // file error.
    int SetDebugLogFile(LPCTSTR pszPath, bool bNewFile);
    void ClearDebugWindow();
    void DebugPrint(LPCTSTR pszText);

    // Page timers: window timers on the frame whose ticks run the current
    // page's "On Timer". Starting an id that runs restarts it.
    void StartPageTimer(UINT nID, UINT nInterval);
    void StopPageTimer(UINT nID);
    void KillPageTimers();

    // In the masked window style the window takes the shape of the
    // project's mask beside the executable (black is cut away), stretched
    // to the page with the stretch-mask setting; a mask that does not load
    // leaves it rectangular, silently.
    void ApplyWindowMask(const CQuorvelaProjectInfo& settings);

    // The height the menu bar takes of the window.
    int GetMenuBarHeight() const;
    // Keeps the page's height when the menu bar grows or shrinks: the
    // bottom edge moves by the difference.
    void AdjustHeightForMenuBar(int nNewHeight, int nOldHeight);

    // Puts the menu on the window in place of the bar it had, which is
    // destroyed with its popups and entries; the page keeps its height.
    void ReplaceMenuBar(std::unique_ptr<CQZBuiltMenu> pMenuBar);
    // How menus of the window are built: the project's icons, the window's
    // theme.
    CQZMenuManager::BuildOptions GetMenuBuildOptions() const;
    // The last popup menu whose choice comes as a command: its entries are
    // kept for "On Menu" until the next one.
    void KeepPopupMenu(std::unique_ptr<CQZBuiltMenu> pPopup) { m_pPopupMenu = std::move(pPopup); }

    // With the tray icon (taskbar mode 1): brings the window back from the
    // tray, or hides it there.
    void Restore();
    void Minimize();
    // The tray icon while it is in the tray; null otherwise.
    CQZSysTrayIcon* GetTrayIcon();

    // The number after the last colon of the first argument holding the
    // option ("/x", "/y"); FALSE when no argument holds it with a colon.
    static BOOL GetPositionOption(LPCTSTR pszOption, int& nValue);

    int m_bMovable = 1;
    int m_bAlwaysOnTop = 0;
    int m_nTaskbarMode = 0;
    // The icon file whose first icon the window shows; empty with the
    // built-in icon.
    CString m_strIconFile;

protected:
    // Menu commands run the project's, then the page's "On Menu".
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // In taskbar mode 1 the tray icon comes before the view.
    BOOL OnCreateClient(LPCREATESTRUCTA cs, CCreateContext* pContext) override;
    int OnCreate(LPCREATESTRUCTA cs);
    void OnClose();
    void OnTimer(UINT_PTR nIDEvent);
    void OnDestroy();
    void OnSize(UINT nType, int cx, int cy);
    void OnGetMinMaxInfo(MINMAXINFO* pInfo);
    void OnSysCommand(UINT nID, LPARAM lParam);
    void OnRestoreCommand();
    void OnMinimizeCommand();
    void OnExitCommand();
    void OnUpdateRestoreCommand(CCmdUI* pCmdUI);
    void OnUpdateMinimizeCommand(CCmdUI* pCmdUI);
    // The menu's entries of the project: the script's g_OnUpdateMenuEnabled
    // and g_OnUpdateMenuCheck decide, else the entry keeps its state.
    void OnUpdateMenuItem(CCmdUI* pCmdUI);
    LRESULT OnNcHitTest(CPoint point);
    // Owner-drawn entries are measured by the menu that holds their entry.
    void OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT pMeasure);
    BOOL OnQueryNewPalette();
    void OnPaletteChanged(CWnd* pFocusWnd);
    LRESULT OnThemeChanged();
    LRESULT OnCompositionChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnColorizationChanged(WPARAM wParam, LPARAM lParam);
    // A sound channel's stream ended (WM_USER+0x42, the channel): the page
    // hears "Finish"; the music goes on to its next track.
    LRESULT OnStreamEnd(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    // A close runs its scripts, then waits on the close timer until no
    // script runs; while one is under way further close requests wait too.
    enum CloseState { closeNone, closeRunningScripts, closeTimerPending, closeWaitingForScripts };

    BOOL HasDebugWindow() const;
    void ChooseWindowIcon(const CRuntimeApp& app, CREATESTRUCTA& cs);
    BOOL CreateHiddenOwner(CREATESTRUCTA& cs);
    void ApplyProjectWindowOptions();
    // The project's skin file, when the project asks for a skin and the file
    // exists, skins the frame; the queue is then drained. FALSE when the
    // quit message came while draining (it is posted again).
    BOOL ApplyProjectSkin(const CRuntimeApp& app);
    BOOL IsCloseUnderWay() const;
    void RunClosingEvents(CRuntimeDoc& doc);
    void OnCloseTimer();
    LRESULT OnCloseReady(WPARAM, LPARAM);
    void RunPageTimerEvent(UINT nID);
    void RunSizeEvents(UINT nType, int cx, int cy);
    void RunMenuEvents(int nID);
    BOOL RunKeyEvent(UINT nKey);
    BOOL IsPageKeyDown(const MSG& msg) const;
    void ApplyMinimumTrackSize(MINMAXINFO* pInfo);
    void ApplyScriptTrackSizes(const CRuntimeDoc& doc, MINMAXINFO* pInfo);
    void KillPageTimer(UINT nID);
    // The chosen entry as the bar or the last popup shows it.
    const CQZMenuItem* FindMenuItem(int nID);
    // Calls the update hook with the entry; TRUE with its boolean answer.
    BOOL AskMenuHook(lua_State* L, const char* pszHook, const CQZMenuItem& item, BOOL& bAnswer);

    CRuntimeDoc* m_pDocument = nullptr;
    std::unique_ptr<CDebugWndDlg> m_pDebugWnd;
    CWnd m_wndHiddenOwner;
    CQZSysTrayIcon m_trayIcon;
    // The menu bar and the last popup menu whose choice comes as a command:
    // "On Menu" tells the scripts about the chosen entry.
    std::unique_ptr<CQZBuiltMenu> m_pMenuBar;
    std::unique_ptr<CQZBuiltMenu> m_pPopupMenu;
    int m_bShown = 1;  // 0 while hidden into the tray
    std::vector<UINT> m_pageTimers;
    CPalette m_palette;
    int m_nMinTrackWidth = 0;
    int m_nMinTrackHeight = 0;
    CloseState m_closeState = closeNone;
};

// The main frame once it is the application's main window; null before (the
// start-up scripts run before it) and in programs without one.
CMainFrame* GetMainFrame();
