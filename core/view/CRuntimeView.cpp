/*
 * Shows the project's current page in the view window and turns window messages into object
 * actions and page scripts. OnInitialUpdate prepares the run and asks the page navigator for the
 * start page. The navigator holds the view as its surface from OnCreate to OnDestroy. The first
 * OnDraw lays the page out and posts WM_QZ_PAGESHOWN, whose handler runs "On Show" once painting
 * is over. Mouse moves and left button releases go to a captured scroll bar first, then to a
 * window drag, then to the objects and the page's script. Scripts and message pumps can change the
 * page or end the run, so handlers ask for the current page again after them.
 */
#include "core/view/CRuntimeView.h"

#include "core/app/CRuntimeApp.h"
#include "core/detection/CMissingControlsDlg.h"
#include "core/dialog/CPageDialog.h"
#include "core/document/CRuntimeDoc.h"
#include "core/frame/CMainFrame.h"
#include "core/script/CLUAEngine.h"
#include "core/view/PageObjectDrawing.h"
#include "core/view/ProjectIntro.h"
#include "objects/CCustomSiteManager.h"
#include "objects/CIntroVideoWnd.h"
#include "objects/CQVSWebCustomControlSite.h"
#include "objects/CQuorvelaBaseObject.h"
#include "objects/CQuorvelaPluginObject.h"
#include "objects/CQuorvelaQuickTimeObject.h"
#include "objects/CQuorvelaSlideShowObject.h"
#include "objects/CQuorvelaWebObject.h"
#include "platform/afxwin/CClientDC.h"
#include "platform/afxwin/CDC.h"
#include "platform/imgkit/KitGdi.h"
#include "support/files/PumpWaitingMessages.h"
#include "support/strings/CQZLuaLocals.h"
#include "ui/image/CDIBSMemDC.h"
#include "ui/image/CISImageEx.h"
#include "ui/messages/EngineMessages.h"

#include <windowsx.h>

#include <algorithm>
#include <cstring>

IMPLEMENT_DYNCREATE(CRuntimeView, CView)

BEGIN_MESSAGE_MAP(CRuntimeView, CView)
    ON_WM_LBUTTONDOWN()
    ON_WM_QUERYENDSESSION()
    ON_WM_ERASEBKGND()
    ON_WM_MOUSEMOVE()
    ON_MESSAGE(WM_QZ_NOTHING, OnNothing)
    ON_WM_PARENTNOTIFY()
    ON_WM_DESTROY()
    ON_WM_SYSKEYDOWN()
    ON_WM_CONTEXTMENU()
    ON_COMMAND(32774, OnCloseCommand)
    ON_WM_LBUTTONUP()
    ON_WM_CREATE()
    ON_WM_KEYDOWN()
    ON_WM_TIMER()
    ON_WM_MOUSEWHEEL()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ON_MESSAGE(WM_QZ_PAGESHOWN, OnPageShown)
    ON_MESSAGE(WM_QZ_AUDIOSTATE, OnAudioState)
    ON_MESSAGE(WM_QZ_JUMPTOPAGE, OnJumpToPage)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFFFFFF, OnToolTipText)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFFFFFF, OnToolTipText)
    ON_MESSAGE(WM_QZ_SLIDESHOW, OnSlideShowNotify)
    ON_REGISTERED_MESSAGE(g_nCustomControlSiteMsg, OnCustomControlSite)
    ON_PAGE_OBJECT_MESSAGES(m_objectInput)
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CRuntimeView, CView)
    ON_PAGE_PLAYER_EVENTS(CRuntimeView)
END_EVENTSINK_MAP()

CRuntimeView* g_pRuntimeView = nullptr;

namespace {

const UINT kIconResource = 128;

// A plug-in object whose instance exists and has no window of its own.
bool IsWindowlessPlugin(const CQuorvelaBaseObject& object)
{
    // The type test has to come first: the cast holds only for a plug-in, and the && keeps other
    // objects from reaching it.
    return object.m_nType == CQuorvelaBaseObject::typePlugin &&
           static_cast<const CQuorvelaPluginObject&>(object).DrawsWithoutWindow();
}

// The halves of an int rounded toward zero; never negative.
int CentredOffset(int nOuter, int nInner)
{
    // An outer size of 1024 and an inner one of 800 give 112. The other way round the result is
    // -112, raised to 0, so a page larger than the screen starts at its corner and not outside it.
    const int nOffset = (nOuter - nInner) / 2;
    return nOffset < 0 ? 0 : nOffset;
}

// The program's cursor resources of the codes 1, 2, 4 and 6-12, and the
// system's of 0, 3, 5 and 13.
struct ObjectCursor
{
    int nCode;
    // Read only when pszSystem is null; the rows for system cursors leave it 0.
    UINT nResource;
    LPCSTR pszSystem;
};
const ObjectCursor kObjectCursors[] = {
    {0, 0, IDC_ARROW},  {1, 150, nullptr},  {2, 163, nullptr},  {3, 0, IDC_CROSS},    {4, 151, nullptr},
    {5, 0, IDC_HAND},   {6, 162, nullptr},  {7, 148, nullptr},  {8, 159, nullptr},    {9, 156, nullptr},
    {10, 164, nullptr}, {11, 166, nullptr}, {12, 165, nullptr}, {13, 0, IDC_UPARROW},
};

// Set while SendMouseMoveToView is inside its SendMessage. A nested call then returns at once, so
// a hover or script that leads back there cannot recurse without end.
BOOL s_bSendingMouseMove = FALSE;

}  // namespace

// Looks the code up in kObjectCursors; a code that is not in the table leaves the cursor as it is.
void SetObjectCursor(int nCode)
{
    for (const ObjectCursor& cursor : kObjectCursors) {
        if (cursor.nCode != nCode)
            continue;
        // System cursors load with a null instance, the program's own from its resources.
        HCURSOR hCursor = cursor.pszSystem != nullptr
                              ? ::LoadCursorA(nullptr, cursor.pszSystem)
                              : ::LoadCursorA(AfxGetInstanceHandle(), MAKEINTRESOURCEA(cursor.nResource));
        // A null handle would make SetCursor hide the cursor, so a failed load keeps the present
        // one.
        if (hCursor != nullptr)
            ::SetCursor(hCursor);
        return;
    }
}

// Replays the mouse's real position as a move, so that hover state and cursor fit what now lies
// under a mouse that has not moved. Does nothing without a live view window.
void SendMouseMoveToView()
{
    POINT cursor;
    if (s_bSendingMouseMove || g_pRuntimeView == nullptr || !::IsWindow(g_pRuntimeView->GetSafeHwnd()) ||
        !::GetCursorPos(&cursor))
        return;
    ::ScreenToClient(g_pRuntimeView->GetSafeHwnd(), &cursor);
    s_bSendingMouseMove = TRUE;
    // Sent, not posted: the move is handled completely before the guard is cleared on the next
    // line.
    g_pRuntimeView->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(cursor.x, cursor.y));
    s_bSendingMouseMove = FALSE;
}

// The page's top left corner in the view's client coordinates; 0, 0 while there is no view.
POINT GetPageOrigin()
{
    POINT origin = {0, 0};
    if (g_pRuntimeView != nullptr) {
        origin.x = g_pRuntimeView->GetPageLeft();
        origin.y = g_pRuntimeView->GetPageTop();
    }
    return origin;
}

// The view is both the window and the host of m_objectInput, which keeps references to the view
// and to the tooltip control.
CRuntimeView::CRuntimeView() : m_objectInput(*this, *this, m_toolTip)
{
    g_pRuntimeView = this;
}

CRuntimeView::~CRuntimeView()
{
    // Clears the global pointer only if it is still this view, so a view created later keeps its
    // registration.
    if (g_pRuntimeView == this)
        g_pRuntimeView = nullptr;
}

CRuntimeDoc* CRuntimeView::GetDocument() const
{
    return static_cast<CRuntimeDoc*>(m_pDocument);
}

BOOL CRuntimeView::PreCreateWindow(CREATESTRUCTA& cs)
{
    // No class cursor: the view sets the cursor itself on every mouse move.
    cs.lpszClass = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, nullptr, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1),
                                       ::LoadIconA(AfxGetInstanceHandle(), MAKEINTRESOURCEA(kIconResource)));
    // WS_CLIPCHILDREN keeps the page's painting off the child windows of the objects.
    cs.style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    cs.dwExStyle = 0;
    return cs.lpszClass != nullptr;
}

int CRuntimeView::OnCreate(LPCREATESTRUCTA cs)
{
    if (CView::OnCreate(cs) == -1)
        return -1;
    CClientDC dc(this);
    // The off-screen surfaces in OnDraw and RenderPageToImage draw with this palette.
    m_palette.CreateHalftonePalette(&dc);
    if (CRuntimeDoc* pDoc = GetDocument())
        pDoc->GetPageNavigator().SetSurface(this);
    return 0;
}

void CRuntimeView::OnDestroy()
{
    // The navigator lets go of the view first, so that no page change can reach a window that is
    // being torn down. The drag and the object capture end while the window still exists.
    if (CRuntimeDoc* pDoc = GetDocument())
        pDoc->GetPageNavigator().SetSurface(nullptr);
    EndWindowDrag();
    m_objectInput.EndCapture();
    if (::IsWindow(m_toolTip.m_hWnd))
        m_toolTip.DestroyWindow();
    CView::OnDestroy();
}

BOOL CRuntimeView::OnEraseBkgnd(CDC*)
{
    // The paint covers every pixel; erasing first would only flicker.
    return FALSE;
}

// Start of the run

void CRuntimeView::OnInitialUpdate()
{
    // The order of the steps below matters: checks first, then tooltips and script globals, then
    // the startup script, and the jump to the start page last, once nothing has asked for an exit.
    CView::OnInitialUpdate();
    CRuntimeDoc* pDoc = GetDocument();
    if (pDoc == nullptr)
        return;
    // FALSE means that WM_CLOSE is already posted, so no script, intro or page may start.
    if (!CheckRequiredTechnologies())
        return;
    if (CMainFrame* pFrame = GetMainFrame())
        pFrame->ApplyWindowMask(pDoc->GetProjectInfo());
    m_objectInput.StartToolTips(&pDoc->GetProjectInfo());
    CRunState& state = pDoc->GetRunState();
    {
        // The block gives the device context back before any script runs.
        CClientDC dc(this);
        state.m_nColourDepth = dc.GetDeviceCaps(BITSPIXEL);
    }
    // Set before "On Startup" runs, so that the script can read it.
    pDoc->GetScriptEngine().SetGlobalString("_PageStart", pDoc->GetProjectInfo().m_strStartPage);
    // A dialog preview runs to its end here and then asks for an exit. A single preview skips the
    // startup scripts but still shows its page.
    if (pDoc->GetProject().GetRunMode() == CProjectStream::runDialog)
        PreviewDialog();
    else if (!pDoc->IsSinglePreview())
        RunStartupEvents();
    // Either the dialog preview or the startup script may have asked for the exit; intro, music
    // and first page are then left out.
    if (state.m_bExitRequested)
        return;
    // Kept in a member because the intro window has to outlive this method: the first OnDraw
    // destroys it, when the page is ready to take its place.
    m_pIntroWnd = PlayProjectIntro(*pDoc);
    SetFocus();
    pDoc->GetProjectInfo().m_music.PlayNextTrack(pDoc->GetSoundManager(), TRUE);
    pDoc->GetPageNavigator().JumpToPage(pDoc->FindStartPage(), TRUE);
}

// Answers FALSE only when the user aborts the missing-controls dialog. The dialog comes up only if
// the detection list has items and this is no single preview, since the tests stop at the first
// that holds.
BOOL CRuntimeView::CheckRequiredTechnologies()
{
    CRuntimeDoc* pDoc = GetDocument();
    if (pDoc->GetDetectionList().m_items.IsEmpty() || pDoc->IsSinglePreview() ||
        CMissingControlsDlg::Run(*pDoc) != CMissingControlsDlg::outcomeAborted)
        return TRUE;
    // The run ends before any project event: the close asks no script.
    pDoc->GetRunState().m_bDetectionAborted = 1;
    AfxGetMainWnd()->PostMessage(WM_CLOSE);
    return FALSE;
}

void CRuntimeView::PreviewDialog()
{
    CRuntimeDoc* pDoc = GetDocument();
    // In this run mode the start page setting holds the name of a dialog.
    CQuorvelaMenuDialog* pDialog = pDoc->FindDialogByName(pDoc->GetProjectInfo().m_strStartPage);
    if (pDialog == nullptr) {
        AfxMessageBox("Error showing dialog preview. Dialog not found.");
    } else {
        CPageDialog dialog(pDoc, pDialog, AfxGetMainWnd(), nullptr, FALSE);
        dialog.DoModal();
    }
    // The posted close waits for the message loop, so the exit flag below is set before it is
    // handled and OnInitialUpdate can stop on it.
    AfxGetMainWnd()->PostMessage(WM_CLOSE);
    pDoc->GetRunState().m_bExitRequested = 1;
}

void CRuntimeView::RunStartupEvents()
{
    CRuntimeDoc* pDoc = GetDocument();
    // Runs ahead of "On Startup", so that tracing already covers that script. It takes both the
    // project's debug setting and preview mode.
    if (pDoc->GetProject().m_nDebug && pDoc->IsPreviewMode())
        pDoc->RunEventScript("Debug.ShowWindow(true);\r\nDebug.SetTraceMode(true);\r\n", "Start Debug Mode", "");
    pDoc->RunEventScript(pDoc->GetProjectInfo().GetEventScript("On Startup"), "Project -> On Startup", "");
}

// Drawing

void CRuntimeView::LayoutPage()
{
    CRuntimeDoc* pDoc = GetDocument();
    if (pDoc == nullptr)
        return;
    CQuorvelaProjectInfo& settings = pDoc->GetProjectInfo();
    // The page's own size has to be read before the full-screen branch overwrites the settings
    // with the screen's.
    m_nPageWidth = settings.GetPageWidth();
    m_nPageHeight = settings.GetPageHeight();
    m_nPageLeft = m_nPageTop = 0;
    // A page of 800 by 600 on a screen of 1024 by 768 gets its left at 112 and its top at 84.
    // Afterwards the settings hold 1024 by 768, so a second run would take that for the page size
    // and lose the margins; OnDraw calls this on the first paint only.
    if (settings.m_nWindowStyle == CQuorvelaProjectInfo::styleFullScreen) {
        const int nScreenWidth = ::GetSystemMetrics(SM_CXSCREEN);
        const int nScreenHeight = ::GetSystemMetrics(SM_CYSCREEN);
        settings.SetPageWidth(nScreenWidth);
        settings.SetPageHeight(nScreenHeight);
        m_nPageLeft = CentredOffset(nScreenWidth, m_nPageWidth);
        m_nPageTop = CentredOffset(nScreenHeight, m_nPageHeight);
        pDoc->OffsetAllObjectRects();
    }
    CQuorvelaMenuPage::SetViewPageSize(m_nPageWidth, m_nPageHeight);
    RefreshPageToolTips();
}

CRect CRuntimeView::GetVisiblePageRect() const
{
    CRect client;
    GetClientRect(&client);
    // Each side is the smaller of page and client area. A page of 800 by 600 at 112, 84 in a
    // client area of 1024 by 768 gives 112, 84 to 912, 684.
    return CRect(m_nPageLeft, m_nPageTop, m_nPageLeft + std::min(m_nPageWidth, client.Width()),
                 m_nPageTop + std::min(m_nPageHeight, client.Height()));
}

// Outside full screen the page takes the size of the client area. OnDraw calls this on each such
// paint, after it has checked that there is a document.
void CRuntimeView::FollowClientSize(const CRect& client)
{
    // Without this early return each paint would mark the backgrounds as not loaded again.
    if (client.Width() == m_nPageWidth && client.Height() == m_nPageHeight)
        return;
    m_nPageWidth = client.Width();
    m_nPageHeight = client.Height();
    CQuorvelaMenuPage::SetViewPageSize(m_nPageWidth, m_nPageHeight);
    CRuntimeDoc* pDoc = GetDocument();
    // Pages that are not shown are marked too, because a background loaded for the old size no
    // longer fits when its page comes up.
    for (int i = 0; i < pDoc->GetPageCount(); ++i)
        pDoc->GetPage(i)->m_bBackgroundLoaded = FALSE;
}

void CRuntimeView::PaintPage(CQuorvelaMenuPage* pPage, CDC* pDC, const CRect& rect, int nOffsetX, int nOffsetY)
{
    pPage->PaintBackground(this, pDC, rect, 2, nOffsetX, nOffsetY);
}

void CRuntimeView::OnDraw(CDC* pDC)
{
    CRuntimeDoc* pDoc = GetDocument();
    // While a transition runs, a normal paint would draw over its frames.
    if (m_bTransitionRunning || pDoc == nullptr || pDoc->GetCurrentPage() == nullptr)
        return;
    pDC->SetBkColor(pDoc->GetProjectInfo().m_crBackground);
    CDIBSMemDC surface(pDC, nullptr, &m_palette, TRUE, TRUE, FALSE, FALSE);
    // The layout has to come before the page rectangle is worked out, since it sets the offsets
    // and sizes used below.
    if (m_bFirstPaint) {
        LayoutPage();
        m_pIntroWnd.reset();
    }
    CRect page;
    const CRuntimeApp* pApp = GetRuntimeApp();
    // Full screen keeps the page at its own size between margins; in a window the page fills the
    // client area.
    if (pApp != nullptr && pApp->m_bFullScreen) {
        page.SetRect(m_nPageLeft, m_nPageTop, m_nPageLeft + m_nPageWidth, m_nPageTop + m_nPageHeight);
    } else {
        GetClientRect(&page);
        FollowClientSize(page);
    }
    CRect clip;
    pDC->GetClipBox(&clip);
    CQuorvelaMenuPage* pPage = pDoc->GetCurrentPage();
    PaintPage(pPage, &surface, page, m_nPageLeft, m_nPageTop);
    const CRunState& state = pDoc->GetRunState();
    // While objects are being destroyed the list is not to be walked; only the background is
    // painted then.
    if (!state.m_bDestroyingObjects && state.m_bRedraw) {
        DrawDrawnObjects(*pPage, this, &surface, clip, &m_toolTip);
        // Set by PaintNewPage alone: that one paint creates the controls of the windowed objects,
        // later paints only draw them.
        if (m_bMakingControls)
            MakeWindowedObjects(*pPage, this, &surface, clip, &m_toolTip);
        else
            DrawWindowedObjects(*pPage, this, &surface, clip, &m_toolTip);
    }
    if (!m_bFirstPaint)
        return;
    // Cleared here, at the end, because the steps above still depend on it.
    m_bFirstPaint = FALSE;
    RefreshPageToolTips();
    // Posted, not sent, so that the "On Show" script runs after this paint and not in the middle
    // of it.
    PostMessage(WM_QZ_PAGESHOWN, reinterpret_cast<WPARAM>(pDoc->GetCurrentPage()));
}

void CRuntimeView::PaintNewPage()
{
    m_bMakingControls = TRUE;
    // RDW_UPDATENOW paints inside this call, so m_bMakingControls covers exactly this paint and no
    // later one.
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    m_bMakingControls = FALSE;
}

// For WM_PRINTCLIENT, wParam is the device context to draw into. Background and drawn objects go
// there with no page offset; objects with windows of their own are left out. The base class gets
// the message in either case.
LRESULT CRuntimeView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_PRINTCLIENT)
        return CView::WindowProc(message, wParam, lParam);
    CRuntimeDoc* pDoc = GetDocument();
    CDC* pDC = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
    CRect clip;
    if (pDoc != nullptr && pDoc->GetCurrentPage() != nullptr && pDC->GetClipBox(&clip) != NULLREGION &&
        !clip.IsRectEmpty()) {
        CRect client;
        GetClientRect(&client);
        PaintPage(pDoc->GetCurrentPage(), pDC, client, 0, 0);
        DrawDrawnObjects(*pDoc->GetCurrentPage(), this, pDC, clip, &m_toolTip);
    }
    return CView::WindowProc(message, wParam, lParam);
}

BOOL CRuntimeView::CopyVisiblePage(CDC* pDC, CISImageEx* pImage)
{
    const CRect visible = GetVisiblePageRect();
    // Emptied first, so that the previous picture cannot pass for the result when the copy fails.
    pImage->Free();
    if (visible.IsRectEmpty() || pImage->Allocate(visible.Width(), visible.Height(), 24) != 0)
        return FALSE;
    imgkit::KitBitmap pixels;
    if (imgkit::DCToRGB(pDC->GetSafeHdc(), visible.left, visible.top, visible.Width(), visible.Height(), pixels) != 0)
        return FALSE;
    // Three bytes for each 24-bit pixel. Rows are copied one by one because the image's rows may
    // be longer than their pixels: 101 pixels take 303 bytes, while a row aligned to four bytes
    // takes 304.
    const size_t nRowBytes = static_cast<size_t>(visible.Width()) * 3;
    for (int y = 0; y < visible.Height(); ++y)
        std::memcpy(pImage->GetPixelBuffer() + static_cast<size_t>(y) * pImage->GetRowBytes(), pixels.Row(y),
                    nRowBytes);
    return TRUE;
}

// Draws any page, shown or not, on an off-screen surface and copies its visible part to the image.
// PlayTransition gets the new page's picture this way before the page is on the screen.
void CRuntimeView::RenderPageToImage(CISImageEx* pImage, int nPageIndex)
{
    CRuntimeDoc* pDoc = GetDocument();
    CQuorvelaMenuPage* pPage = pDoc != nullptr ? pDoc->GetPage(nPageIndex) : nullptr;
    if (pImage == nullptr || pPage == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    CClientDC viewDC(this);
    CDIBSMemDC surface(&viewDC, &client, &m_palette, FALSE, FALSE, FALSE, FALSE);
    if (!surface.IsValid())
        return;
    surface.SetBkColor(pDoc->GetProjectInfo().m_crBackground);
    const CRect page(m_nPageLeft, m_nPageTop, m_nPageLeft + m_nPageWidth, m_nPageTop + m_nPageHeight);
    PaintPage(pPage, &surface, page, m_nPageLeft, m_nPageTop);
    // The page's own drawings only: buttons, labels, paragraphs, images,
    // slide shows and plug-ins that draw without a window of their own;
    // hotspots draw nothing and windows are not in the picture.
    for (POSITION pos = pPage->m_objects.GetHeadPosition(); pos != nullptr;) {
        auto* pObject = static_cast<CQuorvelaBaseObject*>(pPage->m_objects.GetNext(pos));
        // The comparison relies on the order of the type codes: a new type numbered up to
        // typeImage would be drawn here as well.
        if (pObject->m_nType <= CQuorvelaBaseObject::typeImage ||
            pObject->m_nType == CQuorvelaBaseObject::typeSlideShow || IsWindowlessPlugin(*pObject))
            pObject->Draw(this, &surface, &m_toolTip, 0);
    }
    CopyVisiblePage(&surface, pImage);
}

// Unlike RenderPageToImage it draws nothing: it copies the pixels the view's own device context
// holds now. Answers 1 on success, otherwise 0.
int CRuntimeView::CaptureViewToImage(CISImageEx* pImage)
{
    if (pImage == nullptr)
        return 0;
    CClientDC viewDC(this);
    return CopyVisiblePage(&viewDC, pImage) ? 1 : 0;
}

// Input

BOOL CRuntimeView::PreTranslateMessage(MSG* pMsg)
{
    // The control sees the message before it is dispatched, so messages for the object windows
    // count for tooltips too.
    if (::IsWindow(m_toolTip.m_hWnd))
        m_toolTip.RelayEvent(pMsg);
    // Tab, Enter and the clipboard keys inside a web page are the page's.
    if (pMsg->message == WM_KEYDOWN) {
        CQuorvelaWebObject* pWeb = m_objectInput.FindWebHolding(pMsg->hwnd);
        if (pWeb != nullptr && pWeb->TranslateKey(pMsg))
            return TRUE;
    }
    // The view's own messages arrive through the message map; relaying them here as well would
    // handle them twice.
    if (pMsg->hwnd != m_hWnd)
        RelayChildMouse(*pMsg);
    return CView::PreTranslateMessage(pMsg);
}

// Mouse input over object windows counts as input over the page: moves,
// button ups (a Video's left button up excepted, its window clicks itself)
// and right buttons, where an object lies under the point.
void CRuntimeView::RelayChildMouse(const MSG& msg)
{
    if (msg.message != WM_MOUSEMOVE && msg.message != WM_LBUTTONUP && msg.message != WM_RBUTTONDOWN &&
        msg.message != WM_RBUTTONUP)
        return;
    // The signed macros matter: a window that holds the capture reports negative coordinates to
    // its left and above it.
    CPoint point(GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam));
    ::MapWindowPoints(msg.hwnd, m_hWnd, &point, 1);
    const UINT nFlags = static_cast<UINT>(msg.wParam);
    // Moves pass even with no object under the point, so that leaving an object is noticed.
    if (msg.message == WM_MOUSEMOVE) {
        OnMouseMove(nFlags, point);
        return;
    }
    const CQuorvelaBaseObject* pObject = m_objectInput.ObjectAt(point);
    if (pObject == nullptr)
        return;
    if (msg.message == WM_LBUTTONUP && pObject->m_nType != CQuorvelaBaseObject::typeVideo)
        OnLButtonUp(nFlags, point);
    else if (msg.message == WM_RBUTTONDOWN)
        OnRButtonDown(nFlags, point);
    else if (msg.message == WM_RBUTTONUP)
        OnRButtonUp(nFlags, point);
}

CQuorvelaMenuPage* CRuntimeView::GetShownContainer() const
{
    CRuntimeDoc* pDoc = GetDocument();
    return pDoc != nullptr ? pDoc->GetCurrentPage() : nullptr;
}

// The surface of the page changes

SIZE CRuntimeView::GetPageAreaSize() const
{
    CRect client;
    GetClientRect(&client);
    return client.Size();
}

// Drops the pressed list and the captured object, which are plain pointers and must not outlive
// the page's objects.
void CRuntimeView::ForgetPageObjects()
{
    m_objectInput.ForgetAll();
}

void CRuntimeView::PlayTransition(int nIndex, const CString& strName, const CString& strSettings)
{
    const CQZTransitionDLLInfo* pTransition = GetDocument()->GetTransitionManager().FindByName(strName);
    // An unknown transition name is no error: the page changes without an effect.
    if (pTransition == nullptr)
        return;
    CISImageEx newPage;
    RenderPageToImage(&newPage, nIndex);
    // No pixel buffer means that the page could not be rendered; the transition is skipped.
    if (newPage.GetPixelBuffer() != nullptr)
        DoPageTransition(nullptr, &newPage, pTransition->m_strPath, strSettings);
}

void CRuntimeView::ShowNewPage(CQuorvelaMenuPage& page)
{
    // The first paint asks for "On Show" itself, also when it happens now.
    const BOOL bFirstPaint = m_bFirstPaint;
    if (bFirstPaint)
        page.ApplyPageOffset(m_nPageLeft, m_nPageTop);
    PaintNewPage();
    // Tests the copy, because OnDraw clears m_bFirstPaint during PaintNewPage; the member would
    // let a second "On Show" request through.
    if (!bFirstPaint)
        PostMessage(WM_QZ_PAGESHOWN, reinterpret_cast<WPARAM>(&page));
}

void CRuntimeView::FinishPageChange()
{
    // Before the first paint the tools are left to OnDraw, which adds them once the layout is
    // known.
    if (!m_bFirstPaint)
        RefreshPageToolTips();
    SendMouseMoveToView();
    UpdateWindow();
}

void CRuntimeView::RefreshPageToolTips()
{
    CRuntimeDoc* pDoc = GetDocument();
    CQuorvelaMenuPage* pPage = pDoc != nullptr ? pDoc->GetCurrentPage() : nullptr;
    CRuntimeApp* pApp = GetRuntimeApp();
    // Needs a page, a tooltip control that is ready for tools and the application, which keeps the
    // id counter.
    if (pPage == nullptr || !m_toolTip.TakesTools() || pApp == nullptr)
        return;
    // The tools of the controls that went with the last page, too.
    m_toolTip.DelAllTools();
    // All tools are gone, so ids start at 1 again and the application's counter moves on behind
    // the ones just given out.
    pApp->m_nNextToolId = 1 + AddObjectToolTips(*pPage, this, m_toolTip, 1);
    m_toolTip.Activate(TRUE);
}

BOOL CRuntimeView::TakesObjectInput() const
{
    CRuntimeDoc* pDoc = GetDocument();
    return pDoc != nullptr && pDoc->GetCurrentPage() != nullptr && !pDoc->IsStatusDialogShowing();
}

// Runs the event for the page shown at the moment of the call; strPrefix holds the script's local
// variables as text.
void CRuntimeView::RunPageEvent(LPCTSTR pszEvent, const CString& strPrefix)
{
    CRuntimeDoc* pDoc = GetDocument();
    CQuorvelaMenuPage* pPage = pDoc != nullptr ? pDoc->GetCurrentPage() : nullptr;
    if (pPage == nullptr)
        return;
    pDoc->RunPageEvent(*pPage, pszEvent, strPrefix);
}

void CRuntimeView::RunMouseButtonEvent(int nType, CPoint point)
{
    // An object's script may have left the page meanwhile.
    CRuntimeDoc* pDoc = GetDocument();
    if (!TakesObjectInput())
        return;
    CQZLuaLocals locals;
    // A left press at 40, 25 gives the script e_Type 0 and that point.
    locals.AddNumber("e_Type", nType).AddPoint(point.x, point.y);
    // The right button's release declares no `this`: scripts have always met
    // it so.
    if (nType != 3)
        locals.AddThis(pDoc->GetCurrentPage()->m_strName);
    RunPageEvent("On Mouse Button", locals.GetText());
}

// A click that no object takes may move a borderless window.
void CRuntimeView::OnLButtonDown(UINT, CPoint point)
{
    if (m_objectInput.PressLeftButton(point))
        return;
    CRuntimeDoc* pDoc = GetDocument();
    if (pDoc == nullptr)
        return;
    const CQuorvelaProjectInfo& settings = pDoc->GetProjectInfo();
    const int nStyle = settings.m_nWindowStyle;
    const BOOL bBorderless = nStyle == CQuorvelaProjectInfo::styleBorder ||
                             nStyle == CQuorvelaProjectInfo::styleBorderless ||
                             nStyle == CQuorvelaProjectInfo::styleMasked;
    // A window with a normal frame is moved by its caption, so only the three styles above start a
    // drag, and only if the project allows moving.
    if (bBorderless && settings.m_bMovable)
        BeginWindowDrag(point);
}

void CRuntimeView::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (m_objectInput.PassToCaptured(&CQuorvelaBaseObject::OnBarButtonUp, point))
        return;
    // The release that ends a drag is no click: the objects and the page's script do not get it.
    if (m_bDragging) {
        EndWindowDrag();
        CView::OnLButtonUp(nFlags, point);
        return;
    }
    m_objectInput.ReleaseLeftButton(point);
}

void CRuntimeView::OnRButtonDown(UINT, CPoint point)
{
    m_objectInput.ClickRightButton(point, TRUE);
}

void CRuntimeView::OnRButtonUp(UINT, CPoint point)
{
    m_objectInput.ClickRightButton(point, FALSE);
}

void CRuntimeView::BeginWindowDrag(CPoint point)
{
    m_bDragging = TRUE;
    // In client coordinates; OnMouseMove measures the drag from this point.
    m_ptDragStart = point;
    m_hCursorBeforeDrag = ::SetCursor(::LoadCursorA(nullptr, IDC_SIZEALL));
    // Without the capture a quick move out of the window would lose the drag.
    SetCapture();
}

void CRuntimeView::EndWindowDrag()
{
    // Makes the call harmless when no drag runs, as in OnDestroy, and leaves alone a mouse capture
    // the drag did not take.
    if (!m_bDragging)
        return;
    m_bDragging = FALSE;
    ::ReleaseCapture();
    ::SetCursor(m_hCursorBeforeDrag != nullptr ? m_hCursorBeforeDrag : ::LoadCursorA(nullptr, IDC_ARROW));
    m_hCursorBeforeDrag = nullptr;
}

void CRuntimeView::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_objectInput.PassToCaptured(&CQuorvelaBaseObject::OnBarDrag, point))
        return;
    if (m_bDragging) {
        // The window follows the mouse, so the grabbed point stays under it.
        CWnd* pMain = AfxGetMainWnd();
        CRect frame;
        pMain->GetWindowRect(&frame);
        // Grabbed at 10, 10 with the mouse now at 15, 12, a frame at 100, 100 goes to 105, 102.
        // The client area moves along, so the mouse is back at 10, 10 in it and m_ptDragStart
        // needs no update.
        pMain->SetWindowPos(nullptr, frame.left + point.x - m_ptDragStart.x, frame.top + point.y - m_ptDragStart.y, 0,
                            0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        pMain->UpdateWindow();
        CView::OnMouseMove(nFlags, point);
        return;
    }
    // GetFocus is null when no window of this thread has the focus, as when another program is in
    // front; the page then gives no hover reaction.
    if (::GetFocus() == nullptr || !TakesObjectInput()) {
        ::SetCursor(::LoadCursorA(nullptr, IDC_ARROW));
        CView::OnMouseMove(nFlags, point);
        return;
    }
    m_objectInput.HoverObjects(point);
    // Asked again because a script run by the hover may have left the page or brought up the
    // status window.
    if (TakesObjectInput()) {
        const CQZLuaLocals locals =
            CQZLuaLocals().AddPoint(point.x, point.y).AddThis(GetDocument()->GetCurrentPage()->m_strName);
        RunPageEvent("On Mouse Move", locals.GetText());
    }
    CView::OnMouseMove(nFlags, point);
}

void CRuntimeView::OnParentNotify(UINT message, LPARAM lParam)
{
    CView::OnParentNotify(message, lParam);
    // A click on an object's control reaches the page too.
    if (LOWORD(message) == WM_LBUTTONDOWN)
        SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, lParam);
}

void CRuntimeView::OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    CRuntimeDoc* pDoc = GetDocument();
    // Alt combinations and F10 reach the default processing only while the menu bar is active;
    // otherwise they end here.
    if (pDoc != nullptr && pDoc->GetRunState().m_bMenuBarActive)
        CView::OnSysKeyDown(nChar, nRepCnt, nFlags);
}

void CRuntimeView::OnContextMenu(CWnd*, CPoint)
{
    // The page shows no context menu of its own.
}

void CRuntimeView::OnCloseCommand()
{
    AfxGetMainWnd()->PostMessage(WM_CLOSE);
}

BOOL CRuntimeView::OnQueryEndSession()
{
    // Ending the session closes the project through its close sequence.
    AfxGetMainWnd()->SendMessage(WM_CLOSE);
    // The close above was sent, so it has been handled by the time the system gets this answer.
    return TRUE;
}

void CRuntimeView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    CRuntimeDoc* pDoc = GetDocument();
    // GetKeyState is negative while the key is held: Tab alone passes TRUE, Shift+Tab passes
    // FALSE.
    if (nChar == VK_TAB && pDoc != nullptr)
        pDoc->HandleTabKey(::GetKeyState(VK_SHIFT) >= 0);
    CView::OnKeyDown(nChar, nRepCnt, nFlags);
}

BOOL CRuntimeView::OnMouseWheel(UINT nFlags, short zDelta, CPoint point)
{
    m_objectInput.ScrollByWheel(zDelta, point);
    return CView::OnMouseWheel(nFlags, zDelta, point);
}

BOOL CRuntimeView::OnToolTipText(UINT, NMHDR* pHeader, LRESULT* pResult)
{
    *pResult = 1;
    CRuntimeDoc* pDoc = GetDocument();
    if (pDoc != nullptr)
        m_objectInput.HandOutToolTipText(pHeader, pDoc->GetProjectInfo());
    return TRUE;
}

void CRuntimeView::OnTimer(UINT_PTR nIDEvent)
{
    // Gets the id of each timer and acts only on that of the capture.
    m_objectInput.RepeatCaptured(nIDEvent);
    CView::OnTimer(nIDEvent);
}

// Private messages

LRESULT CRuntimeView::OnPageShown(WPARAM wParam, LPARAM)
{
    CRuntimeDoc* pDoc = GetDocument();
    // Handles what is waiting before the script starts, but holds back the user's input.
    PumpMessagesExceptInput();
    // The pump may have run an exit: the frame can be gone by now.
    CWnd* pFrame = AfxGetMainWnd();
    if (pDoc->GetRunState().m_bExitRequested || pFrame == nullptr)
        return 0;
    // Paints the frame and its children at once, so that the page is fully visible before "On
    // Show" runs, however long that script takes.
    pFrame->RedrawWindow(nullptr, nullptr,
                         RDW_INVALIDATE | RDW_INTERNALPAINT | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW |
                             RDW_ERASENOW);
    auto* pPage = reinterpret_cast<CQuorvelaMenuPage*>(wParam);
    // The pointer was posted and its page may be gone by now, so it is looked up among the
    // project's pages before use.
    if (pPage == nullptr || !pDoc->GetProject().IsPage(pPage))
        return 0;
    pDoc->RunPageEvent(*pPage, "On Show", CRuntimeDoc::ThisPrefix(*pPage));
    return 0;
}

LRESULT CRuntimeView::OnAudioState(WPARAM wParam, LPARAM lParam)
{
    CRuntimeDoc* pDoc = GetDocument();
    PumpMessagesExceptInput();
    // Read after the pump, which may have changed the page; the event goes to the page shown now.
    CQuorvelaMenuPage* pPage = pDoc->GetCurrentPage();
    if (pPage == nullptr)
        return 0;
    pDoc->RunPageEvent(*pPage, "On Audio", CRuntimeDoc::AudioPrefix(*pPage, wParam, lParam));
    return 0;
}

LRESULT CRuntimeView::OnSlideShowNotify(WPARAM wParam, LPARAM lParam)
{
    CRuntimeDoc* pDoc = GetDocument();
    // lParam is matched against the project's slide shows and not cast, so a notice from a show
    // that no longer exists is dropped.
    CQuorvelaSlideShowObject* pShow =
        pDoc != nullptr ? pDoc->GetProject().FindSlideShow(reinterpret_cast<const void*>(lParam)) : nullptr;
    if (pShow != nullptr)
        pShow->OnSlideShowNotify(static_cast<int>(wParam));
    return 0;
}

LRESULT CRuntimeView::OnJumpToPage(WPARAM wParam, LPARAM lParam)
{
    CRuntimeDoc* pDoc = GetDocument();
    // A single preview stays on its one page, so jump requests are ignored.
    if (!pDoc->IsSinglePreview())
        pDoc->GetPageNavigator().JumpToPage(static_cast<int>(wParam), static_cast<BOOL>(lParam));
    return 0;
}

LRESULT CRuntimeView::OnNothing(WPARAM, LPARAM)
{
    return 0;
}

// ------------------------------------------------------------ player events

IMPLEMENT_PAGE_PLAYER_EVENTS(CRuntimeView)

// A control container asks for a site (wParam 1, a request with its
// container): a web site with neither border nor scroll bars.
LRESULT CRuntimeView::OnCustomControlSite(WPARAM wParam, LPARAM lParam)
{
    CustomSiteRequest* pRequest = CustomSiteRequest::FromParam(lParam);
    if (wParam != 1 || pRequest == nullptr || pRequest->pContainer == nullptr)
        return 0;
    // The new site is handed over in the request and the view keeps no pointer to it. The answer 1
    // says that a site was supplied, 0 that none was.
    pRequest->pSite = new CQVSWebCustomControlSite(pRequest->pContainer, FALSE, FALSE);
    return 1;
}
