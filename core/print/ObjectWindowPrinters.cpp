#include "core/print/ObjectWindowPrinters.h"

#include "objects/CDirectShowPlayerWnd.h"
#include "objects/CDirectShowWnd.h"
#include "objects/CQuorvelaVideoObject.h"
#include "objects/CQuorvelaWebObject.h"
#include "objects/CWebBrowser2.h"
#include "platform/afxwin/CClientDC.h"
#include "core/print/CQVSPrint.h"
#include "ui/image/CISImageEx.h"
#include "ui/image/CQZCompatibleDC.h"

#include <algorithm>
#include <oleidl.h>
#include <richedit.h>

namespace {

const IID kHtmlDocumentId = {0x626FC520, 0xA41E, 0x11CF, {0xA7, 0x31, 0x00, 0xA0, 0xC9, 0x08, 0x26, 0x37}};
const int kTwipsPerInch = 1440;

// The window's rectangle in the parent's client coordinates.
CRect RectInParent(const CWnd& window, const CWnd& parent)
{
    CRect rect;
    window.GetWindowRect(&rect);
    ::MapWindowPoints(nullptr, parent.GetSafeHwnd(), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

bool IsLiveWindow(const CWnd* window)
{
    return window != nullptr && ::IsWindow(window->GetSafeHwnd());
}

// Moves the DC's window origin so that the window's own (0, 0) lands on
// its place in the parent, for as long as it lives.
class OriginAt
{
public:
    OriginAt(CDC& dc, CPoint place) : m_dc(dc), m_old(dc.SetWindowOrg(-place.x, -place.y)) {}
    ~OriginAt() { m_dc.SetWindowOrg(m_old.x, m_old.y); }
    OriginAt(const OriginAt&) = delete;
    OriginAt& operator=(const OriginAt&) = delete;

private:
    CDC& m_dc;
    CPoint m_old;
};

// The rectangle in twips of a DC with this many pixels per inch.
RECT ToTwips(const CRect& rect, int dpiX, int dpiY)
{
    return RECT{::MulDiv(rect.left, kTwipsPerInch, dpiX), ::MulDiv(rect.top, kTwipsPerInch, dpiY),
                ::MulDiv(rect.right, kTwipsPerInch, dpiX), ::MulDiv(rect.bottom, kTwipsPerInch, dpiY)};
}

LONG CharFromPos(const CWnd& edit, LONG x, LONG y)
{
    POINTL point = {x, y};
    return static_cast<LONG>(edit.SendMessage(EM_CHARFROMPOS, 0, reinterpret_cast<LPARAM>(&point)));
}

// The top of the line in the control's client area; -1 past the last line.
LONG LineTop(const CWnd& edit, LONG line)
{
    const LRESULT first = edit.SendMessage(EM_LINEINDEX, static_cast<WPARAM>(line), 0);
    if (line < 0 || first < 0)
        return -1;
    POINTL point = {0, 0};
    edit.SendMessage(EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&point), first);
    return point.y;
}

// How far down the control's whole lines reach when `lastChar` lies in the
// lowest line it shows: a line the bottom edge cuts is left out, as a
// printed range leaves it out.
LONG WholeLinesBottom(const CWnd& edit, LONG lastChar, LONG height)
{
    const LONG line = static_cast<LONG>(edit.SendMessage(EM_EXLINEFROMCHAR, 0, lastChar));
    const LONG top = LineTop(edit, line);
    const LONG next = LineTop(edit, line + 1);
    const LONG above = LineTop(edit, line - 1);
    // The last line of the text is as high as the one above it.
    const LONG bottom = next > top ? next : (above >= 0 && above < top ? 2 * top - above : height);
    return bottom <= height ? height : std::max(top, 0L);
}

// The part of a scroll bar from `from` to `to` along its length.
CRect Span(const CRect& bar, bool vertical, LONG from, LONG to)
{
    return vertical ? CRect(bar.left, bar.top + from, bar.right, bar.top + to)
                    : CRect(bar.left + from, bar.top, bar.left + to, bar.bottom);
}

// One scroll bar of the window, in the window's own coordinates, drawn as
// the classic look draws it: the track, the two arrow buttons, the thumb.
void DrawScrollBar(CDC& dc, HWND window, LONG id)
{
    SCROLLBARINFO info = {};
    info.cbSize = sizeof(info);
    if (!::GetScrollBarInfo(window, id, &info) || (info.rgstate[0] & (STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_OFFSCREEN)))
        return;
    CRect windowRect;
    ::GetWindowRect(window, &windowRect);
    CRect bar(info.rcScrollBar);
    bar.OffsetRect(-windowRect.left, -windowRect.top);
    const bool vertical = id == OBJID_VSCROLL;
    const LONG length = vertical ? bar.Height() : bar.Width();
    const UINT inactive = (info.rgstate[0] & STATE_SYSTEM_UNAVAILABLE) ? DFCS_INACTIVE : 0;
    CRect first = Span(bar, vertical, 0, info.dxyLineButton);
    CRect last = Span(bar, vertical, length - info.dxyLineButton, length);
    CRect thumb = Span(bar, vertical, info.xyThumbTop, info.xyThumbBottom);
    dc.FillSolidRect(&bar, ::GetSysColor(COLOR_SCROLLBAR));
    ::DrawFrameControl(dc.GetSafeHdc(), &first, DFC_SCROLL, (vertical ? DFCS_SCROLLUP : DFCS_SCROLLLEFT) | inactive);
    ::DrawFrameControl(dc.GetSafeHdc(), &last, DFC_SCROLL, (vertical ? DFCS_SCROLLDOWN : DFCS_SCROLLRIGHT) | inactive);
    if (inactive == 0 && !thumb.IsRectEmpty())
        dc.DrawEdge(&thumb, EDGE_RAISED, BF_RECT | BF_MIDDLE);
}

// The document's content drawn by its view object into the memory DC.
BOOL DrawDocument(IDispatch* document, CDC& target, CDC& memory, const CRect& bounds)
{
    IUnknown* html = nullptr;
    if (FAILED(document->QueryInterface(kHtmlDocumentId, reinterpret_cast<void**>(&html))) || html == nullptr)
        return FALSE;
    IViewObject* view = nullptr;
    const HRESULT asked = html->QueryInterface(IID_IViewObject, reinterpret_cast<void**>(&view));
    html->Release();
    if (FAILED(asked) || view == nullptr)
        return FALSE;
    const RECTL rect = {0, 0, bounds.Width(), bounds.Height()};
    const HRESULT drawn = view->Draw(DVASPECT_CONTENT, -1, nullptr, nullptr, target.GetSafeHdc(), memory.GetSafeHdc(),
                                     &rect, nullptr, nullptr, 0);
    view->Release();
    return SUCCEEDED(drawn);
}

}  // namespace

void PrintWindowFrame(CDC& dc, CWnd& window, CWnd& parent)
{
    OriginAt origin(dc, RectInParent(window, parent).TopLeft());
    CQVSPrint::DrawWindowBorder(&dc, &window);
    const LONG_PTR style = ::GetWindowLongPtrA(window.GetSafeHwnd(), GWL_STYLE);
    if (style & WS_VSCROLL)
        DrawScrollBar(dc, window.GetSafeHwnd(), OBJID_VSCROLL);
    if (style & WS_HSCROLL)
        DrawScrollBar(dc, window.GetSafeHwnd(), OBJID_HSCROLL);
}

void PrintWindowClient(CDC& dc, CWnd& window, CWnd& parent, DWORD flags, LONG rows)
{
    CRect rect;
    window.GetClientRect(&rect);
    ::MapWindowPoints(window.GetSafeHwnd(), parent.GetSafeHwnd(), reinterpret_cast<POINT*>(&rect), 2);
    CBitmap bitmap;
    if (rect.IsRectEmpty() || rows <= 0 || !bitmap.CreateCompatibleBitmap(&dc, rect.Width(), rect.Height()))
        return;
    CQZCompatibleDC memory(&dc, &bitmap);
    memory.BitBlt(0, 0, rect.Width(), rect.Height(), &dc, rect.left, rect.top, SRCCOPY);
    SendPrintMessage(&window, &memory, flags & ~PRF_NONCLIENT);
    dc.BitBlt(rect.left, rect.top, rect.Width(), std::min<LONG>(rows, rect.Height()), &memory, 0, 0, SRCCOPY);
}

BOOL PrintFlashObject(CDC& dc, CQuorvelaBaseObject& object, CWnd& parent)
{
    CWnd* control = object.GetControlWnd(TRUE);
    if (!IsLiveWindow(control))
        return FALSE;
    // The control's own window lies inside the window that hosts it: each
    // paints at its place.
    for (HWND window = control->GetSafeHwnd(); window != nullptr;
         window = window == control->GetSafeHwnd() ? ::GetWindow(window, GW_CHILD) : ::GetWindow(window, GW_HWNDNEXT)) {
        OriginAt origin(dc, RectInParent(*CWnd::FromHandle(window), parent).TopLeft());
        ::SendMessageA(window, WM_PAINT, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
    }
    return TRUE;
}

BOOL PrintVideoObject(CDC& dc, CQuorvelaBaseObject& object, CWnd& parent)
{
    auto& video = static_cast<CQuorvelaVideoObject&>(object);
    CDirectShowPlayerWnd* player = video.GetLivePlayer();
    CDirectShowWnd* screen = player != nullptr ? player->GetVideoWnd() : nullptr;
    if (!IsLiveWindow(player) || !IsLiveWindow(screen))
        return FALSE;
    const CRect rect = RectInParent(*player, parent);
    dc.FillSolidRect(&rect, video.m_crStageColor);
    if (video.m_nCPStyle != CQuorvelaVideoObject::panelNone) {
        const CRect bar(rect.left, rect.bottom - player->m_rcBar.Height(), rect.right, rect.bottom);
        dc.FillSolidRect(&bar, video.m_crPanelColor);
    }
    CISImageEx frame;
    const CRect frameRect = RectInParent(*screen, parent);
    if (screen->GetCurrentImage(frame) && frame.Resize(frameRect.Size(), 0, FALSE) == ISR_OK)
        frame.Draw(dc.GetSafeHdc(), frameRect.TopLeft(), nullptr);
    return TRUE;
}

BOOL PrintWebObject(CDC& dc, CQuorvelaBaseObject& object, CWnd& parent)
{
    CWebBrowser2* browser = static_cast<CQuorvelaWebObject&>(object).GetLiveBrowser();
    if (!IsLiveWindow(browser))
        return FALSE;
    IDispatch* document = browser->GetDocument();
    if (document == nullptr)
        return FALSE;
    const CRect rect = RectInParent(*browser, parent);
    OriginAt origin(dc, rect.TopLeft());
    CClientDC screen(nullptr);
    CBitmap bitmap;
    BOOL drawn = FALSE;
    if (bitmap.CreateCompatibleBitmap(&screen, rect.Width(), rect.Height())) {
        CQZCompatibleDC memory(&screen, &bitmap);
        drawn = DrawDocument(document, dc, memory, rect);
        if (drawn)
            dc.BitBlt(0, 0, rect.Width(), rect.Height(), &memory, 0, 0, SRCCOPY);
    }
    document->Release();
    return drawn;
}

BOOL PrintRichTextObject(CDC& dc, CQuorvelaBaseObject& object, CWnd& parent)
{
    CWnd* edit = object.GetControlWnd(TRUE);
    if (!IsLiveWindow(edit))
        return FALSE;
    CRect rect;
    edit->GetClientRect(&rect);
    ::MapWindowPoints(edit->GetSafeHwnd(), parent.GetSafeHwnd(), reinterpret_cast<POINT*>(&rect), 2);
    FORMATRANGE range = {};
    range.hdc = dc.GetSafeHdc();
    range.hdcTarget = dc.GetSafeHdc();
    range.rc = ToTwips(rect, dc.GetDeviceCaps(LOGPIXELSX), dc.GetDeviceCaps(LOGPIXELSY));
    range.rcPage = range.rc;
    // Only what the control shows: the characters at its top-left and
    // bottom-right corners bound the range.
    range.chrg.cpMin = CharFromPos(*edit, 1, 1);
    range.chrg.cpMax = CharFromPos(*edit, rect.Width() - 1, rect.Height() - 1);
    const LRESULT printed = edit->SendMessage(EM_FORMATRANGE, TRUE, reinterpret_cast<LPARAM>(&range));
    edit->SendMessage(EM_FORMATRANGE, FALSE, 0);
    // A rich edit that renders nothing for a range that holds text (Wine's
    // does so) but prints its client area gives that picture, cut where the
    // printed range would end.
    if (printed <= range.chrg.cpMin && range.chrg.cpMax > range.chrg.cpMin)
        PrintWindowClient(dc, *edit, parent, PRF_CLIENT | PRF_ERASEBKGND,
                          WholeLinesBottom(*edit, range.chrg.cpMax, rect.Height()));
    return TRUE;
}

BOOL PrintGridObject(CDC& dc, CQuorvelaBaseObject& object, CWnd& parent)
{
    CWnd* grid = object.GetControlWnd(TRUE);
    if (!IsLiveWindow(grid))
        return FALSE;
    PrintWindowFrame(dc, *grid, parent);
    PrintWindowClient(dc, *grid, parent, PRF_CLIENT | PRF_ERASEBKGND | PRF_CHILDREN | PRF_OWNED);
    return TRUE;
}
