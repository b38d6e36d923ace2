#include "core/view/CRuntimeView.h"

#include "core/app/CRuntimeApp.h"
#include "core/dialog/CPageDialog.h"
#include "core/document/CRuntimeDoc.h"
#include "core/script/CLUAEngine.h"
#include "core/view/ViewMessages.h"
#include "objects/CQuorvelaBaseObject.h"
#include "platform/afxwin/CClientDC.h"
#include "platform/afxwin/CDC.h"
#include "platform/imgkit/KitGdi.h"
#include "ui/image/CDIBSMemDC.h"
#include "ui/image/CISImageEx.h"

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
    // The slide shows' notifications (WM_USER+89) reach their object here
    // once slide shows are part of the engine.
    ON_MESSAGE(WM_QZ_BEGINOBJECTCAPTURE, OnBeginObjectCapture)
    ON_MESSAGE(WM_QZ_ENDOBJECTCAPTURE, OnEndObjectCapture)
    ON_MESSAGE(WM_QZ_GETCAPTUREMODE, OnGetCaptureMode)
    ON_MESSAGE(WM_QZ_RADIOCLICKED, OnRadioClicked)
    ON_MESSAGE(WM_QZ_RADIOARROWKEY, OnRadioArrowKey)
    ON_MESSAGE(WM_QZ_FORGETOBJECT, OnForgetObject)
    // The ActiveX players' events and the control container's request for a
    // custom site ("CustomControlSiteMsg") are answered here once the
    // players are part of the engine.
END_MESSAGE_MAP()

CRuntimeView* g_pRuntimeView = nullptr;

namespace {

const UINT kIconResource = 128;

// The halves of an int rounded toward zero; never negative.
int CentredOffset(int nOuter, int nInner)
{
    const int nOffset = (nOuter - nInner) / 2;
    return nOffset < 0 ? 0 : nOffset;
}

// The program's cursor resources of the codes 1, 2, 4 and 6-12, and the
// system's of 0, 3, 5 and 13.
struct ObjectCursor
{
    int nCode;
    UINT nResource;
    LPCSTR pszSystem;
};
const ObjectCursor kObjectCursors[] = {
    {0, 0, IDC_ARROW}, {1, 150, nullptr}, {2, 163, nullptr}, {3, 0, IDC_CROSS}, {4, 151, nullptr},
    {5, 0, IDC_HAND}, {6, 162, nullptr}, {7, 148, nullptr}, {8, 159, nullptr}, {9, 156, nullptr},
    {10, 164, nullptr}, {11, 166, nullptr}, {12, 165, nullptr}, {13, 0, IDC_UPARROW},
};

BOOL s_bSendingMouseMove = FALSE;

const UINT_PTR kCaptureTimer = 2;
const UINT kCaptureRepeatMs = 100;
// Tooltip texts are cut to this many characters.
const int kToolTipTextMax = 259;

}  // namespace

void SetObjectCursor(int nCode)
{
    for (const ObjectCursor& cursor : kObjectCursors) {
        if (cursor.nCode != nCode)
            continue;
        HCURSOR hCursor = cursor.pszSystem != nullptr
                              ? ::LoadCursorA(nullptr, cursor.pszSystem)
                              : ::LoadCursorA(AfxGetInstanceHandle(), MAKEINTRESOURCEA(cursor.nResource));
        if (hCursor != nullptr)
            ::SetCursor(hCursor);
        return;
    }
}

void SendMouseMoveToView()
{
    POINT cursor;
    if (s_bSendingMouseMove || g_pRuntimeView == nullptr || !::IsWindow(g_pRuntimeView->GetSafeHwnd()) ||
        !::GetCursorPos(&cursor))
        return;
    ::ScreenToClient(g_pRuntimeView->GetSafeHwnd(), &cursor);
    s_bSendingMouseMove = TRUE;
    g_pRuntimeView->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(cursor.x, cursor.y));
    s_bSendingMouseMove = FALSE;
}

POINT GetPageOrigin()
{
    POINT origin = {0, 0};
    if (g_pRuntimeView != nullptr) {
        origin.x = g_pRuntimeView->GetPageLeft();
        origin.y = g_pRuntimeView->GetPageTop();
    }
    return origin;
}

CRuntimeView::CRuntimeView()
{
    g_pRuntimeView = this;
}

CRuntimeView::~CRuntimeView()
{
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
    cs.style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    cs.dwExStyle = 0;
    return cs.lpszClass != nullptr;
}

int CRuntimeView::OnCreate(LPCREATESTRUCTA cs)
{
    if (CView::OnCreate(cs) == -1)
        return -1;
    CClientDC dc(this);
    m_palette.CreateHalftonePalette(&dc);
    return 0;
}

void CRuntimeView::OnDestroy()
{
    EndWindowDrag();
    EndObjectCapture();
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
    CView::OnInitialUpdate();
    CRuntimeDoc* pDoc = GetDocument();
    if (pDoc == nullptr)
        return;
    // The missing-technology dialog and the window mask join here once the
    // detection dialog and the mask shaping are part of the engine.
    StartTooltips();
    {
        CClientDC dc(this);
        pDoc->m_nColourDepth = dc.GetDeviceCaps(BITSPIXEL);
    }
    pDoc->GetScriptEngine().SetGlobalString("_PageStart", pDoc->GetProjectInfo().m_strStartPage);
    if (pDoc->GetRunMode() == CProjectStream::runDialog)
        PreviewDialog();
    else if (!pDoc->IsSinglePreview())
        RunStartupEvents();
    if (pDoc->m_bExitRequested)
        return;
    // The intro window plays here once the video players are part of the
    // engine.
    SetFocus();
    pDoc->GetProjectInfo().m_music.PlayNextTrack(TRUE);
    pDoc->JumpToPage(pDoc->FindStartPage(), TRUE);
}

void CRuntimeView::StartTooltips()
{
    // The control's defaults, then what the project's tooltip style turns on.
    BOOL params[CQuorvelaProjectInfo::kTooltipParams] = {0, 1, 1, 0, 1, 1, 0, 200, -1, -1, -1, -1, -1};
    GetDocument()->GetProjectInfo().GetTooltipParams(params);
    CMFCToolTipInfo info;
    info.m_bBoldLabel = params[0];
    info.m_bDrawDescription = params[1];
    info.m_bDrawIcon = params[2];
    info.m_bRoundedCorners = params[3];
    info.m_bDrawSeparator = params[4];
    info.m_bVislManagerTheme = params[5];
    info.m_bMultiline = params[6];
    info.m_nMaxDescrWidth = params[7];
    info.m_nGradientAngle = params[8];
    info.m_clrFill = static_cast<COLORREF>(params[9]);
    info.m_clrFillGradient = static_cast<COLORREF>(params[10]);
    info.m_clrText = static_cast<COLORREF>(params[11]);
    info.m_clrBorder = static_cast<COLORREF>(params[12]);
    m_toolTip.SetParams(&info);
    if (m_toolTip.Create(this))
        m_toolTip.Activate(TRUE);
}

void CRuntimeView::PreviewDialog()
{
    CRuntimeDoc* pDoc = GetDocument();
    CQuorvelaMenuDialog* pDialog = pDoc->FindDialogByName(pDoc->GetProjectInfo().m_strStartPage);
    if (pDialog == nullptr) {
        AfxMessageBox("Error showing dialog preview. Dialog not found.");
    } else {
        CPageDialog dialog(pDialog, AfxGetMainWnd(), nullptr, FALSE);
        dialog.DoModal();
    }
    AfxGetMainWnd()->PostMessage(WM_CLOSE);
    pDoc->m_bExitRequested = 1;
}

void CRuntimeView::RunStartupEvents()
{
    CRuntimeDoc* pDoc = GetDocument();
    if (pDoc->m_project.m_nDebug && pDoc->IsPreviewMode())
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
    m_nPageWidth = settings.GetPageWidth();
    m_nPageHeight = settings.GetPageHeight();
    m_nPageLeft = m_nPageTop = 0;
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
    pDoc->RefreshPageToolTips();
}

CRect CRuntimeView::GetVisiblePageRect() const
{
    CRect client;
    GetClientRect(&client);
    return CRect(m_nPageLeft, m_nPageTop, m_nPageLeft + std::min(m_nPageWidth, client.Width()),
                 m_nPageTop + std::min(m_nPageHeight, client.Height()));
}

void CRuntimeView::FollowClientSize(const CRect& client)
{
    if (client.Width() == m_nPageWidth && client.Height() == m_nPageHeight)
        return;
    m_nPageWidth = client.Width();
    m_nPageHeight = client.Height();
    CQuorvelaMenuPage::SetViewPageSize(m_nPageWidth, m_nPageHeight);
    CRuntimeDoc* pDoc = GetDocument();
    for (int i = 0; i < pDoc->GetPageCount(); ++i)
        pDoc->GetPage(i)->m_bBackgroundLoaded = FALSE;
}

void CRuntimeView::PaintPage(CQuorvelaMenuPage* pPage, CDC* pDC, const CRect& rect, int nOffsetX, int nOffsetY)
{
    pPage->PaintBackground(this, pDC, rect, 2, nOffsetX, nOffsetY);
}

void CRuntimeView::DrawObjects(CQuorvelaMenuPage* pPage, CDC* pDC, const CRect& clip)
{
    for (POSITION pos = pPage->m_objects.GetHeadPosition(); pos != nullptr;) {
        auto* pObject = static_cast<CQuorvelaBaseObject*>(pPage->m_objects.GetNext(pos));
        const CRect rect(pObject->m_rcRect);
        CRect common;
        if (CQuorvelaBaseObject::HasTrait(pObject->m_nType, CQuorvelaBaseObject::traitDrawnFirst) &&
            common.IntersectRect(&rect, &clip) && pDC->RectVisible(&rect))
            pObject->Draw(this, pDC, &m_toolTip, 0);
    }
}

void CRuntimeView::DrawWindowedObjects(CQuorvelaMenuPage* pPage, CDC* pDC, const CRect& clip)
{
    for (POSITION pos = pPage->m_objects.GetTailPosition(); pos != nullptr;) {
        auto* pObject = static_cast<CQuorvelaBaseObject*>(pPage->m_objects.GetPrev(pos));
        const CRect rect(pObject->m_rcRect);
        CRect common;
        if (CQuorvelaBaseObject::HasTrait(pObject->m_nType, CQuorvelaBaseObject::traitWindowedPass) &&
            common.IntersectRect(&rect, &clip))
            pObject->Draw(this, pDC, &m_toolTip, 0);
    }
}

void CRuntimeView::OnDraw(CDC* pDC)
{
    CRuntimeDoc* pDoc = GetDocument();
    if (pDoc == nullptr || pDoc->GetCurrentPage() == nullptr)
        return;
    pDC->SetBkColor(pDoc->GetProjectInfo().m_crBackground);
    CDIBSMemDC surface(pDC, nullptr, &m_palette, TRUE, TRUE, FALSE, FALSE);
    if (m_bFirstPaint)
        LayoutPage();
    CRect page;
    const CRuntimeApp* pApp = GetRuntimeApp();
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
    if (!pDoc->m_bDestroyingObjects && pDoc->GetRedraw()) {
        DrawObjects(pPage, &surface, clip);
        DrawWindowedObjects(pPage, &surface, clip);
    }
    if (!m_bFirstPaint)
        return;
    m_bFirstPaint = FALSE;
    pDoc->RefreshPageToolTips();
    PostMessage(WM_QZ_PAGESHOWN, reinterpret_cast<WPARAM>(pDoc->GetCurrentPage()));
}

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
        DrawObjects(pDoc->GetCurrentPage(), pDC, clip);
    }
    return CView::WindowProc(message, wParam, lParam);
}

BOOL CRuntimeView::CopyVisiblePage(CDC* pDC, CISImageEx* pImage)
{
    const CRect visible = GetVisiblePageRect();
    pImage->Free();
    if (visible.IsRectEmpty() || pImage->Allocate(visible.Width(), visible.Height(), 24) != 0)
        return FALSE;
    imgkit::KitBitmap pixels;
    if (imgkit::DCToRGB(pDC->GetSafeHdc(), visible.left, visible.top, visible.Width(), visible.Height(), pixels) != 0)
        return FALSE;
    const size_t nRowBytes = static_cast<size_t>(visible.Width()) * 3;
    for (int y = 0; y < visible.Height(); ++y)
        std::memcpy(pImage->GetPixelBuffer() + static_cast<size_t>(y) * pImage->GetRowBytes(),
                    pixels.Row(y), nRowBytes);
    return TRUE;
}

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
    // The page's own drawings only: buttons, labels, paragraphs, images and
    // slide shows; hotspots draw nothing and windows are not in the picture.
    for (POSITION pos = pPage->m_objects.GetHeadPosition(); pos != nullptr;) {
        auto* pObject = static_cast<CQuorvelaBaseObject*>(pPage->m_objects.GetNext(pos));
        if (pObject->m_nType <= CQuorvelaBaseObject::typeImage ||
            pObject->m_nType == CQuorvelaBaseObject::typeSlideShow)
            pObject->Draw(this, &surface, &m_toolTip, 0);
    }
    CopyVisiblePage(&surface, pImage);
}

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
    if (::IsWindow(m_toolTip.m_hWnd))
        m_toolTip.RelayEvent(pMsg);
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
    CPoint point(GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam));
    ::MapWindowPoints(msg.hwnd, m_hWnd, &point, 1);
    const UINT nFlags = static_cast<UINT>(msg.wParam);
    if (msg.message == WM_MOUSEMOVE) {
        OnMouseMove(nFlags, point);
        return;
    }
    const CQuorvelaBaseObject* pObject = ObjectAt(point);
    if (pObject == nullptr)
        return;
    if (msg.message == WM_LBUTTONUP && pObject->m_nType != CQuorvelaBaseObject::typeVideo)
        OnLButtonUp(nFlags, point);
    else if (msg.message == WM_RBUTTONDOWN)
        OnRButtonDown(nFlags, point);
    else if (msg.message == WM_RBUTTONUP)
        OnRButtonUp(nFlags, point);
}

BOOL CRuntimeView::HitTestObject(const CQuorvelaBaseObject* pObject, CPoint point) const
{
    return pObject->HitTestInView(point, const_cast<CRuntimeView*>(this));
}

std::vector<CQuorvelaBaseObject*> CRuntimeView::ObjectsFromTheTop() const
{
    std::vector<CQuorvelaBaseObject*> objects;
    CRuntimeDoc* pDoc = GetDocument();
    CQuorvelaMenuPage* pPage = pDoc != nullptr ? pDoc->GetCurrentPage() : nullptr;
    if (pPage == nullptr)
        return objects;
    for (POSITION pos = pPage->m_objects.GetTailPosition(); pos != nullptr;)
        objects.push_back(static_cast<CQuorvelaBaseObject*>(pPage->m_objects.GetPrev(pos)));
    return objects;
}

BOOL CRuntimeView::IsOnCurrentPage(const CQuorvelaBaseObject* pObject) const
{
    CRuntimeDoc* pDoc = GetDocument();
    CQuorvelaMenuPage* pPage = pDoc != nullptr ? pDoc->GetCurrentPage() : nullptr;
    return pPage != nullptr && pPage->m_objects.Find(const_cast<CQuorvelaBaseObject*>(pObject)) != nullptr;
}

CQuorvelaBaseObject* CRuntimeView::ObjectAt(CPoint point) const
{
    for (CQuorvelaBaseObject* pObject : ObjectsFromTheTop()) {
        if (HitTestObject(pObject, point))
            return pObject;
    }
    return nullptr;
}

void CRuntimeView::ForgetPageObjects()
{
    m_pressed.clear();
    EndObjectCapture();
}

LRESULT CRuntimeView::OnForgetObject(WPARAM wParam, LPARAM)
{
    const auto* pObject = reinterpret_cast<const CQuorvelaBaseObject*>(wParam);
    m_pressed.erase(std::remove(m_pressed.begin(), m_pressed.end(), pObject), m_pressed.end());
    if (pObject != nullptr && pObject == m_pCaptureObject)
        EndObjectCapture();
    return 0;
}

BOOL CRuntimeView::TakesPageInput() const
{
    CRuntimeDoc* pDoc = GetDocument();
    return pDoc != nullptr && pDoc->GetCurrentPage() != nullptr && !pDoc->IsStatusDialogShowing();
}

void CRuntimeView::RunPageEvent(LPCTSTR pszEvent, const CString& strPrefix)
{
    CRuntimeDoc* pDoc = GetDocument();
    CQuorvelaMenuPage* pPage = pDoc != nullptr ? pDoc->GetCurrentPage() : nullptr;
    if (pPage == nullptr)
        return;
    pDoc->RunPageEvent(*pPage, pszEvent, strPrefix);
}

void CRuntimeView::RunMouseButtonEvent(LPCTSTR pszFormat, int nType, CPoint point)
{
    // An object's script may have left the page meanwhile.
    CRuntimeDoc* pDoc = GetDocument();
    if (!TakesPageInput())
        return;
    CString strPrefix;
    strPrefix.Format(pszFormat, nType, static_cast<int>(point.x), static_cast<int>(point.y),
                     EscapeLuaString(pDoc->GetCurrentPage()->m_strName).GetString());
    RunPageEvent("On Mouse Button", strPrefix);
}

// The click goes to the first object from the top that is hit, or to the
// scroll bars of a Paragraph, drawn beside its hit area; FALSE when none
// takes it.
BOOL CRuntimeView::PressObjects(CPoint point)
{
    for (CQuorvelaBaseObject* pObject : ObjectsFromTheTop()) {
        if (HitTestObject(pObject, point)) {
            m_pressed.push_back(pObject);
            pObject->OnLButtonDown(this, point.x, point.y);
            return TRUE;
        }
        const int nBars = pObject->m_bVisible && pObject->m_bEnabled ? pObject->ScrollBarsAt(point) : 0;
        if (nBars == 0)
            continue;
        for (int nBar = 1; nBar <= 2; nBar <<= 1) {
            if ((nBars & nBar) != 0)
                pObject->OnBarButtonDown(this, point.x, point.y);
        }
        return TRUE;
    }
    return FALSE;
}

void CRuntimeView::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (!TakesPageInput()) {
        Default();
        return;
    }
    const BOOL bTaken = PressObjects(point);
    RunMouseButtonEvent("local e_Type = %d; local e_X = %d; local e_Y = %d;local this=\"%s\";", 0, point);
    CView::OnLButtonDown(nFlags, point);
    if (bTaken)
        return;
    // A click that no object takes may move a borderless window.
    m_pressed.clear();
    CRuntimeDoc* pDoc = GetDocument();
    if (pDoc == nullptr)
        return;
    const CQuorvelaProjectInfo& settings = pDoc->GetProjectInfo();
    const int nStyle = settings.m_nWindowStyle;
    const BOOL bBorderless = nStyle == CQuorvelaProjectInfo::styleBorder ||
                             nStyle == CQuorvelaProjectInfo::styleBorderless ||
                             nStyle == CQuorvelaProjectInfo::styleMasked;
    if (bBorderless && settings.m_bMovable)
        BeginWindowDrag(point);
}

// A pressed object hit by the release completes its click. Scripts run by
// one may change the list: the snapshot decides who is asked, the list as it
// is now who still may be.
void CRuntimeView::ReleaseObjects(CPoint point)
{
    const std::vector<CQuorvelaBaseObject*> pressed = m_pressed;
    for (CQuorvelaBaseObject* pObject : ObjectsFromTheTop()) {
        if (!IsOnCurrentPage(pObject))
            continue;
        const BOOL bHit = HitTestObject(pObject, point);
        if (bHit && std::find(pressed.begin(), pressed.end(), pObject) != pressed.end())
            pObject->OnLButtonUp(this, point.x, point.y);
        else if (!bHit && pObject->m_bVisible && pObject->m_bEnabled && (pObject->ScrollBarsAt(point) & 1) != 0)
            pObject->OnBarButtonUp(this, point.x, point.y);
    }
}

void CRuntimeView::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (m_pCaptureObject != nullptr) {
        m_pCaptureObject->OnBarButtonUp(this, point.x, point.y);
        return;
    }
    if (m_bDragging) {
        EndWindowDrag();
        CView::OnLButtonUp(nFlags, point);
        return;
    }
    if (!TakesPageInput()) {
        Default();
        return;
    }
    ReleaseObjects(point);
    RunMouseButtonEvent("local e_Type = %d; local e_X = %d; local e_Y = %d; local this=\"%s\";", 1, point);
    m_pressed.clear();
    CView::OnLButtonUp(nFlags, point);
}

void CRuntimeView::PressRightButton(CPoint point, BOOL bDown)
{
    CQuorvelaBaseObject* pObject = ObjectAt(point);
    if (pObject == nullptr)
        return;
    m_pressed.push_back(pObject);
    if (bDown)
        pObject->OnRButtonDown(this, point.x, point.y);
    else
        pObject->OnRButtonUp(this, point.x, point.y);
}

void CRuntimeView::OnRButtonDown(UINT nFlags, CPoint point)
{
    if (!TakesPageInput()) {
        Default();
        return;
    }
    PressRightButton(point, TRUE);
    RunMouseButtonEvent("local e_Type = %d; local e_X = %d; local e_Y = %d;local this=\"%s\"", 2, point);
    CView::OnRButtonDown(nFlags, point);
}

void CRuntimeView::OnRButtonUp(UINT nFlags, CPoint point)
{
    if (!TakesPageInput()) {
        Default();
        return;
    }
    PressRightButton(point, FALSE);
    // This event declares no `this`: scripts have always met it so.
    RunMouseButtonEvent("local e_Type = %d; local e_X = %d; local e_Y = %d", 3, point);
    CView::OnRButtonUp(nFlags, point);
}

void CRuntimeView::BeginWindowDrag(CPoint point)
{
    m_bDragging = TRUE;
    m_ptDragStart = point;
    m_hCursorBeforeDrag = ::SetCursor(::LoadCursorA(nullptr, IDC_SIZEALL));
    SetCapture();
}

void CRuntimeView::EndWindowDrag()
{
    if (!m_bDragging)
        return;
    m_bDragging = FALSE;
    ::ReleaseCapture();
    ::SetCursor(m_hCursorBeforeDrag != nullptr ? m_hCursorBeforeDrag : ::LoadCursorA(nullptr, IDC_ARROW));
    m_hCursorBeforeDrag = nullptr;
}

// The object under the mouse hovers, after every other object (from the
// top) was told it is not under it; over the bare page the arrow shows.
void CRuntimeView::HoverObjects(CPoint point)
{
    const std::vector<CQuorvelaBaseObject*> objects = ObjectsFromTheTop();
    CQuorvelaBaseObject* pHit = nullptr;
    for (CQuorvelaBaseObject* pObject : objects) {
        if (HitTestObject(pObject, point)) {
            pHit = pObject;
            break;
        }
    }
    for (CQuorvelaBaseObject* pObject : objects) {
        if (pObject != pHit && IsOnCurrentPage(pObject))
            pObject->OnMouseNotOver(this, point.x, point.y);
    }
    if (pHit == nullptr || !IsOnCurrentPage(pHit))
        ::SetCursor(::LoadCursorA(nullptr, IDC_ARROW));
    else
        pHit->OnMouseOver(this, point.x, point.y);
}

void CRuntimeView::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_pCaptureObject != nullptr) {
        m_pCaptureObject->OnBarDrag(this, point.x, point.y);
        return;
    }
    if (m_bDragging) {
        // The window follows the mouse, so the grabbed point stays under it.
        CWnd* pMain = AfxGetMainWnd();
        CRect frame;
        pMain->GetWindowRect(&frame);
        pMain->SetWindowPos(nullptr, frame.left + point.x - m_ptDragStart.x, frame.top + point.y - m_ptDragStart.y, 0,
                            0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        pMain->UpdateWindow();
        CView::OnMouseMove(nFlags, point);
        return;
    }
    if (::GetFocus() == nullptr || !TakesPageInput()) {
        ::SetCursor(::LoadCursorA(nullptr, IDC_ARROW));
        CView::OnMouseMove(nFlags, point);
        return;
    }
    HoverObjects(point);
    if (TakesPageInput()) {
        CString strPrefix;
        strPrefix.Format("local e_X = %d; local e_Y = %d;local this=\"%s\";", static_cast<int>(point.x),
                         static_cast<int>(point.y),
                         EscapeLuaString(GetDocument()->GetCurrentPage()->m_strName).GetString());
        RunPageEvent("On Mouse Move", strPrefix);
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
    if (pDoc != nullptr && pDoc->m_bMenuBarActive)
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
    return TRUE;
}

void CRuntimeView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    CRuntimeDoc* pDoc = GetDocument();
    if (nChar == VK_TAB && pDoc != nullptr)
        pDoc->HandleTabKey(::GetKeyState(VK_SHIFT) >= 0);
    CView::OnKeyDown(nChar, nRepCnt, nFlags);
}

BOOL CRuntimeView::OnMouseWheel(UINT nFlags, short zDelta, CPoint point)
{
    CPoint client = point;
    ScreenToClient(&client);
    // One line per message, towards the user for a negative turn.
    for (CQuorvelaBaseObject* pObject : ObjectsFromTheTop()) {
        const CRect rect(pObject->m_rcRect);
        if (!pObject->m_bVisible || !pObject->m_bEnabled || !rect.PtInRect(client))
            continue;
        if (pObject->ScrollByLine(zDelta < 0 ? 1 : -1)) {
            InvalidateRect(&rect, TRUE);
            break;
        }
    }
    return CView::OnMouseWheel(nFlags, zDelta, point);
}

BOOL CRuntimeView::OnToolTipText(UINT, NMHDR* pHeader, LRESULT* pResult)
{
    *pResult = 1;
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    const CQuorvelaBaseObject* pObject = ObjectAt(point);
    CRuntimeDoc* pDoc = GetDocument();
    if (pDoc == nullptr)
        return TRUE;
    const QZTooltipText tip = pDoc->GetProjectInfo().FormatTooltip(pObject != nullptr ? pObject->m_strTooltipText : "");
    if (tip.strText.IsEmpty())
        return TRUE;
    if (tip.bSetTitle)
        m_toolTip.SetTitle(0, tip.strTitle);
    if (tip.bSetDescription)
        m_toolTip.SetDescription(tip.strDescription);
    if (pHeader->code == TTN_NEEDTEXTA) {
        lstrcpynA(m_szToolTipText, tip.strText, kToolTipTextMax + 1);
        reinterpret_cast<NMTTDISPINFOA*>(pHeader)->lpszText = m_szToolTipText;
    } else {
        const int nWritten = ::MultiByteToWideChar(CP_THREAD_ACP, 0, tip.strText, -1, m_wszToolTipText,
                                                   kToolTipTextMax + 1);
        if (nWritten == 0)
            m_wszToolTipText[kToolTipTextMax] = L'\0';
        reinterpret_cast<NMTTDISPINFOW*>(pHeader)->lpszText = m_wszToolTipText;
    }
    return TRUE;
}

// Object capture: the Paragraph's scroll-bar parts hold the mouse.

LRESULT CRuntimeView::OnBeginObjectCapture(WPARAM wParam, LPARAM lParam)
{
    auto* pObject = reinterpret_cast<CQuorvelaBaseObject*>(wParam);
    if (pObject == nullptr)
        return 0;
    m_pCaptureObject = pObject;
    m_nCaptureMode = static_cast<int>(lParam);
    pObject->ClearBarTracking();
    // The thumb (0) and the track's middle (5) do not repeat.
    if (m_nCaptureMode != 0 && m_nCaptureMode != 5)
        m_nCaptureTimer = SetTimer(kCaptureTimer, kCaptureRepeatMs, nullptr);
    SetCapture();
    return 0;
}

LRESULT CRuntimeView::OnEndObjectCapture(WPARAM, LPARAM)
{
    EndObjectCapture();
    return 0;
}

LRESULT CRuntimeView::OnGetCaptureMode(WPARAM, LPARAM)
{
    return m_nCaptureMode;
}

void CRuntimeView::EndObjectCapture()
{
    if (m_pCaptureObject == nullptr && m_nCaptureTimer == 0)
        return;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    if (m_pCaptureObject != nullptr)
        m_pCaptureObject->ClearBarTracking();
    m_pCaptureObject = nullptr;
    m_nCaptureMode = -1;
    if (m_nCaptureTimer != 0 && ::IsWindow(m_hWnd))
        KillTimer(m_nCaptureTimer);
    m_nCaptureTimer = 0;
}

void CRuntimeView::OnTimer(UINT_PTR nIDEvent)
{
    if (m_nCaptureTimer != 0 && nIDEvent == m_nCaptureTimer) {
        if (m_pCaptureObject != nullptr)
            m_pCaptureObject->OnBarRepeat(this);
        else
            EndObjectCapture();
    }
    CView::OnTimer(nIDEvent);
}

// Radio groups of the current page.

LRESULT CRuntimeView::OnRadioClicked(WPARAM wParam, LPARAM)
{
    const auto* pObject = reinterpret_cast<const CQuorvelaBaseObject*>(wParam);
    CRuntimeDoc* pDoc = GetDocument();
    CQuorvelaMenuPage* pPage = pDoc != nullptr ? pDoc->GetCurrentPage() : nullptr;
    CString strGroup, strValue, strText;
    if (pObject != nullptr && pPage != nullptr && pObject->GetRadioFields(strGroup, strValue, strText))
        pPage->SetRadioGroupValue(strGroup, pObject->m_strObjectName, 1);
    return 0;
}

LRESULT CRuntimeView::OnRadioArrowKey(WPARAM wParam, LPARAM lParam)
{
    const auto* pObject = reinterpret_cast<const CQuorvelaBaseObject*>(lParam);
    CRuntimeDoc* pDoc = GetDocument();
    CQuorvelaMenuPage* pPage = pDoc != nullptr ? pDoc->GetCurrentPage() : nullptr;
    CString strGroup, strValue, strText;
    if (pObject != nullptr && pPage != nullptr && pObject->GetRadioFields(strGroup, strValue, strText))
        pPage->SelectNextRadioInGroup(static_cast<UINT>(wParam), strGroup, pObject->m_strObjectName);
    return 0;
}

// Private messages

LRESULT CRuntimeView::OnPageShown(WPARAM wParam, LPARAM)
{
    CRuntimeDoc* pDoc = GetDocument();
    pDoc->PumpMessagesExceptInput();
    AfxGetMainWnd()->RedrawWindow(nullptr, nullptr,
                                  RDW_INVALIDATE | RDW_INTERNALPAINT | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW |
                                      RDW_ERASENOW);
    auto* pPage = reinterpret_cast<CQuorvelaMenuPage*>(wParam);
    if (pDoc->m_bExitRequested || pPage == nullptr || !pDoc->IsPage(pPage))
        return 0;
    pDoc->RunPageEvent(*pPage, "On Show", CRuntimeDoc::ThisPrefix(*pPage));
    return 0;
}

LRESULT CRuntimeView::OnAudioState(WPARAM wParam, LPARAM lParam)
{
    CRuntimeDoc* pDoc = GetDocument();
    pDoc->PumpMessagesExceptInput();
    CQuorvelaMenuPage* pPage = pDoc->GetCurrentPage();
    if (pPage == nullptr)
        return 0;
    pDoc->RunPageEvent(*pPage, "On Audio", CRuntimeDoc::AudioPrefix(*pPage, wParam, lParam));
    return 0;
}

LRESULT CRuntimeView::OnJumpToPage(WPARAM wParam, LPARAM lParam)
{
    CRuntimeDoc* pDoc = GetDocument();
    if (!pDoc->IsSinglePreview())
        pDoc->JumpToPage(static_cast<int>(wParam), static_cast<BOOL>(lParam));
    return 0;
}

LRESULT CRuntimeView::OnNothing(WPARAM, LPARAM)
{
    return 0;
}
