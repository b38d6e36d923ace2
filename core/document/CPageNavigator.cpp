/*
 * Carries out the page change and keeps the history of page names. JumpToPage closes the old page,
 * releases its objects' windows, sizes the new page, plays the transition, checks the data file
 * and shows the page. The events run scripts in the middle of this, and a script may jump again,
 * so ShowPage compares the current page afterwards. The history works apart from the change:
 * RecordJump or RecordMove notes the page being left while it is still current, and CancelMove or
 * FinishMove corrects that entry.
 */
#include "core/document/CPageNavigator.h"

#include "core/document/CRunState.h"
#include "core/frame/CMainFrame.h"
#include "core/records/CProjectStream.h"
#include "core/records/CQZMenuManager.h"
#include "objects/CQuorvelaBaseObject.h"
#include "objects/CQuorvelaPluginObject.h"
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
    CQuorvelaMenuPage* pNewPage = m_project.GetPage(nIndex);
    if (pNewPage == nullptr)
        return;
    CWnd* pMainWnd = AfxGetMainWnd();
    if (pMainWnd != nullptr)
        ShowProjectTitle(*pMainWnd);
    // Title and menu bar come before the same-page test, so they are brought up to date even when
    // the page itself is not shown again.
    ApplyProjectMenuBar();
    if (!bForce && m_pCurrentPage != nullptr && nIndex == m_nCurrentIndex)
        return;

    m_state.m_bCloseTimer = 0;
    if (pMainWnd != nullptr)
        pMainWnd->EnableWindow(TRUE);
    CString strTransition;
    CString strTransitionSettings;
    // The transition strings are read after OnPageClosing, so they hold whatever that event leaves
    // in the page.
    if (m_pCurrentPage != nullptr) {
        m_events.OnPageClosing(*m_pCurrentPage);
        // The page that is left names the transition into the next.
        strTransition = m_pCurrentPage->m_strTransitionName;
        strTransitionSettings = m_pCurrentPage->m_strTransitionSettings;
        LeaveCurrentPage();
    }
    // ResizePageObjects reaches the current page only, so a page that was not shown has missed
    // size changes of the window. It takes the present size here, before the transition draws it.
    if (m_pSurface != nullptr) {
        const SIZE area = m_pSurface->GetPageAreaSize();
        ResizeObjects(*pNewPage, area.cx, area.cy);
        if (!strTransition.IsEmpty())
            m_pSurface->PlayTransition(nIndex, strTransition, strTransitionSettings);
    }
    ::SetCursor(::LoadCursorA(nullptr, IDC_ARROW));
    if (!WaitForDataFile()) {
        // The run closes; the page that was left has closed already.
        m_pCurrentPage = nullptr;
    } else if (!ShowPage(pNewPage, nIndex)) {
        // The jump made during the preload has run its own page change to the end,
        // FinishPageChange included; going on would finish it a second time.
        return;
    }
    if (m_pSurface != nullptr)
        m_pSurface->FinishPageChange();
}

// The same text again would only redraw the caption, a millisecond of each
// page change.
void CPageNavigator::ShowProjectTitle(CWnd& mainWnd) const
{
    CString strShown;
    mainWnd.GetWindowText(strShown);
    if (strShown != m_project.m_settings.m_strTitle)
        mainWnd.SetWindowText(m_project.m_settings.m_strTitle);
}

// The applied flag is set only after the bar is in place, so a missing frame or a failed build is
// tried again at the next jump. The bar is built from a copy of the items, and its ownership
// passes to the frame.
void CPageNavigator::ApplyProjectMenuBar()
{
    CQZMenuManager& menus = m_project.m_settings.m_menus;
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

// The page becomes current before its preload runs, so scripts already find it there, and a
// changed pointer afterwards shows that one of them jumped elsewhere.
BOOL CPageNavigator::ShowPage(CQuorvelaMenuPage* pPage, int nIndex)
{
    SetCurrentPage(pPage, nIndex);
    // The page's plug-ins register their script functions before its
    // scripts run.
    CQuorvelaPluginObject::CallPluginsOnClose(pPage->m_objects);
    m_events.OnPagePreload(*pPage, nIndex);
    // A jump from "On Preload" has shown its own page meanwhile.
    if (m_pCurrentPage != pPage)
        return FALSE;
    for (POSITION pos = pPage->m_objects.GetHeadPosition(); pos != nullptr;)
        static_cast<CQuorvelaBaseObject*>(pPage->m_objects.GetNext(pos))->ResetVisualState();
    if (m_pSurface != nullptr)
        m_pSurface->ShowNewPage(*pPage);
    return TRUE;
}

// The focus moves to the main window first, while the control that loses it still exists. The
// destroying flag must enclose the whole release and be 0 again before OnPageLeft. The current
// page pointer stays on the old page; the caller replaces it.
void CPageNavigator::LeaveCurrentPage()
{
    CQuorvelaMenuPage* pOldPage = m_pCurrentPage;
    CWnd* pMainWnd = AfxGetMainWnd();
    if (pMainWnd != nullptr)
        pMainWnd->SetFocus();
    pOldPage->StopSlideShows();
    // Nothing of the old page stays pressed or holds the mouse.
    if (m_pSurface != nullptr)
        m_pSurface->ForgetPageObjects();
    m_state.m_bDestroyingObjects = 1;
    ReleasePageObjects(*pOldPage);
    if (pMainWnd != nullptr)
        pMainWnd->Invalidate(TRUE);
    m_state.m_bDestroyingObjects = 0;
    m_events.OnPageLeft();
    if (CMainFrame* pFrame = GetMainFrame())
        pFrame->KillPageTimers();
}

// Only windows go; the objects stay in the page's list for its next showing. Child controls are
// hidden without a redraw before DestroyControl, which is also called for objects that have no
// window.
void CPageNavigator::ReleasePageObjects(CQuorvelaMenuPage& page)
{
    const BOOL bWindowedOnly = m_project.m_settings.m_nObjectReleaseMode == 1;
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

// Unlike ReleasePageObjects, this disregards the release mode and hides nothing beforehand.
void CPageNavigator::DestroyPageControls()
{
    if (m_pCurrentPage == nullptr)
        return;
    for (POSITION pos = m_pCurrentPage->m_objects.GetHeadPosition(); pos != nullptr;)
        static_cast<CQuorvelaBaseObject*>(m_pCurrentPage->m_objects.GetNext(pos))->DestroyControl();
}

void CPageNavigator::ResizeObjects(CQuorvelaMenuPage& page, int nWidth, int nHeight)
{
    if (m_project.m_settings.m_nWindowStyle == CQuorvelaProjectInfo::styleFullScreen)
        return;
    for (POSITION pos = page.m_objects.GetHeadPosition(); pos != nullptr;)
        static_cast<CQuorvelaBaseObject*>(page.m_objects.GetNext(pos))->OnParentResize(nWidth, nHeight);
}

void CPageNavigator::ResizePageObjects(int nWidth, int nHeight)
{
    if (m_pCurrentPage != nullptr)
        ResizeObjects(*m_pCurrentPage, nWidth, nHeight);
}

// Asks nothing while the file is there, and tests again after each Retry. On Cancel, WM_CLOSE is
// posted rather than sent, so the window closes only after the page change has returned to the
// message loop.
BOOL CPageNavigator::WaitForDataFile()
{
    while (!m_state.IsDataFileAccessible()) {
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

// The history

void CPageNavigator::ClearHistory()
{
    m_backHistory.RemoveAll();
    m_forwardHistory.RemoveAll();
}

// Both lists are emptied before the copy, so the arguments must be other lists than the
// navigator's own.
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

// With B shown and A on the back list, moveBack puts B on the forward list, takes A off the back
// list and returns TRUE with A. For moves other than back and forward FALSE is the normal answer,
// and the caller finds the target itself.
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

// Removes the newest entry, so it is right only directly after RecordMove with the same move.
void CPageNavigator::CancelMove(int nMove)
{
    if (m_pCurrentPage == nullptr)
        return;
    CStringList& history = RecordedList(nMove);
    if (!history.IsEmpty())
        history.RemoveTail();
}

// Must run before the page change, since afterwards the current page is the target and the names
// would match. Example: moveLast while C, the last page, is shown adds C to the back list, and
// this takes it off again.
void CPageNavigator::FinishMove(int nMove, const CString& strTargetName)
{
    if (m_pCurrentPage != nullptr && !IsBackOrForward(nMove) && m_pCurrentPage->m_strName.Compare(strTargetName) == 0)
        CancelMove(nMove);
}

CStringList& CPageNavigator::RecordedList(int nMove)
{
    return nMove == moveBack ? m_forwardHistory : m_backHistory;
}
