/*
 * Renders a window into an off-screen bitmap and stretches it onto one printer sheet. OnPrintPage
 * asks FindSource what to print now; PrintSheet works out the placement, sets the printer's
 * mapping, has Capture fill the bitmap and copies the visible part across. Capture works in layers
 * whose order matters: drawn content, child windows from bottom to top, then the objects with
 * printers of their own, which paint over what is there. FindSource is virtual, so a derived job
 * can send another window down the same path.
 */
#include "core/print/CQVSPrint.h"

#include "core/document/CRuntimeDoc.h"
#include "core/records/CQuorvelaMenuPage.h"
#include "core/view/CRuntimeView.h"
#include "objects/CQuorvelaBaseObject.h"
#include "platform/afxwin/CClientDC.h"
#include "core/print/ObjectWindowPrinters.h"
#include "support/system/GetFitScale.h"
#include "ui/image/CDIBSMemDC.h"
#include "ui/image/CQZCompatibleDC.h"

#include <algorithm>
#include <set>

namespace {

// Printer pixels per screen pixel along one axis; 1 where a device gives
// no resolution.
double PixelRatio(const CDC& printer, const CDC& screen, int index)
{
    // A 600 dpi printer and a 96 dpi screen give 6.25, so 800 screen pixels become 5000 printer
    // pixels.
    const int screenDpi = screen.GetDeviceCaps(index);
    const int printerDpi = printer.GetDeviceCaps(index);
    return screenDpi > 0 && printerDpi > 0 ? static_cast<double>(printerDpi) / screenDpi : 1.0;
}

// A scaled side: the extra pixel covers the truncation, and the sheet's
// edge is never passed.
LONG ScaleSide(LONG side, double scale, LONG limit)
{
    // A side of 999 at 0.5 gives 500, where plain truncation gives 499; with a limit of 499 it
    // gives 499.
    return std::min(static_cast<LONG>((side + 1) * scale), limit);
}

// The visible child windows of `parent`, bottom to top, each printed at
// its place in `top`, then its own children. One at a time: not every
// system honours PRF_CHILDREN. The client areas in `printedLater` are left
// to their objects' printers.
void CaptureChildWindows(CDC& dc, HWND parent, CWnd& top, const std::set<HWND>& printedLater)
{
    // GW_CHILD answers the topmost child, so the walk starts from its last sibling and goes
    // backwards. Upper windows are then painted over the lower ones they cover.
    const HWND first = ::GetWindow(parent, GW_CHILD);
    for (HWND child = first != nullptr ? ::GetWindow(first, GW_HWNDLAST) : nullptr; child != nullptr;
         child = ::GetWindow(child, GW_HWNDPREV)) {
        if (!::IsWindowVisible(child))
            continue;
        CWnd& window = *CWnd::FromHandle(child);
        PrintWindowFrame(dc, window, top);
        // A window in the set still gets its frame and its children; only its client area waits
        // for PrintObjects.
        if (printedLater.count(child) == 0)
            PrintWindowClient(dc, window, top, PRF_CLIENT | PRF_ERASEBKGND);
        CaptureChildWindows(dc, child, top, printedLater);
    }
}

// The rich edits' windows: what they print of themselves shows the lines
// their objects' printers leave out, and not every system's rich edit
// prints itself at all.
std::set<HWND> ClientsPrintedLater(const CQuorvelaMenuPage& container)
{
    std::set<HWND> windows;
    // GetNext moves pos on, which is why the loop has no step of its own.
    for (POSITION pos = container.m_objects.GetHeadPosition(); pos != nullptr;) {
        const auto* object = static_cast<const CQuorvelaBaseObject*>(container.m_objects.GetNext(pos));
        const CWnd* control =
            object->m_nType == CQuorvelaBaseObject::typeRichText ? object->GetControlWnd(TRUE) : nullptr;
        if (control != nullptr)
            windows.insert(control->GetSafeHwnd());
    }
    return windows;
}

}  // namespace

double GetPrintScale(const CRect& source, const CRect& target)
{
    return GetFitScale(source, target);
}

LRESULT SendPrintMessage(CWnd* window, CDC* dc, DWORD flags)
{
    // A null dc still sends the message, with a null handle; only a null window stops it.
    const WPARAM handle = reinterpret_cast<WPARAM>(dc != nullptr ? dc->GetSafeHdc() : nullptr);
    return window != nullptr ? window->SendMessage(WM_PRINT, handle, flags) : 0;
}

CQVSPrint::CQVSPrint(BOOL showPrintDialog, BOOL fitToPage)
    : m_bShowPrintDialog(showPrintDialog), m_bFitToPage(fitToPage)
{}

PrintPlacement CQVSPrint::PlaceOnSheet(CSize source, double ratioX, double ratioY, CSize sheet, BOOL fitToPage)
{
    PrintPlacement placement;
    // With 800 x 600 at 6.25 the size is 5000 x 3750. On a sheet of 4000 x 6000 it is too wide, so
    // a scale of 0.8 makes it 4000 x 3000, at offset 0, 1500.
    placement.size = CSize(static_cast<LONG>(source.cx * ratioX), static_cast<LONG>(source.cy * ratioY));
    const CSize& size = placement.size;
    // A picture can be both, too wide yet not tall enough, and is then shrunk whatever fitToPage
    // says. One of exactly the sheet's size is neither and keeps scale 1.
    const bool larger = size.cx > sheet.cx || size.cy > sheet.cy;
    const bool smaller = size.cx < sheet.cx || size.cy < sheet.cy;
    if (larger || (fitToPage && smaller)) {
        placement.scale = GetPrintScale(CRect(0, 0, size.cx, size.cy), CRect(0, 0, sheet.cx, sheet.cy));
        placement.size =
            CSize(ScaleSide(size.cx, placement.scale, sheet.cx), ScaleSide(size.cy, placement.scale, sheet.cy));
    }
    // Neither side passes the sheet by now, so both offsets are 0 or more.
    placement.offset = CPoint((sheet.cx - placement.size.cx) / 2, (sheet.cy - placement.size.cy) / 2);
    return placement;
}

BOOL CQVSPrint::OnPreparePrinting(CPrintInfo* info)
{
    // Must be set before the base class call, or it comes too late to skip the print dialog.
    if (!m_bShowPrintDialog)
        info->m_bDirect = TRUE;
    PrintSource source;
    // Looked up only after the base class returns, since the dialog may have been open meanwhile;
    // a source gone by then stops the job. The result is dropped because OnPrintPage looks again.
    return CQZPrintBase::OnPreparePrinting(info) && FindSource(source);
}

BOOL CQVSPrint::FindSource(PrintSource& source)
{
    CRuntimeView* view = g_pRuntimeView;
    if (view == nullptr || !::IsWindow(view->GetSafeHwnd()))
        return FALSE;
    const CRuntimeDoc* doc = view->GetDocument();
    CQuorvelaMenuPage* page = doc != nullptr ? doc->GetCurrentPage() : nullptr;
    if (page == nullptr)
        return FALSE;
    source.window = view;
    source.visible = view->GetVisiblePageRect();
    source.container = page;
    // The lambda holds a bare view pointer, so a PrintSource is for immediate use and must not be
    // stored.
    source.drawContent = [view](CDC* dc) { view->OnDraw(dc); };
    return TRUE;
}

BOOL CQVSPrint::OnPrintPage(CDC* printer, CPrintInfo* info)
{
    PrintSource source;
    if (printer == nullptr || info == nullptr || !FindSource(source))
        return FALSE;
    return PrintSheet(*printer, source);
}

BOOL CQVSPrint::PrintSheet(CDC& printer, const PrintSource& source)
{
    CClientDC screen(source.window);
    const CSize sheet(printer.GetDeviceCaps(HORZRES), printer.GetDeviceCaps(VERTRES));
    const PrintPlacement placement = PlaceOnSheet(source.visible.Size(), PixelRatio(printer, screen, LOGPIXELSX),
                                                  PixelRatio(printer, screen, LOGPIXELSY), sheet, m_bFitToPage);
    // Stored before the checks below, so GetScale tells the last placement even when nothing was
    // printed.
    m_scale = placement.scale;
    // A minimised window shows nothing: the sheet stays blank.
    if (source.visible.IsRectEmpty() || placement.size.cx <= 0 || placement.size.cy <= 0)
        return FALSE;
    // In this mode the window extent must be set before the viewport extent. Afterwards one
    // logical unit is one screen pixel: a width of 800 on a viewport of 4000 makes each pixel 5
    // printer pixels wide.
    printer.SetMapMode(MM_ISOTROPIC);
    printer.SetWindowExt(source.visible.Width(), source.visible.Height());
    printer.SetViewportExt(placement.size.cx, placement.size.cy);
    printer.SetViewportOrg(placement.offset.x, placement.offset.y);
    // The mapping makes the BitBlt below stretch, so this mode governs it although StretchBlt is
    // not called.
    if (::GetStretchBltMode(printer) != COLORONCOLOR)
        printer.SetStretchBltMode(COLORONCOLOR);
    CRect windowRect;
    source.window->GetWindowRect(&windowRect);
    CBitmap bitmap;
    // Sized to the window with its frame, so the client area fits from 0, 0 and the visible
    // rectangle can be read at its own coordinates.
    if (!bitmap.CreateCompatibleBitmap(&screen, windowRect.Width(), windowRect.Height()))
        return FALSE;
    CQZCompatibleDC memory(&screen, &bitmap);
    // A failed capture does not stop the copy below: what was painted so far is still printed, and
    // the caller gets the FALSE.
    const BOOL good = Capture(memory, windowRect.Size(), source);
    // The visible part only: in full screen the page sits inside a margin.
    printer.BitBlt(0, 0, source.visible.Width(), source.visible.Height(), &memory, source.visible.left,
                   source.visible.top, SRCCOPY);
    return good;
}

BOOL CQVSPrint::Capture(CDC& memory, CSize size, const PrintSource& source)
{
    const CRect area(0, 0, size.cx, size.cy);
    CDIBSMemDC surface(&memory, &area, nullptr, TRUE, TRUE, FALSE, FALSE);
    surface.SetStretchBltMode(COLORONCOLOR);
    source.drawContent(&surface);
    CaptureChildWindows(surface, source.window->GetSafeHwnd(), *source.window, ClientsPrintedLater(*source.container));
    return PrintObjects(surface, source);
}

// The drawn objects are in the picture already: only the windowed kinds
// with printers of their own come again, so that nothing blends twice.
BOOL CQVSPrint::PrintObjects(CDC& surface, const PrintSource& source)
{
    for (POSITION pos = source.container->m_objects.GetHeadPosition(); pos != nullptr;) {
        auto* object = static_cast<CQuorvelaBaseObject*>(source.container->m_objects.GetNext(pos));
        // HasOwnPrintWindow turns a null object away first; PrintObjectWindow would call it a
        // failure. The first failure ends the pass, leaving later objects unpainted.
        if (HasOwnPrintWindow(object) && !PrintObjectWindow(&surface, object, source.window))
            return FALSE;
    }
    return TRUE;
}

BOOL CQVSPrint::HasOwnPrintWindow(const CQuorvelaBaseObject* object)
{
    if (object == nullptr)
        return FALSE;
    const int type = object->m_nType;
    // The ranges rest on the order of the type constants: a constant added inside one of them is
    // let in here too.
    return (type >= CQuorvelaBaseObject::typeFlash && type <= CQuorvelaBaseObject::typeInput) ||
           (type >= CQuorvelaBaseObject::typeListBox && type <= CQuorvelaBaseObject::typeCheckBox) ||
           type == CQuorvelaBaseObject::typeGrid || type == CQuorvelaBaseObject::typePDF ||
           type == CQuorvelaBaseObject::typexButton;
}

BOOL CQVSPrint::PrintObjectWindow(CDC* dc, CQuorvelaBaseObject* object, CWnd* parent)
{
    if (dc == nullptr || object == nullptr)
        return FALSE;
    // A hidden object counts as done, so the pass goes on to the next one.
    if (!object->m_bVisible)
        return TRUE;
    switch (object->m_nType) {
    case CQuorvelaBaseObject::typeFlash: return PrintFlashObject(*dc, *object, *parent);
    case CQuorvelaBaseObject::typeVideo: return PrintVideoObject(*dc, *object, *parent);
    case CQuorvelaBaseObject::typeWeb: return PrintWebObject(*dc, *object, *parent);
    case CQuorvelaBaseObject::typeRichText: return PrintRichTextObject(*dc, *object, *parent);
    case CQuorvelaBaseObject::typeGrid: return PrintGridObject(*dc, *object, *parent);
    // Kinds that HasOwnPrintWindow lets in without a case here, such as typePDF, rely on
    // CaptureChildWindows for their picture. TRUE keeps the pass going.
    default: return TRUE;
    }
}

void CQVSPrint::DrawWindowBorder(CDC* dc, CWnd* window)
{
    CRect rect;
    window->GetWindowRect(&rect);
    // Moves the corner to 0, 0, so the DC's origin must be the window's top left: 100, 50 to 300,
    // 150 becomes 0, 0 to 200, 100.
    rect.OffsetRect(-rect.left, -rect.top);
    const LONG_PTR style = ::GetWindowLongPtrA(window->GetSafeHwnd(), GWL_STYLE);
    const LONG_PTR exStyle = ::GetWindowLongPtrA(window->GetSafeHwnd(), GWL_EXSTYLE);
    DrawBorderEdge(dc, rect, (style & WS_BORDER) != 0, (exStyle & WS_EX_CLIENTEDGE) != 0);
}

void CQVSPrint::DrawBorderEdge(CDC* dc, const CRect& rect, BOOL border, BOOL clientEdge)
{
    // BF_ADJUST shrinks this copy after the border is drawn, so the sunken client edge lands
    // inside the border and not on top of it. With neither style nothing is drawn.
    CRect inner = rect;
    if (border) {
        const UINT edge = clientEdge ? BDR_RAISEDINNER | BDR_SUNKENINNER : BDR_RAISEDOUTER | BDR_SUNKENOUTER;
        dc->DrawEdge(&inner, edge, BF_RECT | BF_ADJUST | (clientEdge ? BF_FLAT : BF_MONO));
    }
    if (clientEdge)
        dc->DrawEdge(&inner, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
}
