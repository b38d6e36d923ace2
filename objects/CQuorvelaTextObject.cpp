/*
 * Draws a text in one of four orientations and keeps its rectangle and font in step with each
 * other. Draw goes from font to rectangle: it measures the text and rewrites m_rcRect to suit.
 * RecalcRect and OnParentResize go the other way and look for a font height that suits a
 * rectangle, while CalcTextRect reports the text's rectangle without changing the object.
 * m_rcAnchored holds the rectangle that window resizing works from, apart from m_rcRect, since
 * drawing refits the latter to the text.
 */
#include "objects/CQuorvelaTextObject.h"

#include "objects/ObjectTextMeasure.h"

#ifdef _WIN32
#include "platform/afxwin/AfxWin.h"
#include "platform/afxwin/CClientDC.h"
#include "platform/afxwin/CMFCToolTipCtrl.h"
#endif

#include <algorithm>

IMPLEMENT_SERIAL(CQuorvelaTextObject, CQuorvelaDrawnTextObject, VERSIONABLE_SCHEMA | 1)

namespace {
const RECT kDefaultRect = {0, 0, 200, 150};
const COLORREF kDefaultColor = 10040064;  // 0, 51, 153
const int kDefaultFontHeight = -21;

// Widened before subtracting: a right edge of 2,000,000,000 and a left edge of -2,000,000,000 give
// 4,000,000,000, more than a 32-bit LONG can hold.
long long WidthOf(const RECT& rect)
{
    return static_cast<long long>(rect.right) - rect.left;
}

long long HeightOf(const RECT& rect)
{
    return static_cast<long long>(rect.bottom) - rect.top;
}
}  // namespace

CQuorvelaTextObject::CQuorvelaTextObject()
    : CQuorvelaDrawnTextObject(typeLabel, kDefaultRect, kDefaultColor, kDefaultFontHeight)
{
    // The Label's own: a new Paragraph keeps the base's 0.
    m_nReserved4 = 1;
}

void CQuorvelaTextObject::Serialize(CArchive& ar)
{
    // This calls CQuorvelaBaseObject and not the direct parent CQuorvelaDrawnTextObject, so the
    // text, colours, font and sounds are written here, and the loading branch must read them in
    // the same order.
    CQuorvelaBaseObject::Serialize(ar);
    int nSchema = 1;
    if (ar.IsStoring()) {
        ar << nSchema << m_strText;
        for (COLORREF crColor : m_crColors)
            ar << crColor;
        m_font.Serialize(ar);
        ar << m_nAlignment << m_nOrientation << m_bAutoSize << m_strHighlightSoundFile << m_nHighlightSound
           << m_strClickSoundFile << m_nClickSound;
        return;
    }
    ar >> nSchema >> m_strText;
    for (COLORREF& crColor : m_crColors)
        ar >> crColor;
    m_font.Serialize(ar);
    ar >> m_nAlignment >> m_nOrientation >> m_bAutoSize >> m_strHighlightSoundFile >> m_nHighlightSound >>
        m_strClickSoundFile >> m_nClickSound;
    m_rcAnchored = m_rcRect;
}

void CQuorvelaTextObject::SaveAnchorReference()
{
    CQuorvelaBaseObject::SaveAnchorReference();
    // Without a page view the old reference stays. Draw refits m_rcRect to the text, so anchoring
    // needs this separate copy to remember the intended area.
    if (GetHost() != nullptr && GetHost()->GetPageView() != nullptr)
        m_rcAnchored = m_rcRect;
}

// Turns the rectangle by exchanging its sides around a fixed corner: bottom left between flat and
// 90, top left between flat and 270. From {10, 20, 110, 50}, 0 to 90 gives {10, -50, 40, 50}, and
// 90 to 270 then gives {10, 20, 40, 120}, the same as 0 to 270 directly. Between 0 and 180 only
// the stored orientation changes. The rectangle must still suit nOld, or the wrong corner is held.
void CQuorvelaTextObject::SetOrientation(int nOld, int nNew)
{
    RECT& r = m_rcRect;
    const long long w = WidthOf(r);
    const long long h = HeightOf(r);
    const BOOL bFlat = nOld == 0 || nOld == 180;
    const BOOL bToFlat = nNew == 0 || nNew == 180;
    if ((bFlat && nNew == 90) || (nOld == 90 && bToFlat)) {
        r.top = ClampCoordinate(r.bottom - w);
        r.right = ClampCoordinate(r.left + h);
    } else if ((bFlat && nNew == 270) || (nOld == 270 && bToFlat)) {
        r.right = ClampCoordinate(r.left + h);
        r.bottom = ClampCoordinate(r.top + w);
    } else if (nOld == 90 && nNew == 270) {
        const long long nTop = r.bottom - w;
        r.top = ClampCoordinate(nTop);
        r.bottom = ClampCoordinate(nTop + h);
    } else if (nOld == 270 && nNew == 90) {
        const long long nBottom = r.top + w;
        r.bottom = ClampCoordinate(nBottom);
        r.top = ClampCoordinate(nBottom - h);
    }
    m_nOrientation = nNew;
}

#ifdef _WIN32
namespace {

BOOL IsUpright(int nOrientation)
{
    return nOrientation == 90 || nOrientation == 270;
}

// A screen DC of the page view for measuring; the whole screen's when there
// is no view, so measuring never fails for want of a window.
class CMeasuringDC : public CClientDC
{
public:
    CMeasuringDC()
        : CClientDC(CQuorvelaBaseObject::GetHost() != nullptr ? CQuorvelaBaseObject::GetHost()->GetPageView() : nullptr)
    {}
};

// The text's size in the font's fields, unturned.
SIZE MeasureText(const CString& strText, const CQZFont& font, CDC* pDC)
{
    RECT rect = {0, 0, 0, 0};
    MeasureObjectText(strText, font.m_nHeight, font.m_nWeight, font.m_bItalic, font.m_bUnderline, font.m_bStrikeOut,
                      font.m_nCharSet, font.m_strFaceName, pDC, rect, 0, TRUE);
    return {rect.right - rect.left, rect.bottom - rect.top};
}

// The extent of one line as the Label's drawing measures it.
LONG LineExtent(CDC* pDC, const CString& strLine, UINT nFormat)
{
    RECT calc = {0, 0, 0, 0};
    ::DrawTextA(pDC->GetSafeHdc(), strLine, strLine.GetLength(), &calc, nFormat | DT_CALCRECT | DT_NOCLIP);
    return calc.right - calc.left;
}

}  // namespace

void CQuorvelaTextObject::Draw(CWnd* pWnd, CDC* pDC, CMFCToolTipCtrl* pToolTip, int)
{
    if (!m_bVisible) {
        PlaceTool(pWnd, pToolTip, FALSE);
        return;
    }
    // Any other value, such as 45, is drawn flat without changing m_nOrientation. The rotation is
    // kept in tenths of a degree, so 90 becomes 900.
    const int nOrientation = (IsUpright(m_nOrientation) || m_nOrientation == 180) ? m_nOrientation : 0;
    m_font.m_nRotation = nOrientation * 10;
    CFont font;
    m_font.CreateFont(&font, CQZFont::kAutomaticQuality);
    CFont* pOld = font.GetSafeHandle() != nullptr ? pDC->SelectObject(&font) : nullptr;
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(GetStateColor());
    const UINT nFormat = GetTextFormat();
    RECT measured = {0, 0, 0, 0};
    MeasureObjectText(m_strText, 0, 0, 0, 0, 0, 0, CString(), pDC, measured, 0, FALSE);
    const LONG mw = measured.right;
    const LONG mh = measured.bottom;
    std::vector<CString> lines = SplitObjectTextLines(m_strText);
    // At least 1, because the turned branches divide by it to get the distance between lines; a
    // split without lines would otherwise divide by zero.
    const LONG n = std::max<LONG>(1, static_cast<LONG>(std::min<size_t>(lines.size(), 0x7FFFFFFF)));
    // A reference to m_rcRect: each branch below resizes the object itself to its text, which is
    // why PlaceTool is called after the drawing.
    RECT& r = m_rcRect;
    const LONG L = r.left;
    auto drawLine = [&](const CString& strLine, RECT rect, LONG dx, LONG dy) {
        if (m_nAlignment == 1 || m_nAlignment == 2) {
            ::DrawTextA(pDC->GetSafeHdc(), strLine, strLine.GetLength(), &rect, nFormat | DT_CALCRECT | DT_NOCLIP);
            ::OffsetRect(&rect, dx, dy);
        }
        ::DrawTextA(pDC->GetSafeHdc(), strLine, strLine.GetLength(), &rect, nFormat | DT_NOCLIP);
    };
    // How far an aligned line moves along its own direction.
    auto shift = [&](LONG nRoom, LONG nExtent) {
        // With a room of 200 and an extent of 120, alignment 1 moves the line by 40 and alignment
        // 2 by 80; other values leave it at its start.
        if (m_nAlignment == 1)
            return (nRoom - nExtent) / 2;
        return m_nAlignment == 2 ? nRoom - nExtent : 0;
    };
    if (nOrientation == 0) {
        r = {L, r.top, ClampCoordinate(static_cast<long long>(L) + mw),
             ClampCoordinate(static_cast<long long>(r.top) + mh)};
        RECT text = {ClampCoordinate(static_cast<long long>(L) + 2), r.top,
                     ClampCoordinate(static_cast<long long>(r.right) + 2), r.bottom};
        pDC->DrawText(m_strText, &text, nFormat | DT_NOCLIP);
    } else if (nOrientation == 90) {
        r = {L, r.top, ClampCoordinate(static_cast<long long>(L) + mh),
             ClampCoordinate(static_cast<long long>(r.top) + mw)};
        // mw comes from another measurement than LineExtent. Growing the height to the longest
        // line keeps H - nExtent from going negative, which would push an aligned line out below
        // the rectangle.
        for (const CString& strLine : lines)
            r.bottom = std::max<LONG>(
                r.bottom, ClampCoordinate(static_cast<long long>(r.top) + LineExtent(pDC, strLine, nFormat)));
        const LONG W = r.right - r.left, H = r.bottom - r.top, step = W / n;
        for (size_t i = 0; i < lines.size(); ++i) {
            const LONG nExtent = LineExtent(pDC, lines[i], nFormat);
            // The text reads upwards, so each line begins near the bottom edge, line i lies i *
            // step further right, and the alignment offset is negative. With W 50 and three lines,
            // step is 16 and the lines start at L - 1, L + 15 and L + 31.
            const RECT line = {L - 1 + static_cast<LONG>(i) * step, r.bottom - 2, r.right, r.bottom + H + 2};
            drawLine(lines[i], line, 0, -shift(H, nExtent));
        }
    } else if (nOrientation == 180) {
        r = {L, r.top, ClampCoordinate(static_cast<long long>(L) + mw),
             ClampCoordinate(static_cast<long long>(r.top) + mh)};
        for (const CString& strLine : lines)
            r.right = std::max<LONG>(
                r.right, ClampCoordinate(static_cast<long long>(r.left) + LineExtent(pDC, strLine, nFormat)));
        const LONG W = r.right - r.left, H = r.bottom - r.top, step = H / n;
        for (size_t i = 0; i < lines.size(); ++i) {
            const LONG nExtent = LineExtent(pDC, lines[i], nFormat);
            const RECT line = {r.right - 2, r.bottom - static_cast<LONG>(i) * step, r.right + W + 2, r.bottom + H};
            drawLine(lines[i], line, -shift(W, nExtent), 0);
        }
    } else {
        // The top moves up when a line is longer than the present height: with top 100, bottom 200
        // and an extent of 130 it becomes 70. The new bottom is then counted from that top.
        LONG top = r.top;
        for (const CString& strLine : lines) {
            const LONG nExtent = LineExtent(pDC, strLine, nFormat);
            if (nExtent > r.bottom - top)
                top = ClampCoordinate(static_cast<long long>(r.bottom) - nExtent);
        }
        r = {L, top, ClampCoordinate(static_cast<long long>(L) + mh),
             ClampCoordinate(static_cast<long long>(top) + mw)};
        const LONG W = r.right - r.left, H = r.bottom - r.top, step = W / n;
        for (size_t i = 0; i < lines.size(); ++i) {
            const LONG nExtent = LineExtent(pDC, lines[i], nFormat);
            const RECT line = {r.right - 1 - static_cast<LONG>(i) * step, r.top + 2, r.right + H, r.bottom + 2};
            drawLine(lines[i], line, 0, shift(H, nExtent));
        }
    }
    if (pOld != nullptr)
        pDC->SelectObject(pOld);
    PlaceTool(pWnd, pToolTip, TRUE);
}

// The size is measured unturned, so at 90 and 270 the text's width becomes the height. At 90 the
// bottom left corner is held, otherwise the top left: a text of 120 by 40 with left 10 and bottom
// 220 gives top 100 and right 50 at 90.
void CQuorvelaTextObject::CalcTextRect(RECT& rect) const
{
    CMeasuringDC dc;
    const SIZE size = MeasureText(m_strText, m_font, &dc);
    const RECT& r = m_rcRect;
    rect = r;
    const long long mw = size.cx, mh = size.cy;
    if (m_nOrientation == 90) {
        rect.top = ClampCoordinate(r.bottom - mw);
        rect.right = ClampCoordinate(r.left + mh);
    } else if (m_nOrientation == 270) {
        rect.right = ClampCoordinate(r.left + mh);
        rect.bottom = ClampCoordinate(r.top + mw);
    } else {
        rect.right = ClampCoordinate(r.left + mw);
        rect.bottom = ClampCoordinate(r.top + mh);
    }
}

void CQuorvelaTextObject::RecalcRect()
{
    // An empty text has nothing to fill the rectangle with: no font fits.
    if (m_strText.IsEmpty())
        return;
    RECT& r = m_rcRect;
    const long long w = WidthOf(r), h = HeightOf(r);
    // Upright text is fitted as if it lay flat, so the sides are exchanged: a rectangle 30 wide
    // and 100 high becomes a target 100 wide and 30 high.
    RECT target = r;
    if (m_nOrientation == 90)
        target = {r.left, r.top, ClampCoordinate(r.left + h), ClampCoordinate(r.top + w)};
    else if (m_nOrientation == 270)
        target = {ClampCoordinate(r.right - h), r.top, r.right, ClampCoordinate(r.top + w)};
    CMeasuringDC dc;
    CQZFont fontA(m_font);
    CQZFont fontB(m_font);
    fontA.m_nHeight = FitFontToTextWidth(m_font, target, m_strText, r, &dc, FALSE);
    fontB.m_nHeight = FitFontToTextHeight(m_font, target, m_strText, r, &dc, FALSE);
    const SIZE a = MeasureText(m_strText, fontA, &dc);
    const SIZE b = MeasureText(m_strText, fontB, &dc);
    // The candidate covering less area wins, as the larger one may overrun the side it was not
    // fitted to: 100 by 20 beats 150 by 30. On a tie fontB is taken.
    const BOOL bTakeA = static_cast<long long>(a.cx) * a.cy < static_cast<long long>(b.cx) * b.cy;
    m_font.m_nHeight = bTakeA ? fontA.m_nHeight : fontB.m_nHeight;
    const long long cw = bTakeA ? a.cx : b.cx;
    const long long ch = bTakeA ? a.cy : b.cy;
    switch (m_nOrientation) {
    case 90:
        r.right = ClampCoordinate(r.left + ch);
        r.bottom = ClampCoordinate(r.top + cw);
        break;
    case 180:
        r.left = ClampCoordinate(r.right - cw);
        r.bottom = ClampCoordinate(r.top + ch);
        break;
    case 270:
        r.left = ClampCoordinate(r.right - ch);
        r.bottom = ClampCoordinate(r.top + cw);
        break;
    default:
        r.right = ClampCoordinate(r.left + cw);
        r.bottom = ClampCoordinate(r.top + ch);
        break;
    }
}

void CQuorvelaTextObject::OnParentResize(int nWidth, int nHeight)
{
    if (m_nResizeFlags == 0 || GetHost() == nullptr || GetHost()->GetPageView() == nullptr)
        return;
    const RECT before = m_rcAnchored;
    ComputeAnchoredRect(m_rcAnchored, nWidth, nHeight);
    const RECT& a = m_rcAnchored;
    const long long w = WidthOf(a), h = HeightOf(a);
    RECT fit = a;
    if (m_nOrientation == 90)
        fit = {a.left, ClampCoordinate(a.bottom - w), ClampCoordinate(a.left + h), a.bottom};
    else if (m_nOrientation == 270)
        fit = {a.left, a.top, ClampCoordinate(a.left + h), ClampCoordinate(a.top + w)};
    // An empty text would grow its font without end: it keeps its font.
    if (!m_strText.IsEmpty()) {
        CMeasuringDC dc;
        m_font.m_nHeight = FitFontToRect(m_font, m_strText, fit, &dc, 6, 6);
    }
    if (::EqualRect(&before, &m_rcAnchored))
        return;
    // Both areas need repainting. The old one is reported first, while m_rcRect still holds it, or
    // the old text could stay visible there.
    GetHost()->InvalidateActiveRect(m_rcRect);
    m_rcRect = m_rcAnchored;
    GetHost()->InvalidateActiveRect(m_rcRect);
}

// Finds the height by trying: it grows by 1 while either side has room, which may overshoot, then
// shrinks by 1 until both sides fit. A rectangle of 200 by 50 with margins of 6 gives limits of
// 194 and 44, compared with the widest line and with the line count times its height. The result
// keeps the sign of the font's height; 0 means there was neither a DC nor a page view.
int CQuorvelaTextObject::FitFontToRect(const CQZFont& font, const CString& strText, const RECT& rect, CDC* pDC,
                                       int nMarginX, int nMarginY)
{
    CWnd* pView = GetHost() != nullptr ? GetHost()->GetPageView() : nullptr;
    if (pDC == nullptr && pView == nullptr)
        return 0;
    CClientDC viewDC(pView);
    if (pDC == nullptr)
        pDC = &viewDC;
    CQZFont fitted(font);
    fitted.m_nHeight = BoundFitFontHeight(fitted.m_nHeight);
    const std::vector<CString> lines = SplitObjectTextLines(strText);
    const long long n = static_cast<long long>(lines.size());
    const long long w = WidthOf(rect), h = HeightOf(rect);
    // A margin larger than the rectangle is cut to it, so a width of 4 with a margin of 6 leaves 0
    // and not -2.
    const long long mx = std::min<long long>(nMarginX, w), my = std::min<long long>(nMarginY, h);
    CFont gdiFont;
    CFont* pOld = nullptr;
    SIZE size = {0, 0};
    auto measure = [&]() {
        if (pOld != nullptr)
            pDC->SelectObject(pOld);
        pOld = nullptr;
        fitted.CreateFont(&gdiFont, CQZFont::kAutomaticQuality);
        if (gdiFont.GetSafeHandle() != nullptr)
            pOld = pDC->SelectObject(&gdiFont);
        const int nWidest = FindWidestLine(pDC, lines);
        size = {0, 0};
        if (nWidest >= 0)
            ::GetTextExtentPoint32A(pDC->GetSafeHdc(), lines[nWidest], lines[nWidest].GetLength(), &size);
    };
    auto magnitude = [&](int nStep) { fitted.m_nHeight += fitted.m_nHeight < 0 ? -nStep : nStep; };
    measure();
    while ((size.cx < w - mx || n * size.cy < h - my) && std::abs(fitted.m_nHeight) < kMaxFitFontHeight) {
        magnitude(1);
        measure();
    }
    while (size.cx > w - mx || n * size.cy > h - my) {
        magnitude(-1);
        // Stops at a magnitude of 2 without measuring again, so 2 or -2 can be returned although
        // the text is still too large.
        if (fitted.m_nHeight < 0 ? fitted.m_nHeight >= -2 : fitted.m_nHeight <= 2)
            break;
        measure();
    }
    if (pOld != nullptr)
        pDC->SelectObject(pOld);
    return fitted.m_nHeight;
}
#else
// Without Windows nothing is measured: CalcTextRect gives the present rectangle, and the others
// leave the object as it is.
void CQuorvelaTextObject::Draw(CWnd*, CDC*, CMFCToolTipCtrl*, int) {}
void CQuorvelaTextObject::CalcTextRect(RECT& rect) const
{
    rect = m_rcRect;
}
void CQuorvelaTextObject::RecalcRect() {}
void CQuorvelaTextObject::OnParentResize(int, int) {}
int CQuorvelaTextObject::FitFontToRect(const CQZFont&, const CString&, const RECT&, CDC*, int, int)
{
    return 0;
}
#endif
