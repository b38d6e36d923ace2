/*
 * Keeps the path and view settings of a PDF document as a page object and shows them through the
 * reader's control in a child window. The stored members are the lasting state: Draw makes the
 * control when none is alive, and CreateControl and SetUpControl hand it the stored settings, so
 * it can be destroyed and made again. The setters that reach the control store the value first and
 * then go through CallControl, which guards the call and turns its outcome into a code. Without
 * Windows only the stored state and its stream remain.
 */
#include "objects/CQuorvelaPDFObject.h"

#ifdef _WIN32
#include "objects/CAcroAXDocShim.h"
#include "objects/ControlCallGuard.h"
#include "platform/afxwin/CDC.h"
#include "ui/placeholder/CQZBrokenLinkPainter.h"
#endif

IMPLEMENT_SERIAL(CQuorvelaPDFObject, CQuorvelaBaseObject, VERSIONABLE_SCHEMA | 1)

namespace {
const RECT kDefaultRect = {0, 0, 400, 300};
}  // namespace

CQuorvelaPDFObject::CQuorvelaPDFObject() : CQuorvelaBaseObject(typePDF, kDefaultRect) {}

CQuorvelaPDFObject::~CQuorvelaPDFObject()
{
    // Has to happen here: once the base destructor runs, a virtual call no longer reaches this
    // class and the control would be left behind.
    DestroyControl();
}

void CQuorvelaPDFObject::Serialize(CArchive& ar)
{
    CQuorvelaBaseObject::Serialize(ar);
    int nVersion = 1;
    // Both branches must name the same fields in the same order, as the stream holds nothing that
    // tells them apart.
    if (ar.IsStoring()) {
        ar << nVersion << m_strFile << m_bShowScrollbars << m_bShowToolbar << m_bShowBorder << m_strLayout
           << m_strPageMode << m_strView << m_nViewOffset;
    } else {
        ar >> nVersion >> m_strFile >> m_bShowScrollbars >> m_bShowToolbar >> m_bShowBorder >> m_strLayout >>
            m_strPageMode >> m_strView >> m_nViewOffset;
        // Flags are kept as 0 or 1, as they are written.
        m_bShowScrollbars = m_bShowScrollbars ? 1 : 0;
        m_bShowToolbar = m_bShowToolbar ? 1 : 0;
        m_bShowBorder = m_bShowBorder ? 1 : 0;
    }
}

BOOL CQuorvelaPDFObject::SetView(const CString& strView)
{
    if (m_strView == strView)
        return FALSE;
    m_strView = strView;
    return TRUE;
}

BOOL CQuorvelaPDFObject::SetViewOffset(int nOffset)
{
    if (m_nViewOffset == nOffset)
        return FALSE;
    m_nViewOffset = nOffset;
    return TRUE;
}

// With the border on, a rectangle of 0, 0, 400, 300 gives 1, 1, 399, 299, which leaves one pixel
// on each side for PaintFrame.
RECT CQuorvelaPDFObject::ControlRect() const
{
    const int nInset = m_bShowBorder ? 1 : 0;
    return {m_rcRect.left + nInset, m_rcRect.top + nInset, m_rcRect.right - nInset, m_rcRect.bottom - nInset};
}

void CQuorvelaPDFObject::OnParentResize(int nWidth, int nHeight)
{
    ResizeWithControl(nWidth, nHeight);
}

#ifdef _WIN32

namespace {
const char kActualSize[] = "ActualSize";
const float kActualSizeZoom = 100.0f;
}  // namespace

template <class Calls>
BOOL CQuorvelaPDFObject::CallControl(Calls calls, int* pCode) const
{
    CAcroAXDocShim* pControl = GetLiveControl();
    // Starts as the answer for a missing control, so only a guarded call that ran can change it to
    // 0 or to the guard's own code.
    int nCode = kErrorNoControl;
    if (pControl != nullptr)
        nCode = GuardedControlCall([&] { calls(*pControl); });
    if (pCode != nullptr)
        *pCode = nCode;
    return nCode == 0;
}

// The field keeps the new value even when there is no control or the call is refused; SetUpControl
// hands it over when a control is next made. FALSE therefore has two meanings, and the code tells
// them apart: 0 for an unchanged value, another code for one that was stored but not taken.
template <class T, class Calls>
BOOL CQuorvelaPDFObject::StoreAndSend(T& field, const T& value, Calls calls, int* pCode)
{
    if (field == value) {
        if (pCode != nullptr)
            *pCode = 0;
        return FALSE;
    }
    field = value;
    return CallControl(calls, pCode);
}

void CQuorvelaPDFObject::Draw(CWnd* pWnd, CDC* pDC, CMFCToolTipCtrl*, int)
{
    if (!m_bVisible)
        return;
    if (CAcroAXDocShim* pControl = GetLiveControl()) {
        CRect rcWindow;
        // The rectangle comes in screen coordinates and has to be turned into those of pWnd before
        // it can be compared with ControlRect.
        pControl->GetWindowRect(rcWindow);
        if (pWnd != nullptr)
            pWnd->ScreenToClient(rcWindow);
        const RECT rcControl = ControlRect();
        // The window is moved only when its place differs. The move itself asks for no repaint, as
        // the Invalidate below covers both cases.
        if (!::EqualRect(&rcWindow, &rcControl))
            pControl->MoveWindow(&rcControl, FALSE);
        pControl->Invalidate(TRUE);
        PaintFrame(pDC);
        return;
    }
    // A control whose window went without us is let go before a new one.
    DestroyControl();
    PaintFrame(pDC);
    if (!CreateControl(pWnd))
        PaintPlaceholder(pDC);
}

BOOL CQuorvelaPDFObject::CreateControl(CWnd* pParent)
{
    // The id is taken before the parent is checked, so the early return has to give it back too.
    // An id of -1 means none was to be had.
    const int nId = AllocateControlId();
    if (nId == -1 || pParent == nullptr) {
        ReleaseControlId(nId);
        return FALSE;
    }
    DWORD dwStyle = WS_CHILD | WS_TABSTOP;
    if (m_bVisible)
        dwStyle |= WS_VISIBLE;
    if (!m_bEnabled)
        dwStyle |= WS_DISABLED;
    // This object owns the control from here until DestroyControl deletes it. When the window
    // can't be made, m_pControl stays null and the next Draw tries again.
    auto* pControl = new CAcroAXDocShim;
    if (!pControl->Create("PDF", dwStyle, ControlRect(), pParent, static_cast<UINT>(nId))) {
        // The id goes back, or every paint of a page without the reader
        // would take another until none was left.
        ReleaseControlId(nId);
        delete pControl;
        return FALSE;
    }
    // Both members are set before SetUpControl, which works on m_pControl and whose ApplyView
    // finds the control through GetLiveControl.
    m_pControl = pControl;
    m_nControlId = nId;
    SetUpControl();
    return TRUE;
}

// A call the reader refuses ends the set-up; the control stays with what it
// took.
void CQuorvelaPDFObject::SetUpControl()
{
    CAcroAXDocShim& control = *m_pControl;
    const CPageObjectHost* pHost = GetHost();
    const CString strFile = pHost != nullptr ? pHost->ResolveSourcePath(m_strFile) : m_strFile;
    const int nCode = GuardedControlCall([&] {
        control.LoadFile(strFile);
        control.SetShowScrollbars(m_bShowScrollbars);
        control.SetShowToolbar(m_bShowToolbar);
        control.SetLayoutMode(m_strLayout);
        control.SetPageMode(m_strPageMode);
    });
    // The view is sent last, on top of the loaded file and its layout, and only when the reader
    // took all the calls before it.
    if (nCode == 0)
        ApplyView();
    control.SetFocus();
}

void CQuorvelaPDFObject::PaintFrame(CDC* pDC) const
{
    if (!m_bShowBorder || pDC == nullptr)
        return;
    const int nSaved = pDC->SaveDC();
    pDC->SetBkMode(OPAQUE);
    pDC->SetBkColor(RGB(255, 255, 255));
    HPEN hPen = ::CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_WINDOWFRAME));
    // The empty brush leaves the inside unpainted. Rectangle leaves out the right and bottom edge,
    // so for 0, 0, 400, 300 the line runs in columns 0 and 399 and rows 0 and 299, just outside
    // the control's rectangle.
    HDC hDC = pDC->GetSafeHdc();
    ::SelectObject(hDC, hPen);
    ::SelectObject(hDC, ::GetStockObject(NULL_BRUSH));
    ::Rectangle(hDC, m_rcRect.left, m_rcRect.top, m_rcRect.right, m_rcRect.bottom);
    // Restoring puts the former pen back first; a pen still selected into a DC must not be
    // deleted.
    pDC->RestoreDC(nSaved);
    ::DeleteObject(hPen);
}

void CQuorvelaPDFObject::PaintPlaceholder(CDC* pDC) const
{
    if (pDC == nullptr)
        return;
    const CPageObjectHost* pHost = GetHost();
    CQZBrokenLinkPainter painter;
    const CRect rect(m_rcRect);
    painter.SetTarget(typePDF, &rect, pHost != nullptr ? pHost->ResolveSourcePath(m_strFile) : m_strFile);
    painter.m_nReason = 0;
    painter.Paint(pDC);
}

// May be called at any time and more than once: without a control it returns at once, and Draw
// relies on that before each attempt to make one.
void CQuorvelaPDFObject::DestroyControl()
{
    if (m_pControl == nullptr)
        return;
    ReleaseControlId(m_nControlId);
    CAcroAXDocShim* pControl = m_pControl;
    // The members are cleared before the control is touched, so code that comes back into this
    // object during the calls below no longer finds the old control and can't delete it twice.
    m_pControl = nullptr;
    m_nControlId = 0;
    // Only a control with a window is asked to drop its document. The guard keeps a refusal from
    // stopping the destruction that follows.
    if (::IsWindow(pControl->GetSafeHwnd()))
        GuardedControlCall([&] { pControl->SetSrc(""); });
    pControl->DestroyWindow();
    delete pControl;
}

// The window can go away with its parent while m_pControl still points to the object. Such a
// control counts as missing, so calls answer 8000 until Draw or DestroyControl lets it go.
CAcroAXDocShim* CQuorvelaPDFObject::GetLiveControl() const
{
    return m_pControl != nullptr && ::IsWindow(m_pControl->GetSafeHwnd()) ? m_pControl : nullptr;
}

CWnd* CQuorvelaPDFObject::GetControlWnd(BOOL bExisting) const
{
    // With bExisting FALSE the caller can get a control whose window is already gone.
    return bExisting ? GetLiveControl() : m_pControl;
}

void CQuorvelaPDFObject::MoveControlWindow()
{
    if (CAcroAXDocShim* pControl = GetLiveControl()) {
        const RECT rect = ControlRect();
        pControl->MoveWindow(&rect, TRUE);
    }
}

void CQuorvelaPDFObject::SetFile(const CString& strFile, int* pCode)
{
    if (m_strFile == strFile) {
        if (pCode != nullptr)
            *pCode = 0;
        return;
    }
    m_strFile = strFile;
    // Both attempts run inside one guard, so a refusal in either ends up in pCode. Without a
    // control the path is still stored, and SetUpControl loads it later.
    CallControl(
        [&](CAcroAXDocShim& c) {
            if (!c.LoadFile(strFile))
                c.SetSrc(strFile);
        },
        pCode);
}

BOOL CQuorvelaPDFObject::SetShowScrollbars(BOOL bShow, int* pCode)
{
    // Any value but 0 becomes 1 before the compare: a bShow of 5 equals a stored 1 and sends
    // nothing.
    const BYTE value = bShow ? 1 : 0;
    return StoreAndSend(
        m_bShowScrollbars, value, [&](CAcroAXDocShim& c) { c.SetShowScrollbars(value); }, pCode);
}

BOOL CQuorvelaPDFObject::SetShowToolbar(BOOL bShow, int* pCode)
{
    const BYTE value = bShow ? 1 : 0;
    return StoreAndSend(
        m_bShowToolbar, value, [&](CAcroAXDocShim& c) { c.SetShowToolbar(value); }, pCode);
}

BOOL CQuorvelaPDFObject::SetLayout(const CString& strLayout, int* pCode)
{
    return StoreAndSend(
        m_strLayout, strLayout, [&](CAcroAXDocShim& c) { c.SetLayoutMode(strLayout); }, pCode);
}

BOOL CQuorvelaPDFObject::SetPageMode(const CString& strMode, int* pCode)
{
    return StoreAndSend(
        m_strPageMode, strMode, [&](CAcroAXDocShim& c) { c.SetPageMode(strMode); }, pCode);
}

BOOL CQuorvelaPDFObject::SetShowBorder(BOOL bShow, int* pCode)
{
    const BYTE value = bShow ? 1 : 0;
    int nCode = 0;
    BOOL bDone = FALSE;
    if (m_bShowBorder != value) {
        m_bShowBorder = value;
        // Has to be asked before DestroyControl, after which the answer would be FALSE.
        // DestroyControl runs in either case and so also frees a control that has lost its window.
        bDone = HasControl();
        nCode = bDone ? 0 : kErrorNoControl;
        DestroyControl();
    }
    if (pCode != nullptr)
        *pCode = nCode;
    return bDone;
}

BOOL CQuorvelaPDFObject::ApplyView(int* pCode)
{
    // The offset plays no part here. The defaults "FitH" and 0 take the other way and go out as a
    // view with offset 0.
    if (m_strView == kActualSize)
        return CallControl([](CAcroAXDocShim& c) { c.SetZoom(kActualSizeZoom); }, pCode);
    return CallControl([&](CAcroAXDocShim& c) { c.SetView(m_strView, static_cast<float>(m_nViewOffset)); }, pCode);
}

BOOL CQuorvelaPDFObject::Navigate(int nKind, int* pCode)
{
    // The position in the table is the kind, so the order must stay: kind 2 calls GotoNextPage.
    // The upper limit follows from the table's size.
    static void (CAcroAXDocShim::*const kMoves[])() = {
        &CAcroAXDocShim::GotoFirstPage,    &CAcroAXDocShim::GotoLastPage,   &CAcroAXDocShim::GotoNextPage,
        &CAcroAXDocShim::GotoPreviousPage, &CAcroAXDocShim::GoForwardStack, &CAcroAXDocShim::GoBackwardStack,
    };
    const int nKinds = static_cast<int>(sizeof(kMoves) / sizeof(kMoves[0]));
    if (nKind >= 0 && nKind < nKinds)
        return CallControl([&](CAcroAXDocShim& c) { (c.*kMoves[nKind])(); }, pCode);
    // Another kind moves nothing, but a missing control still says so.
    const BOOL bLive = HasControl();
    if (pCode != nullptr)
        *pCode = bLive ? 0 : kErrorNoControl;
    return FALSE;
}

// The page is not stored, unlike the settings above, so a control made later does not get it from
// SetUpControl.
BOOL CQuorvelaPDFObject::GoToPage(int nPage, int* pCode)
{
    return CallControl([&](CAcroAXDocShim& c) { c.SetCurrentPage(nPage); }, pCode);
}

BOOL CQuorvelaPDFObject::SetZoomScroll(float percent, float left, float top, int* pCode)
{
    return CallControl([&](CAcroAXDocShim& c) { c.SetZoomScroll(percent, left, top); }, pCode);
}

BOOL CQuorvelaPDFObject::PrintWithDialog(int* pCode)
{
    return CallControl([](CAcroAXDocShim& c) { c.PrintWithDialog(); }, pCode);
}

BOOL CQuorvelaPDFObject::Print(int nFirst, int nLast, BOOL bShrink, int* pCode)
{
    // In this case nFirst is ignored; with 2 and 5 the call below gets pages 2 to 5.
    if (nLast == -1)
        return CallControl([&](CAcroAXDocShim& c) { c.PrintAllFit(bShrink); }, pCode);
    return CallControl([&](CAcroAXDocShim& c) { c.PrintPagesFit(nFirst, nLast, bShrink); }, pCode);
}

BOOL CQuorvelaPDFObject::SetNamedDest(const CString& strDestination, int* pCode)
{
    return CallControl([&](CAcroAXDocShim& c) { c.SetNamedDest(strDestination); }, pCode);
}

#else

// Without Windows there is no control to make, move or destroy, so these do nothing and the object
// can still be loaded, changed and stored.
void CQuorvelaPDFObject::Draw(CWnd*, CDC*, CMFCToolTipCtrl*, int) {}
void CQuorvelaPDFObject::DestroyControl() {}
void CQuorvelaPDFObject::MoveControlWindow() {}
CWnd* CQuorvelaPDFObject::GetControlWnd(BOOL) const
{
    return nullptr;
}

#endif
