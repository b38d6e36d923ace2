#include "core/frame/CMainFrame.h"

#include "core/app/CRuntimeApp.h"
#include "core/debug/CDebugWndDlg.h"
#include "core/dialog/CPageDialogWndStack.h"
#include "core/frame/ScriptHook.h"
#include "core/frame/SysTrayMenuRes.h"
#include "core/document/CRuntimeDoc.h"
#include "core/records/CQZMenuManager.h"
#include "core/records/CQuorvelaMenuPage.h"
#include "core/script/CLUAEngine.h"
#include "core/paths/ProjectPaths.h"
#include "core/view/CRuntimeView.h"
#include "objects/CQuorvelaBaseObject.h"
#include "platform/afxwin/CClientDC.h"
#include "platform/afxwin/CMenu.h"
#include "platform/skinkit/SkinManager.h"
#include "support/files/PumpWaitingMessages.h"
#include "ui/messages/EngineMessages.h"
#include "support/strings/CQZLuaLocals.h"
#include "ui/image/CShapedWindowRgn.h"

#include <lua.hpp>
#include <shellapi.h>

#include <algorithm>
#include <climits>
#include <cstdlib>

IMPLEMENT_DYNCREATE(CMainFrame, CFrameWndEx)

namespace {

// Command ids up to this one are the project's menu entries.
const UINT kLastMenuCommand = 32000;
const UINT kBuiltInIconID = 128;

}  // namespace

BEGIN_MESSAGE_MAP(CMainFrame, CFrameWndEx)
    ON_WM_CREATE()
    ON_WM_CLOSE()
    ON_WM_TIMER()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_GETMINMAXINFO()
    ON_WM_NCHITTEST()
    ON_WM_SYSCOMMAND()
    ON_WM_MEASUREITEM()
    ON_WM_QUERYNEWPALETTE()
    ON_WM_PALETTECHANGED()
    ON_WM_THEMECHANGED()
    ON_MESSAGE(WM_DWMCOMPOSITIONCHANGED, OnCompositionChanged)
    ON_MESSAGE(WM_DWMCOLORIZATIONCOLORCHANGED, OnColorizationChanged)
    ON_MESSAGE(WM_QZ_STREAMEND, OnStreamEnd)
    ON_MESSAGE(WM_QZ_CLOSEREADY, OnCloseReady)
    ON_COMMAND(ID_TRAY_RESTORE, OnRestoreCommand)
    ON_COMMAND(ID_TRAY_MINIMIZE, OnMinimizeCommand)
    ON_COMMAND(ID_TRAY_EXIT, OnExitCommand)
    ON_UPDATE_COMMAND_UI(ID_TRAY_RESTORE, OnUpdateRestoreCommand)
    ON_UPDATE_COMMAND_UI(ID_TRAY_MINIMIZE, OnUpdateMinimizeCommand)
    ON_UPDATE_COMMAND_UI_RANGE(1, kLastMenuCommand, OnUpdateMenuItem)
END_MESSAGE_MAP()

namespace {

const UINT_PTR kCloseTimerID = 1;
const UINT kCloseTimerInterval = 100;

// Closes the database connections that scripts left open; a global that is
// not such a handle is left alone.
const char kUnloadDatabasesScript[] =
    "if MySQL and type(MySQL) == 'userdata' and MySQL.close and type(MySQL.close) == 'function' then "
    "MySQL:close(); end\r\n"
    "if SQLite3 and type(SQLite3) == 'userdata' and SQLite3.close and type(SQLite3.close) == 'function' then "
    "SQLite3:close(); end\r\n"
    "if Oracle and type(Oracle) == 'userdata' and Oracle.close and type(Oracle.close) == 'function' then "
    "Oracle:close(); end\r\n"
    "if ODBC and type(ODBC) == 'userdata' and ODBC.close and type(ODBC.close) == 'function' then "
    "ODBC:close(); end\r\n"
    "if PostgreSQL and type(PostgreSQL) == 'userdata' and PostgreSQL.close and type(PostgreSQL.close) == "
    "'function' then PostgreSQL:close(); end\r\n";

bool IsKeyDown(int nVirtualKey)
{
    return ::GetKeyState(nVirtualKey) < 0;
}

// The project's icon file beside the executable, else the executable's
// own name with the extension "ico".
CString IconFilePath(const CRuntimeApp& app)
{
    const CString strModule = CRuntimeApp::GetModulePath();
    if (!app.m_bCustomIcon)
        return strModule.Left(std::max(strModule.GetLength() - 3, 0)) + "ico";
    const CString strFolder = strModule.Left(strModule.ReverseFind('\\') + 1);
    return strFolder + app.m_strIconFile.Mid(app.m_strIconFile.ReverseFind('\\') + 1);
}

// A numeric field of the table on top of the stack that fits an int;
// anything else leaves the value.
void ReadTrackField(lua_State* L, const char* pszField, LONG& nValue)
{
    lua_getfield(L, -1, pszField);
    if (lua_type(L, -1) == LUA_TNUMBER) {
        const lua_Number value = lua_tonumber(L, -1);
        if (value >= INT_MIN && value <= INT_MAX)
            nValue = static_cast<LONG>(value);
    }
    lua_pop(L, 1);
}

// Outer size added to the page size by the frame's decorations.
SIZE DecorationSize(const CRuntimeApp& app)
{
    SIZE extra = {0, 0};
    if (app.m_bTitleBar) {
        extra.cx = 4 * ::GetSystemMetrics(SM_CXBORDER);
        extra.cy = ::GetSystemMetrics(SM_CYCAPTION) + 4 * ::GetSystemMetrics(SM_CYBORDER);
    }
    if (app.m_bBorder) {
        extra.cx += 2 * ::GetSystemMetrics(app.m_bResizable ? SM_CXSIZEFRAME : SM_CXDLGFRAME);
        extra.cy += 2 * ::GetSystemMetrics(app.m_bResizable ? SM_CYSIZEFRAME : SM_CYDLGFRAME);
    }
    return extra;
}

void ApplyStyle(const CRuntimeApp& app, CREATESTRUCTA& cs)
{
    cs.style = app.m_bTitleBar ? (WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX) : WS_POPUP;
    cs.dwExStyle = 0;
    if (app.m_bBorder) {
        cs.style |= WS_BORDER;
        if (!app.m_bTitleBar)
            cs.dwExStyle = WS_EX_DLGMODALFRAME;
    }
    if (app.m_bResizable)
        cs.style |= WS_THICKFRAME | WS_MAXIMIZEBOX;
}

void ApplySizeAndPlace(const CRuntimeApp& app, CREATESTRUCTA& cs)
{
    if (app.m_bFullScreen) {
        cs.x = cs.y = 0;
        cs.cx = ::GetSystemMetrics(SM_CXSCREEN);
        cs.cy = ::GetSystemMetrics(SM_CYSCREEN);
        return;
    }
    RECT work = {0, 0, 0, 0};
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    const LONG workWidth = work.right - work.left;
    const LONG workHeight = work.bottom - work.top;
    const SIZE extra = DecorationSize(app);
    cs.cx = static_cast<int>(std::min<LONG>(app.m_nPageWidth + extra.cx, workWidth));
    cs.cy = static_cast<int>(std::min<LONG>(app.m_nPageHeight + extra.cy, workHeight));
    cs.x = static_cast<int>(std::max<LONG>((workWidth - cs.cx) / 2, 0));
    cs.y = static_cast<int>(std::max<LONG>((workHeight - cs.cy) / 2, 0));
}

}  // namespace

BOOL CMainFrame::GetPositionOption(LPCTSTR pszOption, int& nValue)
{
    const CString strArg = CRuntimeApp::GetCommandLineOption(pszOption);
    const int nColon = strArg.ReverseFind(':');
    if (nColon < 0)
        return FALSE;
    nValue = std::atoi(strArg.Mid(nColon + 1));
    return TRUE;
}

BOOL CMainFrame::PreCreateWindow(CREATESTRUCTA& cs)
{
    if (!CFrameWndEx::PreCreateWindow(cs))
        return FALSE;
    const auto* pContext = static_cast<const CCreateContext*>(cs.lpCreateParams);
    m_pDocument = pContext != nullptr ? static_cast<CRuntimeDoc*>(pContext->m_pCurrentDoc) : nullptr;
    const CRuntimeApp* pApp = GetRuntimeApp();
    if (pApp == nullptr)
        return TRUE;
    ChooseWindowIcon(*pApp, cs);
    m_bMovable = pApp->m_bMovable;
    m_bAlwaysOnTop = pApp->m_bAlwaysOnTop;
    cs.hMenu = nullptr;
    cs.lpszName = pApp->m_strTitle;
    ApplyStyle(*pApp, cs);
    ApplySizeAndPlace(*pApp, cs);
    if ((pApp->m_nTaskbarMode == 1 || pApp->m_nTaskbarMode == 2) && !CreateHiddenOwner(cs))
        return FALSE;
    GetPositionOption("/x", cs.x);
    GetPositionOption("/y", cs.y);
    m_nTaskbarMode = pApp->m_nTaskbarMode;
    if (pApp->m_nRunMode == 3) {
        cs.style = WS_POPUP | WS_VISIBLE;
        cs.dwExStyle = 0;
        cs.cx = cs.cy = 0;
        cs.x = ::GetSystemMetrics(SM_CXSCREEN) / 2;
        cs.y = ::GetSystemMetrics(SM_CYSCREEN) / 2;
    }
    return TRUE;
}

CMainFrame* GetMainFrame()
{
    return dynamic_cast<CMainFrame*>(AfxGetMainWnd());
}

CMainFrame::CMainFrame() = default;

CMainFrame::~CMainFrame()
{
    if (HasDebugWindow())
        m_pDebugWnd->DestroyWindow();
}

int CMainFrame::OnCreate(LPCREATESTRUCTA cs)
{
    if (CFrameWndEx::OnCreate(cs) == -1)
        return -1;
    const CRuntimeApp* pApp = GetRuntimeApp();
    if (pApp != nullptr && pApp->m_bSkin && !ApplyProjectSkin(*pApp))
        return -1;
    {
        CClientDC dc(this);
        m_palette.CreateHalftonePalette(&dc);
    }
    // Its window comes with the first show: most runs never show it, and its
    // controls would load the common controls' library at start.
    m_pDebugWnd = std::make_unique<CDebugWndDlg>(CWnd::GetDesktopWindow());
    ApplyProjectWindowOptions();
    return 0;
}

// The non-client area stays the system's: the skin reaches the frame's
// children (their check and radio glyphs) and the menus.
BOOL CMainFrame::ApplyProjectSkin(const CRuntimeApp& app)
{
    const CString strModule = CRuntimeApp::GetModulePath();
    const CString strFile = strModule.Left(strModule.ReverseFind('\\') + 1) + app.m_strSkinFile;
    if (app.m_strSkinFile.IsEmpty() || ::GetFileAttributesA(strFile) == INVALID_FILE_ATTRIBUTES)
        return TRUE;
    const CString strSettings = app.m_strSkinName.IsEmpty() ? CString() : app.m_strSkinName + ".ini";
    skinkit::CSkinManager& skin = skinkit::CSkinManager::Get();
    skin.LoadSkinFile(strFile, strSettings);
    skin.ApplyWindow(m_hWnd);
    // A quit met while the skin settles fails the creation; the quit stays
    // queued for the run loop.
    return PumpWaitingMessages() ? TRUE : FALSE;
}

void CMainFrame::ChooseWindowIcon(const CRuntimeApp& app, CREATESTRUCTA& cs)
{
    m_strIconFile = IconFilePath(app);
    // The path is a full one: without such a file the shell's libraries need
    // not load to say so. ExtractIcon answers 1 for a file that holds no icons.
    const DWORD nAttributes = ::GetFileAttributesA(m_strIconFile);
    const BOOL bFile = nAttributes != INVALID_FILE_ATTRIBUTES && (nAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
    HICON hIcon = bFile ? ::ExtractIconA(AfxGetInstanceHandle(), m_strIconFile, 0) : nullptr;
    if (reinterpret_cast<UINT_PTR>(hIcon) <= 1) {
        m_strIconFile.Empty();
        hIcon = ::LoadIconA(AfxGetInstanceHandle(), MAKEINTRESOURCEA(128));
    }
    cs.lpszClass =
        AfxRegisterWndClass(CS_VREDRAW | CS_HREDRAW, nullptr, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1), hIcon);
}

// An owner that is never shown keeps the frame off the taskbar.
BOOL CMainFrame::CreateHiddenOwner(CREATESTRUCTA& cs)
{
    if (m_wndHiddenOwner.m_hWnd == nullptr &&
        !m_wndHiddenOwner.CreateEx(WS_EX_TOOLWINDOW, AfxRegisterWndClass(0), "", WS_POPUP, CW_USEDEFAULT, CW_USEDEFAULT,
                                   CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr))
        return FALSE;
    cs.hwndParent = m_wndHiddenOwner.m_hWnd;
    return TRUE;
}

void CMainFrame::ApplyProjectWindowOptions()
{
    const CRuntimeApp* pApp = GetRuntimeApp();
    CMenu* pSystemMenu = GetSystemMenu(FALSE);
    if (pSystemMenu != nullptr && !m_bMovable)
        pSystemMenu->DeleteMenu(SC_MOVE, MF_BYCOMMAND);
    if (pSystemMenu != nullptr && pApp != nullptr && !pApp->m_bResizable) {
        for (UINT nCommand : {SC_MAXIMIZE, SC_SIZE, SC_RESTORE})
            pSystemMenu->EnableMenuItem(nCommand, MF_BYCOMMAND | MF_GRAYED);
    }
    if (m_bAlwaysOnTop)
        SetWindowPos(&wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    // Without a title bar the taskbar button still offers a system menu.
    if (pApp != nullptr && !pApp->m_bTitleBar)
        ModifyStyle(0, WS_SYSMENU);
}

BOOL CMainFrame::HasDebugWindow() const
{
    return m_pDebugWnd != nullptr && ::IsWindow(m_pDebugWnd->m_hWnd);
}

void CMainFrame::ShowDebugWindow(bool bShow)
{
    if (bShow && m_pDebugWnd != nullptr && !HasDebugWindow() &&
        !m_pDebugWnd->Create(CDebugWndDlg::IDD, CWnd::GetDesktopWindow()))
        AfxMessageBox("Failed to create debug window.");
    if (HasDebugWindow())
        m_pDebugWnd->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
}

int CMainFrame::SetDebugLogFile(LPCTSTR pszPath, bool bNewFile)
{
    return m_pDebugWnd != nullptr ? m_pDebugWnd->SetLogFile(pszPath, bNewFile) : 0;
}

void CMainFrame::ClearDebugWindow()
{
    if (m_pDebugWnd != nullptr)
        m_pDebugWnd->Clear();
}

void CMainFrame::DebugPrint(LPCTSTR pszText)
{
    if (m_pDebugWnd != nullptr)
        m_pDebugWnd->AppendText(pszText);
}

// Page timers

void CMainFrame::StartPageTimer(UINT nID, UINT nInterval)
{
    StopPageTimer(nID);
    if (SetTimer(nID, nInterval) != 0)
        m_pageTimers.push_back(nID);
}

void CMainFrame::StopPageTimer(UINT nID)
{
    const auto it = std::find(m_pageTimers.begin(), m_pageTimers.end(), nID);
    if (it == m_pageTimers.end())
        return;
    KillPageTimer(nID);
    m_pageTimers.erase(it);
}

void CMainFrame::KillPageTimers()
{
    for (UINT nID : m_pageTimers)
        KillPageTimer(nID);
    m_pageTimers.clear();
}

// A page timer that shares the close timer's id must not take a close
// under way with it: the close would never end.
void CMainFrame::KillPageTimer(UINT nID)
{
    if (nID != kCloseTimerID || m_closeState == closeNone)
        KillTimer(nID);
}

void CMainFrame::OnTimer(UINT_PTR nIDEvent)
{
    // Only while a close is under way is that id the close timer's; before,
    // it may be a page timer of the same number.
    if (nIDEvent == kCloseTimerID && m_closeState >= closeTimerPending) {
        OnCloseTimer();
        return;
    }
    if (std::find(m_pageTimers.begin(), m_pageTimers.end(), nIDEvent) != m_pageTimers.end())
        RunPageTimerEvent(static_cast<UINT>(nIDEvent));
    CFrameWndEx::OnTimer(nIDEvent);
}

void CMainFrame::RunPageTimerEvent(UINT nID)
{
    CQuorvelaMenuPage* pPage = m_pDocument != nullptr ? m_pDocument->GetCurrentPage() : nullptr;
    if (pPage == nullptr)
        return;
    const CQZLuaLocals locals = CQZLuaLocals().AddThis(pPage->m_strName).AddNumber("e_ID", nID);
    m_pDocument->RunPageEvent(*pPage, "On Timer", locals.GetText());
}

// The close sequence

void CMainFrame::OnClose()
{
    // A request that comes while a close runs its scripts or waits (a
    // script that calls Application.Exit from "On Shutdown") must not start
    // another round: the rounds would follow each other for ever.
    if (IsCloseUnderWay())
        return;
    CRuntimeDoc* pDoc = m_pDocument;
    if (pDoc == nullptr) {
        CFrameWndEx::OnClose();
        return;
    }
    // An aborted detection ends the run without asking: the project has not
    // started, and a refusal would leave a window without a page.
    if (!pDoc->GetRunState().m_bDetectionAborted &&
        (!pDoc->CallQueryAllowProjectClose() || pDoc->IsStatusDialogShowing()))
        return;
    // The scripts waiting in DialogEx.Show must end for the window to close.
    EndOpenDialogs();
    m_closeState = closeRunningScripts;
    if (!pDoc->GetRunState().m_bDetectionAborted)
        RunClosingEvents(*pDoc);
    pDoc->RunEventScript(kUnloadDatabasesScript, "Unloading Databases", "");
    pDoc->RemoveProjectFonts();
    if (m_trayIcon.IsInTray()) {
        m_trayIcon.RemoveIcon();
        m_trayIcon.DestroyWindow();
    }
    if (CQuorvelaMenuPage* pPage = pDoc->GetCurrentPage())
        pPage->StopSlideShows();
    // The window closes once the scripts that pump messages meanwhile have
    // ended. With none running there is nothing to wait for: the close goes
    // on as soon as the messages the closing scripts posted are handled.
    pDoc->GetRunState().m_bCloseTimer = 1;
    m_closeState = closeTimerPending;
    if (pDoc->GetScriptEngine().GetScriptNesting() == 0)
        PostMessage(WM_QZ_CLOSEREADY);
    else
        SetTimer(kCloseTimerID, kCloseTimerInterval);
}

LRESULT CMainFrame::OnCloseReady(WPARAM, LPARAM)
{
    if (m_closeState >= closeTimerPending)
        OnCloseTimer();
    return 0;
}

// A page shown while the close waited for a script means the project goes
// on; the next close request starts again from the beginning.
BOOL CMainFrame::IsCloseUnderWay() const
{
    if (m_closeState == closeWaitingForScripts)
        return m_pDocument == nullptr || m_pDocument->GetRunState().m_bCloseTimer;
    return m_closeState != closeNone;
}

void CMainFrame::RunClosingEvents(CRuntimeDoc& doc)
{
    doc.GetRunState().m_bClosing = 1;
    if (CQuorvelaMenuPage* pPage = doc.GetCurrentPage())
        doc.RunPageEvent(*pPage, "On Close", CRuntimeDoc::ThisPrefix(*pPage));
    if (!doc.IsSinglePreview())
        doc.RunEventScript(doc.GetProjectInfo().GetEventScript("On Shutdown"), "Project -> On Shutdown", "");
}

void CMainFrame::OnCloseTimer()
{
    KillTimer(kCloseTimerID);
    if (!IsCloseUnderWay()) {
        m_closeState = closeNone;
        return;
    }
    CRuntimeDoc* pDoc = m_pDocument;
    // Closing under a running script (a message box, a wait that pumps
    // messages) would pull the document from under it: ask again later.
    if (pDoc != nullptr && pDoc->GetScriptEngine().GetScriptNesting() > 0) {
        m_closeState = closeWaitingForScripts;
        pDoc->GetRunState().m_bCloseTimer = 1;
        SetTimer(kCloseTimerID, kCloseTimerInterval);
        return;
    }
    ShowWindow(SW_HIDE);
    // Destroys the frame with the document: nothing of this may be touched
    // afterwards.
    CFrameWndEx::OnClose();
}

void CMainFrame::OnDestroy()
{
    KillPageTimers();
    if (m_pDocument != nullptr)
        m_pDocument->GetPageNavigator().DestroyPageControls();
    CFrameWndEx::OnDestroy();
}

// Keys

BOOL CMainFrame::PreTranslateMessage(MSG* pMsg)
{
    if (IsPageKeyDown(*pMsg) && RunKeyEvent(static_cast<UINT>(pMsg->wParam)))
        return TRUE;
    return CFrameWndEx::PreTranslateMessage(pMsg);
}

BOOL CMainFrame::IsPageKeyDown(const MSG& msg) const
{
    if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN)
        return FALSE;
    if (g_pRuntimeView == nullptr)
        return FALSE;
    return msg.hwnd == g_pRuntimeView->m_hWnd || msg.hwnd == m_hWnd;
}

// FALSE when the page has no "On Key", so the key goes on to the keyboard
// interface.
BOOL CMainFrame::RunKeyEvent(UINT nKey)
{
    CQuorvelaMenuPage* pPage = m_pDocument != nullptr ? m_pDocument->GetCurrentPage() : nullptr;
    if (pPage == nullptr)
        return FALSE;
    if (pPage->GetEventScript("On Key").IsEmpty())
        return FALSE;
    CQZLuaLocals locals;
    locals.AddThis(pPage->m_strName).AddKey(nKey, IsKeyDown(VK_CONTROL), IsKeyDown(VK_MENU), IsKeyDown(VK_SHIFT));
    m_pDocument->RunPageEvent(*pPage, "On Key", locals.GetText());
    return TRUE;
}

// Size

void CMainFrame::OnSize(UINT nType, int cx, int cy)
{
    if (m_nTaskbarMode == 1 && nType == SIZE_MINIMIZED)
        OnMinimizeCommand();
    CFrameWndEx::OnSize(nType, cx, cy);
    if (m_pDocument != nullptr)
        m_pDocument->GetPageNavigator().ResizePageObjects(cx, cy);
    const CRuntimeApp* pApp = GetRuntimeApp();
    if (pApp != nullptr && pApp->m_bResizable && m_pDocument != nullptr)
        RunSizeEvents(nType, cx, cy);
    if (::IsWindow(m_hWnd))
        RedrawWindow(nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_INTERNALPAINT | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_ERASENOW);
}

void CMainFrame::RunSizeEvents(UINT nType, int cx, int cy)
{
    CRect window;
    GetWindowRect(&window);
    CQZLuaLocals locals;
    locals.AddNumber("e_WindowWidth", window.Width()).AddNumber("e_WindowHeight", window.Height());
    locals.AddNumber("e_PageWidth", cx).AddNumber("e_PageHeight", cy).AddNumber("e_Type", nType);
    CRuntimeDoc& doc = *m_pDocument;
    doc.RunEventScript(doc.GetProjectInfo().GetEventScript("On Size"), "Project -> On Size", locals.GetText());
    if (CQuorvelaMenuPage* pPage = doc.GetCurrentPage())
        doc.RunPageEvent(*pPage, "On Size", locals.AddThis(pPage->m_strName).GetText());
}

// Ids above the project's range are the frame's own (the tray's Restore,
// Minimize and Exit), whatever the project's menus hold.
BOOL CMainFrame::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam);
    const bool bFromMenu = lParam == 0 && HIWORD(wParam) == 0;
    if (!bFromMenu || nID < 1 || nID > kLastMenuCommand || m_pDocument == nullptr)
        return CFrameWndEx::OnCommand(wParam, lParam);
    RunMenuEvents(static_cast<int>(nID));
    return TRUE;
}

// An id that no menu holds is told without e_ItemInfo.
void CMainFrame::RunMenuEvents(int nID)
{
    // Built before any script runs: the scripts may replace the menus.
    CQZLuaLocals locals;
    const CQZMenuItem* pItem = FindMenuItem(nID);
    if (pItem != nullptr)
        locals.AddMenuChoice(nID, pItem->m_strText, pItem->m_bChecked, pItem->m_bEnabled, pItem->m_nIconID);
    else
        locals.AddNumber("e_ID", nID);
    CRuntimeDoc& doc = *m_pDocument;
    doc.RunEventScript(doc.GetProjectInfo().GetEventScript("On Menu"), "Project -> On Menu", locals.GetText());
    if (CQuorvelaMenuPage* pPage = doc.GetCurrentPage())
        doc.RunPageEvent(*pPage, "On Menu", locals.AddThis(pPage->m_strName).GetText());
}

void CMainFrame::OnGetMinMaxInfo(MINMAXINFO* pInfo)
{
    CRuntimeDoc* pDoc = m_pDocument;
    if (pDoc == nullptr || !pDoc->GetProjectInfo().m_bResizable) {
        CFrameWndEx::OnGetMinMaxInfo(pInfo);
        return;
    }
    ApplyMinimumTrackSize(pInfo);
    ApplyScriptTrackSizes(*pDoc, pInfo);
}

// The project's minimum page size, never above the page size, as an outer
// window size.
void CMainFrame::ApplyMinimumTrackSize(MINMAXINFO* pInfo)
{
    CQuorvelaProjectInfo& settings = m_pDocument->GetProjectInfo();
    if (m_nMinTrackWidth == 0 && m_nMinTrackHeight == 0) {
        settings.m_nMinWidth = std::min(settings.m_nMinWidth, settings.GetPageWidth());
        settings.m_nMinHeight = std::min(settings.m_nMinHeight, settings.GetPageHeight());
        CRect window, client;
        GetWindowRect(&window);
        GetClientRect(&client);
        m_nMinTrackWidth = settings.m_nMinWidth + window.Width() - client.Width();
        m_nMinTrackHeight = settings.m_nMinHeight + window.Height() - client.Height();
    }
    pInfo->ptMinTrackSize.x = m_nMinTrackWidth;
    pInfo->ptMinTrackSize.y = m_nMinTrackHeight;
}

void CMainFrame::ApplyScriptTrackSizes(const CRuntimeDoc& doc, MINMAXINFO* pInfo)
{
    lua_State* L = doc.GetLuaState();
    if (L == nullptr)
        return;
    if (!PushScriptHook(L, "g_OnGetMinMaxInfo") || !CallScriptHook(L, 0, 1))
        return;
    if (lua_istable(L, -1)) {
        ReadTrackField(L, "MinX", pInfo->ptMinTrackSize.x);
        ReadTrackField(L, "MinY", pInfo->ptMinTrackSize.y);
        ReadTrackField(L, "MaxX", pInfo->ptMaxTrackSize.x);
        ReadTrackField(L, "MaxY", pInfo->ptMaxTrackSize.y);
    }
    lua_pop(L, 1);
}

// The menu bar

int CMainFrame::GetMenuBarHeight() const
{
    CRect window, client;
    GetWindowRect(&window);
    GetClientRect(&client);
    // What the window's styles add without a menu; the rest is the menu bar.
    CRect frame(0, 0, 0, 0);
    ::AdjustWindowRectEx(&frame, GetStyle(), FALSE, GetExStyle());
    return window.Height() - client.Height() - frame.Height();
}

void CMainFrame::AdjustHeightForMenuBar(int nNewHeight, int nOldHeight)
{
    if (nNewHeight == nOldHeight)
        return;
    CRect window;
    GetWindowRect(&window);
    MoveWindow(window.left, window.top, window.Width(), window.Height() + nNewHeight - nOldHeight, TRUE);
}

void CMainFrame::ReplaceMenuBar(std::unique_ptr<CQZBuiltMenu> pMenuBar)
{
    const int nOldHeight = GetMenuBarHeight();
    ::SetMenu(m_hWnd, pMenuBar != nullptr ? pMenuBar->GetSafeHmenu() : nullptr);
    // The old bar goes once the window no longer shows it.
    m_pMenuBar = std::move(pMenuBar);
    ::DrawMenuBar(m_hWnd);
    AdjustHeightForMenuBar(GetMenuBarHeight(), nOldHeight);
}

void CMainFrame::ApplyWindowMask(const CQuorvelaProjectInfo& settings)
{
    if (settings.m_nWindowStyle != CQuorvelaProjectInfo::styleMasked || !::IsWindow(GetSafeHwnd()))
        return;
    const CSize page(settings.GetPageWidth(), settings.GetPageHeight());
    CShapedWindowRgn::ShapeWindow(GetSafeHwnd(), GetSourceFolder() + "\\" + settings.m_strMaskFile,
                                  settings.m_bStretchMask ? &page : nullptr, RGB(0, 0, 0));
}

CQZMenuManager::BuildOptions CMainFrame::GetMenuBuildOptions() const
{
    CQZMenuManager::BuildOptions options;
    options.hOwner = m_hWnd;
    if (m_pDocument == nullptr)
        return options;
    CQZMenuManager& menus = m_pDocument->GetProjectInfo().m_menus;
    menus.LoadIconStripIfNeeded();
    options.bUseIcons = menus.m_bUseIcons;
    options.hIconStrip = menus.GetIconStrip();
    // The visual-style functions are the page objects' host's, for the run.
    CPageObjectHost* pHost = CQuorvelaBaseObject::GetHost();
    options.pTheme = pHost != nullptr ? pHost->GetThemeHelper() : nullptr;
    return options;
}

void CMainFrame::OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT pMeasure)
{
    if (pMeasure == nullptr)
        return;
    CQZMenu* pMenu = pMeasure->CtlType == ODT_MENU ? CQZMenu::FindHolder(pMeasure->itemData) : nullptr;
    if (pMenu != nullptr)
        pMenu->MeasureItem(pMeasure);
    else
        CFrameWndEx::OnMeasureItem(nIDCtl, pMeasure);
}

LRESULT CMainFrame::OnNcHitTest(CPoint point)
{
    const LRESULT nHit = CFrameWndEx::OnNcHitTest(point);
    if (nHit == HTMENU && m_pDocument != nullptr && !m_pDocument->GetRunState().m_bMenuBarActive)
        return HTNOWHERE;
    return nHit;
}

// Palette and theme

BOOL CMainFrame::OnQueryNewPalette()
{
    CClientDC dc(this);
    CPalette* pOldPalette = dc.SelectPalette(&m_palette, FALSE);
    const UINT nChanged = dc.RealizePalette();
    if (pOldPalette != nullptr)
        dc.SelectPalette(pOldPalette, TRUE);
    CView* pView = GetActiveView();
    if (nChanged != 0 && pView != nullptr)
        pView->Invalidate();
    return TRUE;
}

void CMainFrame::OnPaletteChanged(CWnd* pFocusWnd)
{
    CFrameWndEx::OnPaletteChanged(pFocusWnd);
    if (GetActiveDocument() != nullptr)
        OnQueryNewPalette();
}

LRESULT CMainFrame::OnThemeChanged()
{
    // A shaped window takes its shape again after a theme change.
    if (GetActiveView() != nullptr && m_pDocument != nullptr)
        ApplyWindowMask(m_pDocument->GetProjectInfo());
    Invalidate(TRUE);
    UpdateWindow();
    return 0;
}

LRESULT CMainFrame::OnCompositionChanged(WPARAM, LPARAM)
{
    return OnThemeChanged();
}

LRESULT CMainFrame::OnColorizationChanged(WPARAM, LPARAM)
{
    OnThemeChanged();
    PostMessage(WM_THEMECHANGED);
    return 1;
}

LRESULT CMainFrame::OnStreamEnd(WPARAM wParam, LPARAM)
{
    if (m_pDocument == nullptr)
        return 0;
    const int nChannel = static_cast<int>(wParam);
    m_pDocument->GetSoundManager().NotifyAudioState(nChannel, "Finish");
    if (nChannel == CQZSoundManager::kMusicChannel)
        m_pDocument->GetProjectInfo().m_music.PlayNextTrack(m_pDocument->GetSoundManager(), FALSE);
    return 0;
}

// The tray icon

BOOL CMainFrame::OnCreateClient(LPCREATESTRUCTA cs, CCreateContext* pContext)
{
    if (m_nTaskbarMode == 1) {
        if (!m_trayIcon.Create(cs->lpszName, this, kBuiltInIconID, IDR_SYSTRAY_MENU, ID_TRAY_RESTORE, FALSE))
            return FALSE;
        if (!m_strIconFile.IsEmpty())
            m_trayIcon.SetIconFile(m_strIconFile, 0);
    }
    return CFrameWndEx::OnCreateClient(cs, pContext);
}

CQZSysTrayIcon* CMainFrame::GetTrayIcon()
{
    return m_nTaskbarMode == 1 && m_trayIcon.IsInTray() ? &m_trayIcon : nullptr;
}

void CMainFrame::Restore()
{
    SendMessage(WM_COMMAND, ID_TRAY_RESTORE);
}

void CMainFrame::Minimize()
{
    SendMessage(WM_COMMAND, ID_TRAY_MINIMIZE);
}

void CMainFrame::OnSysCommand(UINT nID, LPARAM lParam)
{
    if (m_nTaskbarMode == 1 && (nID & 0xFFF0) == SC_MINIMIZE) {
        OnMinimizeCommand();
        return;
    }
    CFrameWndEx::OnSysCommand(nID, lParam);
}

// Showing and activating the window let through messages that other
// programs send meanwhile, a minimise among them: the new state holds before.
void CMainFrame::OnRestoreCommand()
{
    if (m_bShown)
        return;
    m_bShown = 1;
    m_trayIcon.RestoreFromTray(this);
}

void CMainFrame::OnMinimizeCommand()
{
    if (!m_bShown)
        return;
    m_bShown = 0;
    m_trayIcon.HideIntoTray(this);
}

void CMainFrame::OnExitCommand()
{
    PostMessage(WM_CLOSE);
}

void CMainFrame::OnUpdateRestoreCommand(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!m_bShown);
}

void CMainFrame::OnUpdateMinimizeCommand(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_bShown);
}

// Menu entry updates

const CQZMenuItem* CMainFrame::FindMenuItem(int nID)
{
    const CQZMenuItem* pItem = m_pMenuBar != nullptr ? m_pMenuBar->FindShownItem(nID) : nullptr;
    if (pItem == nullptr && m_pPopupMenu != nullptr)
        pItem = m_pPopupMenu->FindShownItem(nID);
    return pItem;
}

void CMainFrame::OnUpdateMenuItem(CCmdUI* pCmdUI)
{
    if (pCmdUI->m_pMenu == nullptr)
        return;
    const UINT nState = pCmdUI->m_pMenu->GetMenuState(pCmdUI->m_nIndex, MF_BYPOSITION);
    BOOL bEnabled = (nState & (MF_GRAYED | MF_DISABLED)) == 0;
    const CQZMenuItem* pItem = FindMenuItem(static_cast<int>(pCmdUI->m_nID));
    lua_State* L = m_pDocument != nullptr ? m_pDocument->GetLuaState() : nullptr;
    if (pItem != nullptr && L != nullptr) {
        // The entry as the menu shows it now: an earlier update may have
        // changed it.
        CQZMenuItem shown;
        shown.m_strText = pItem->m_strText;
        shown.m_nIconID = pItem->m_nIconID;
        shown.m_nID = pItem->m_nID;
        shown.m_bEnabled = bEnabled;
        shown.m_bChecked = (nState & MF_CHECKED) != 0;
        BOOL bChecked = FALSE;
        AskMenuHook(L, "g_OnUpdateMenuEnabled", shown, bEnabled);
        if (AskMenuHook(L, "g_OnUpdateMenuCheck", shown, bChecked))
            pCmdUI->SetCheck(bChecked ? 1 : 0);
    }
    pCmdUI->Enable(bEnabled);
}

BOOL CMainFrame::AskMenuHook(lua_State* L, const char* pszHook, const CQZMenuItem& item, BOOL& bAnswer)
{
    if (!PushScriptHook(L, pszHook))
        return FALSE;
    lua_pushnumber(L, item.m_nID);
    lua_createtable(L, 0, 5);
    lua_pushstring(L, item.m_strText);
    lua_setfield(L, -2, "Text");
    lua_pushnumber(L, item.m_nID);
    lua_setfield(L, -2, "ID");
    lua_pushnumber(L, item.m_nIconID);
    lua_setfield(L, -2, "IconID");
    lua_pushboolean(L, item.m_bEnabled);
    lua_setfield(L, -2, "Enabled");
    lua_pushboolean(L, item.m_bChecked);
    lua_setfield(L, -2, "Checked");
    if (!CallScriptHook(L, 2, 1))
        return FALSE;
    const BOOL bBoolean = lua_isboolean(L, -1);
    if (bBoolean)
        bAnswer = lua_toboolean(L, -1);
    lua_pop(L, 1);
    return bBoolean;
}
