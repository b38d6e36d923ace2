#include "core/document/CPageNavigator.h"

#include "core/app/CRuntimeApp.h"
#include "core/document/CRuntimeDoc.h"
#include "core/frame/CMainFrame.h"
#include "core/records/CQZMenuManager.h"
#include "core/script/CLUAEngine.h"
#include "core/view/CRuntimeView.h"
#include "ui/messages/EngineMessages.h"
#include "objects/CQuorvelaBaseObject.h"
#include "objects/CQuorvelaPluginObject.h"
#include "ui/image/CISImageEx.h"
#include "platform/afxwin/AfxWin.h"

namespace {

// Takes the last name off a history list; FALSE when the list is empty.
BOOL TakeLastName(CStringList& history, CString& strName)
{
    if (history.IsEmpty())
        return FALSE;
    strName = history.RemoveTail();
    return TRUE;
}

BOOL IsBackOrForward(int nMove)
{
    return nMove == CPageNavigator::moveBack || nMove == CPageNavigator::moveForward;
}

}  // namespace

void CPageNavigator::SetCurrentPage(CQuorvelaMenuPage* pPage, int nIndex)
{
    m_pCurrentPage = pPage;
    m_nCurrentIndex = nIndex;
}

void CPageNavigator::JumpToPage(int nIndex, BOOL bForce)
{
    // A failed lookup (-1) or a stale request must not leave the run
    // without a page: nothing changes.
    CQuorvelaMenuPage* pNewPage = m_doc.GetPage(nIndex);
    if (pNewPage == nullptr)
        return;
    CWnd* pMainWnd = AfxGetMainWnd();
    if (pMainWnd != nullptr)
        pMainWnd->SetWindowText(m_doc.GetProjectInfo().m_strTitle);
    ApplyProjectMenuBar();
    if (!bForce && m_pCurrentPage != nullptr && nIndex == m_nCurrentIndex)
        return;

    m_doc.m_bCloseTimer = 0;
    if (pMainWnd != nullptr)
        pMainWnd->EnableWindow(TRUE);
    const CQZTransitionDLLInfo* pTransition = nullptr;
    CString strTransitionSettings;
    if (m_pCurrentPage != nullptr) {
        m_doc.RunPageEvent(*m_pCurrentPage, "On Close", CRuntimeDoc::ThisPrefix(*m_pCurrentPage));
        // The page that is left names the transition into the next.
        pTransition = m_doc.GetTransitionManager().FindByName(m_pCurrentPage->m_strTransitionName);
        strTransitionSettings = m_pCurrentPage->m_strTransitionSettings;
        LeaveCurrentPage();
    }
    const BOOL bView = g_pRuntimeView != nullptr && ::IsWindow(g_pRuntimeView->m_hWnd);
    if (bView) {
        CRect client;
        g_pRuntimeView->GetClientRect(&client);
        ResizeObjects(*pNewPage, client.Width(), client.Height());
    }
    if (pTransition != nullptr && bView)
        PlayTransition(nIndex, pTransition->m_strPath, strTransitionSettings);
    ::SetCursor(::LoadCursorA(nullptr, IDC_ARROW));
    if (!WaitForDataFile()) {
        // The run closes; the page that was left has closed already.
        m_pCurrentPage = nullptr;
    } else if (!ShowPage(pNewPage, nIndex)) {
        return;
    }
    if (g_pRuntimeView == nullptr || !::IsWindow(g_pRuntimeView->m_hWnd))
        return;
    if (!g_pRuntimeView->IsFirstPaintPending())
        RefreshPageToolTips();
    SendMouseMoveToView();
    g_pRuntimeView->UpdateWindow();
}

void CPageNavigator::ApplyProjectMenuBar()
{
    CQZMenuManager& menus = m_doc.GetProjectInfo().m_menus;
    CMainFrame* pFrame = GetMainFrame();
    if (menus.m_bApplied || !menus.m_bShowMenuBar || pFrame == nullptr || !::IsWindow(pFrame->GetSafeHwnd()))
        return;
    auto pMenuBar = std::make_unique<CQZBuiltMenu>();
    CQZMenuManager::CopyItems(menus.m_items, pMenuBar->m_items);
    if (!pMenuBar->Build(FALSE, pFrame->GetMenuBuildOptions()))
        return;
    pFrame->ReplaceMenuBar(std::move(pMenuBar));
    menus.m_bApplied = TRUE;
}

BOOL CPageNavigator::ShowPage(CQuorvelaMenuPage* pPage, int nIndex)
{
    SetCurrentPage(pPage, nIndex);
    SetPageGlobals(nIndex);
    // The page's plug-ins register their script functions before its
    // scripts run.
    CQuorvelaPluginObject::CallPluginsOnClose(pPage->m_objects);
    m_doc.RunPageEvent(*pPage, "On Preload", CRuntimeDoc::ThisPrefix(*pPage));
    // A jump from "On Preload" has shown its own page meanwhile.
    if (m_pCurrentPage != pPage)
        return FALSE;
    for (POSITION pos = pPage->m_objects.GetHeadPosition(); pos != nullptr;)
        static_cast<CQuorvelaBaseObject*>(pPage->m_objects.GetNext(pos))->ResetVisualState();
    if (g_pRuntimeView == nullptr)
        return TRUE;
    // The first paint asks for "On Show" itself, also when it happens now.
    const BOOL bFirstPaint = g_pRuntimeView->IsFirstPaintPending();
    if (bFirstPaint)
        pPage->ApplyPageOffset(g_pRuntimeView->GetPageLeft(), g_pRuntimeView->GetPageTop());
    g_pRuntimeView->PaintNewPage();
    if (!bFirstPaint)
        g_pRuntimeView->PostMessage(WM_QZ_PAGESHOWN, reinterpret_cast<WPARAM>(pPage));
    return TRUE;
}

void CPageNavigator::PlayTransition(int nIndex, const CString& strPath, const CString& strSettings)
{
    CISImageEx newPage;
    g_pRuntimeView->RenderPageToImage(&newPage, nIndex);
    if (newPage.GetPixelBuffer() != nullptr)
        g_pRuntimeView->DoPageTransition(nullptr, &newPage, strPath, strSettings);
}

void CPageNavigator::LeaveCurrentPage()
{
    CQuorvelaMenuPage* pOldPage = m_pCurrentPage;
    CWnd* pMainWnd = AfxGetMainWnd();
    if (pMainWnd != nullptr)
        pMainWnd->SetFocus();
    pOldPage->StopSlideShows();
    // Nothing of the old page stays pressed or holds the mouse.
    if (g_pRuntimeView != nullptr)
        g_pRuntimeView->ForgetPageObjects();
    m_doc.m_bDestroyingObjects = 1;
    ReleasePageObjects(*pOldPage);
    if (pMainWnd != nullptr)
        pMainWnd->Invalidate(TRUE);
    m_doc.m_bDestroyingObjects = 0;
    m_doc.GetControlIdPools().FreePageIds();
    if (CMainFrame* pFrame = GetMainFrame())
        pFrame->KillPageTimers();
}

void CPageNavigator::ReleasePageObjects(CQuorvelaMenuPage& page)
{
    const BOOL bWindowedOnly = m_doc.GetProjectInfo().m_nObjectReleaseMode == 1;
    for (POSITION pos = page.m_objects.GetHeadPosition(); pos != nullptr;) {
        auto* pObject = static_cast<CQuorvelaBaseObject*>(page.m_objects.GetNext(pos));
        if (bWindowedOnly &&
            !CQuorvelaBaseObject::HasTrait(pObject->m_nType, CQuorvelaBaseObject::traitReleasedAsWindowed))
            continue;
        // A child hidden the ordinary way makes the view erase its place at
        // once, one erase per control; the view is invalidated and painted
        // whole for the next page anyway. A pop-up (full-screen video) lies
        // over other windows, which must repaint where it was.
        CWnd* pControl = pObject->GetControlWnd(TRUE);
        if (pControl != nullptr && (pControl->GetStyle() & WS_CHILD) != 0)
            pControl->SetWindowPos(nullptr, 0, 0, 0, 0,
                                   SWP_HIDEWINDOW | SWP_NOREDRAW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER |
                                       SWP_NOACTIVATE);
        pObject->DestroyControl();
    }
}

void CPageNavigator::DestroyPageControls()
{
    if (m_pCurrentPage == nullptr)
        return;
    for (POSITION pos = m_pCurrentPage->m_objects.GetHeadPosition(); pos != nullptr;)
        static_cast<CQuorvelaBaseObject*>(m_pCurrentPage->m_objects.GetNext(pos))->DestroyControl();
}

void CPageNavigator::ResizeObjects(CQuorvelaMenuPage& page, int nWidth, int nHeight)
{
    if (m_doc.GetProjectInfo().m_nWindowStyle == CQuorvelaProjectInfo::styleFullScreen)
        return;
    for (POSITION pos = page.m_objects.GetHeadPosition(); pos != nullptr;)
        static_cast<CQuorvelaBaseObject*>(page.m_objects.GetNext(pos))->OnParentResize(nWidth, nHeight);
}

void CPageNavigator::ResizePageObjects(int nWidth, int nHeight)
{
    if (m_pCurrentPage != nullptr)
        ResizeObjects(*m_pCurrentPage, nWidth, nHeight);
}

BOOL CPageNavigator::WaitForDataFile()
{
    while (!IsDataFileAccessible()) {
        CWnd* pMainWnd = AfxGetMainWnd();
        const int nAnswer =
            ::MessageBoxA(pMainWnd != nullptr ? pMainWnd->m_hWnd : nullptr, "Please put the CD-ROM back in the drive.",
                          "Insert Media", MB_RETRYCANCEL | MB_ICONEXCLAMATION);
        if (nAnswer != IDRETRY) {
            if (pMainWnd != nullptr)
                pMainWnd->PostMessage(WM_CLOSE);
            return FALSE;
        }
    }
    return TRUE;
}

void CPageNavigator::SetPageGlobals(int nIndex)
{
    const CQuorvelaMenuPage* pPrevious = m_doc.GetPage(nIndex - 1);
    const CQuorvelaMenuPage* pNext = m_doc.GetPage(nIndex + 1);
    const CQuorvelaMenuPage* pCurrent = m_doc.GetPage(nIndex);
    CLUAEngine& engine = m_doc.GetScriptEngine();
    engine.SetGlobalString("_PagePrevious", pPrevious != nullptr ? pPrevious->m_strName : CString());
    engine.SetGlobalString("_PageNext", pNext != nullptr ? pNext->m_strName : CString());
    engine.SetGlobalString("_PageCurrent", pCurrent != nullptr ? pCurrent->m_strName : CString());
}

void CPageNavigator::RefreshPageToolTips()
{
    if (m_pCurrentPage == nullptr || g_pRuntimeView == nullptr)
        return;
    CMFCToolTipCtrl& toolTip = g_pRuntimeView->GetToolTip();
    if (!toolTip.TakesTools())
        return;
    CRuntimeApp* pApp = GetRuntimeApp();
    if (pApp == nullptr)
        return;
    // The tools of the controls that went with the last page, too.
    toolTip.DelAllTools();
    pApp->m_nNextToolId = 1;
    for (POSITION pos = m_pCurrentPage->m_objects.GetHeadPosition(); pos != nullptr;) {
        auto* pObject = static_cast<CQuorvelaBaseObject*>(m_pCurrentPage->m_objects.GetNext(pos));
        pObject->m_nTooltipId = -1;
        if (!CQuorvelaPluginObject::TakesPartInToolTips(*pObject))
            continue;
        const int nId = pApp->m_nNextToolId++;
        CWnd* pControl = pObject->GetControlWnd(TRUE);
        if (pControl != nullptr)
            toolTip.AddTool(pControl, LPSTR_TEXTCALLBACKA);
        else
            toolTip.AddTool(g_pRuntimeView, LPSTR_TEXTCALLBACKA, &pObject->m_rcRect, static_cast<UINT_PTR>(nId));
        pObject->m_nTooltipId = nId;
    }
    toolTip.Activate(TRUE);
}

// The history

void CPageNavigator::ClearHistory()
{
    m_backHistory.RemoveAll();
    m_forwardHistory.RemoveAll();
}

void CPageNavigator::SetHistory(const CStringList& back, const CStringList& forward)
{
    ClearHistory();
    m_backHistory.AddTail(&back);
    m_forwardHistory.AddTail(&forward);
}

void CPageNavigator::RecordJump(const CString& strTargetName)
{
    if (m_pCurrentPage == nullptr || m_pCurrentPage->m_strName.Compare(strTargetName) == 0)
        return;
    m_backHistory.AddTail(m_pCurrentPage->m_strName);
    m_forwardHistory.RemoveAll();
}

BOOL CPageNavigator::RecordMove(int nMove, CString& strTargetName)
{
    if (m_pCurrentPage == nullptr)
        return FALSE;
    RecordedList(nMove).AddTail(m_pCurrentPage->m_strName);
    if (nMove == moveBack)
        return TakeLastName(m_backHistory, strTargetName);
    if (nMove == moveForward)
        return TakeLastName(m_forwardHistory, strTargetName);
    m_forwardHistory.RemoveAll();
    return FALSE;
}

void CPageNavigator::CancelMove(int nMove)
{
    if (m_pCurrentPage == nullptr)
        return;
    CStringList& history = RecordedList(nMove);
    if (!history.IsEmpty())
        history.RemoveTail();
}

void CPageNavigator::FinishMove(int nMove, const CString& strTargetName)
{
    if (m_pCurrentPage != nullptr && !IsBackOrForward(nMove) && m_pCurrentPage->m_strName.Compare(strTargetName) == 0)
        CancelMove(nMove);
}

CStringList& CPageNavigator::RecordedList(int nMove)
{
    return nMove == moveBack ? m_forwardHistory : m_backHistory;
}
