#include "core/frame/CMainFrame.h"

#include "core/app/CRuntimeApp.h"
#include "core/debug/CDebugWndDlg.h"

#include <algorithm>
#include <cstdlib>

IMPLEMENT_DYNCREATE(CMainFrame, CFrameWndEx)

BEGIN_MESSAGE_MAP(CMainFrame, CFrameWndEx)
    ON_WM_CREATE()
END_MESSAGE_MAP()

namespace {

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
    const CRuntimeApp* pApp = GetRuntimeApp();
    if (pApp == nullptr)
        return TRUE;
    m_bMovable = pApp->m_bMovable;
    m_bAlwaysOnTop = pApp->m_bAlwaysOnTop;
    cs.hMenu = nullptr;
    cs.lpszName = pApp->m_strTitle;
    ApplyStyle(*pApp, cs);
    ApplySizeAndPlace(*pApp, cs);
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
    m_pDebugWnd = std::make_unique<CDebugWndDlg>(CWnd::GetDesktopWindow());
    if (m_pDebugWnd->Create(CDebugWndDlg::IDD, CWnd::GetDesktopWindow()))
        m_pDebugWnd->ShowWindow(SW_HIDE);
    else
        AfxMessageBox("Failed to create debug window.");
    return 0;
}

BOOL CMainFrame::HasDebugWindow() const
{
    return m_pDebugWnd != nullptr && ::IsWindow(m_pDebugWnd->m_hWnd);
}

void CMainFrame::ShowDebugWindow(bool bShow)
{
    if (HasDebugWindow())
        m_pDebugWnd->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
}

int CMainFrame::SetDebugLogFile(LPCTSTR pszPath, bool bNewFile)
{
    return m_pDebugWnd != nullptr ? m_pDebugWnd->SetLogFile(pszPath, bNewFile) : 0;
}

void CMainFrame::ClearDebugWindow()
{
    if (HasDebugWindow())
        m_pDebugWnd->Clear();
}

void CMainFrame::DebugPrint(LPCTSTR pszText)
{
    if (m_pDebugWnd != nullptr)
        m_pDebugWnd->AppendText(pszText);
}
