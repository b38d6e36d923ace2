/*
 * Paints the scroll bars from rectangles and flags that CParagraphScrollBars has already worked
 * out, so the layout must run before the painting. The entry point at the end paints the vertical
 * bar, the horizontal bar and, when both are shown, the corner between them. For each bar the
 * track comes first, then the arrow buttons, then the thumb, so that later parts cover earlier
 * ones. The array of skin cells decides the look throughout: null leads to the system colours,
 * anything else to tiled and single cells. The bars are only read here.
 */
#include "objects/ParagraphBarPainter.h"

#ifdef _WIN32

#include "objects/CQuorvelaParagraphObject.h"
#include "platform/afxwin/AfxWin.h"
#include "ui/image/CISImageEx.h"

#include <algorithm>
#include <climits>

namespace {

typedef CQuorvelaParagraphObject P;

// One horizontal run of glyph pixels, measured from the button's top left corner. Both x ends
// belong to the run, so {6, 7, 7} is a single pixel.
struct GlyphRow
{
    int y, x0, x1;
};
// The glyph coordinates are fixed pixels and do not scale with the bar's thickness.
const GlyphRow kUpGlyph[] = {{6, 7, 7}, {7, 6, 8}, {8, 5, 9}, {9, 4, 10}};
const GlyphRow kDownGlyph[] = {{6, 4, 10}, {7, 5, 9}, {8, 6, 8}, {9, 7, 7}};
const GlyphRow kLeftGlyph[] = {{4, 8, 8}, {5, 7, 8}, {6, 6, 8}, {7, 5, 8}, {8, 6, 8}, {9, 7, 8}, {10, 8, 8}};
const GlyphRow kRightGlyph[] = {{4, 6, 6}, {5, 6, 7}, {6, 6, 8}, {7, 6, 9}, {8, 6, 8}, {9, 6, 7}, {10, 6, 6}};

// Carries the row count beside the pointer, as the vertical arrows have 4 rows and the horizontal
// ones 7.
struct Glyph
{
    const GlyphRow* pRows;
    int nRows;
};
template <size_t N>
Glyph MakeGlyph(const GlyphRow (&rows)[N])
{
    return {rows, static_cast<int>(N)};
}

// The classic look.

// Pixels (0, 0) and (1, 1) in the face colour, the other two highlighted.
void FillCheckerboard(CDC* pDC, const RECT& rect)
{
    // A COLORREF keeps red in its lowest byte, while a 32-bit bitmap pixel keeps blue there, so
    // the two are swapped: RGB(1, 2, 3), which is 0x030201, becomes 0x010203.
    auto bgr = [](COLORREF c) { return static_cast<DWORD>(GetBValue(c) | GetGValue(c) << 8 | GetRValue(c) << 16); };
    const DWORD face = bgr(::GetSysColor(COLOR_BTNFACE));
    const DWORD light = bgr(::GetSysColor(COLOR_BTNHIGHLIGHT));
    const DWORD pixels[4] = {face, light, light, face};
    HBITMAP hPattern = ::CreateBitmap(2, 2, 1, 32, pixels);
    // If the bitmap or the brush cannot be made, the fill is skipped and the track keeps what was
    // there before.
    HBRUSH hBrush = hPattern != nullptr ? ::CreatePatternBrush(hPattern) : nullptr;
    if (hBrush != nullptr)
        ::FillRect(pDC->GetSafeHdc(), &rect, hBrush);
    if (hBrush != nullptr)
        ::DeleteObject(hBrush);
    // Deleting a pattern brush does not delete its bitmap, so each is released by itself.
    if (hPattern != nullptr)
        ::DeleteObject(hPattern);
}

// The face with an outer and, one pixel inside, an inner 3D frame.
void PaintRaised(CDC* pDC, const RECT& rect)
{
    pDC->FillSolidRect(&rect, ::GetSysColor(COLOR_BTNFACE));
    // The first colour goes to the left and top edges, the second to the right and bottom ones.
    // The light edges match the face here, so only the dark ones stand out.
    pDC->Draw3dRect(&rect, ::GetSysColor(COLOR_BTNFACE), ::GetSysColor(COLOR_3DDKSHADOW));
    RECT inner = rect;
    ::InflateRect(&inner, -1, -1);
    pDC->Draw3dRect(&inner, ::GetSysColor(COLOR_BTNHIGHLIGHT), ::GetSysColor(COLOR_BTNSHADOW));
}

// A pressed button gets a flat one-colour frame in place of the raised one, and its glyph moves
// one pixel right and down.
void PaintClassicButton(CDC* pDC, const RECT& rect, const Glyph& glyph, BOOL bPressed)
{
    if (bPressed) {
        pDC->FillSolidRect(&rect, ::GetSysColor(COLOR_BTNFACE));
        pDC->Draw3dRect(&rect, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNSHADOW));
    } else {
        PaintRaised(pDC, rect);
    }
    const int nShift = bPressed ? 1 : 0;
    for (int i = 0; i < glyph.nRows; ++i) {
        const GlyphRow& row = glyph.pRows[i];
        // The added 1 counts the inclusive right end: the row {9, 4, 10} is 7 pixels wide, and on
        // a pressed button at left 100 it starts at 105.
        pDC->FillSolidRect(rect.left + row.x0 + nShift, rect.top + row.y + nShift, row.x1 - row.x0 + 1, 1,
                           RGB(0, 0, 0));
    }
}

// The skinned look.

void DrawCell(CDC* pDC, const CISImageEx* pCell, LONG x, LONG y)
{
    pCell->Draw(pDC->GetSafeHdc(), POINT{x, y}, nullptr);
}

// A cell repeated from a start at steps of its size along one direction,
// inside the rectangle, as far as the DC shows it.
void TileCells(CDC* pDC, const CISImageEx* pCell, const RECT& clip, POINT start, int nStep, BOOL bDown,
               long long nCount)
{
    RECT box;
    // The step is a divisor below, so zero or less must stop here.
    if (nStep <= 0 || pDC->GetClipBox(&box) == ERROR)
        return;
    RECT shown;
    if (!::IntersectRect(&shown, &box, &clip))
        return;
    const long long nFrom = bDown ? start.y : start.x;
    // Only tiles that can be seen are drawn. With a start of 16, a step of 16 and a shown part
    // from 100 to 200, the first index is 84 / 16 = 5, at 96, and the last is 184 / 16 = 11, at
    // 192.
    const long long nFirstSeen = ((bDown ? shown.top : shown.left) - nFrom) / nStep;
    const long long nLastSeen = ((bDown ? shown.bottom : shown.right) - nFrom) / nStep;
    // The narrowed clip trims tiles that stick out of the rectangle; restoring the DC gives the
    // caller its own clip back.
    const int nSaved = pDC->SaveDC();
    pDC->IntersectClipRect(&clip);
    for (long long i = std::max(0LL, nFirstSeen); i <= nLastSeen && i < nCount; ++i) {
        const LONG nAt = static_cast<LONG>(nFrom + i * nStep);
        DrawCell(pDC, pCell, bDown ? start.x : nAt, bDown ? nAt : start.y);
    }
    pDC->RestoreDC(nSaved);
}

// The thumb is passed by value because its end is moved below. A thumb no longer than t has no
// room for two end cells and uses the single short one.
void PaintSkinnedVerticalThumb(CDC* pDC, const CISImageEx* const* ppCells, RECT thumb, int t)
{
    if (static_cast<long long>(thumb.bottom) - thumb.top <= t) {
        DrawCell(pDC, ppCells[P::cellVThumbShort], thumb.left, thumb.top);
        return;
    }
    // The skinned thumb reaches one pixel past its laid-out end. With t = 16, a thumb from 20 to
    // 60 ends at 61, its middle runs from 36 to 45 and its bottom cell starts at 45.
    ++thumb.bottom;
    const RECT middle = {thumb.left, thumb.top + t, thumb.right, thumb.bottom - t};
    // Tiles count from the thumb's top, not from the middle's, so tile 0 falls under the top cell
    // and is skipped. The middle rectangle ends the run, hence no real limit on the count.
    TileCells(pDC, ppCells[P::cellVThumbMiddle], middle, {thumb.left, thumb.top}, t, TRUE, LLONG_MAX);
    DrawCell(pDC, ppCells[P::cellVThumbTop], thumb.left, thumb.top);
    DrawCell(pDC, ppCells[P::cellVThumbBottom], thumb.left, thumb.bottom - t);
}

void PaintSkinnedHorizontalThumb(CDC* pDC, const CISImageEx* const* ppCells, RECT thumb, int t)
{
    if (static_cast<long long>(thumb.right) - thumb.left <= t) {
        DrawCell(pDC, ppCells[P::cellHThumbShort], thumb.left, thumb.top);
        return;
    }
    ++thumb.right;
    const RECT middle = {thumb.left + t, thumb.top, thumb.right - t, thumb.bottom};
    TileCells(pDC, ppCells[P::cellHThumbMiddle], middle, {thumb.left, thumb.top}, t, FALSE, LLONG_MAX);
    DrawCell(pDC, ppCells[P::cellHThumbLeft], thumb.left, thumb.top);
    DrawCell(pDC, ppCells[P::cellHThumbRight], thumb.right - t, thumb.top);
}

void PaintVertical(CDC* pDC, const CParagraphScrollBars& bars, const CISImageEx* const* ppCells)
{
    const RECT track = bars.VerticalTrack();
    const int t = bars.m_nThickness;
    if (ppCells != nullptr) {
        // The added 1 covers the remainder: a track of 169 pixels with t = 16 takes 10 + 1 tiles.
        // The division needs a thickness that is not 0.
        const long long nTimes = (static_cast<long long>(track.bottom) - track.top) / t + 1;
        TileCells(pDC, ppCells[P::cellVTrack], track, {bars.m_rcVBar.left, bars.m_rcUp.bottom}, t, TRUE, nTimes);
        // The track runs one pixel into the down button, so the buttons have to be drawn after it.
        DrawCell(pDC, ppCells[bars.m_bUpPressed ? P::cellUpPressed : P::cellUp], bars.m_rcUp.left, bars.m_rcUp.top);
        DrawCell(pDC, ppCells[bars.m_bDownPressed ? P::cellDownPressed : P::cellDown], bars.m_rcDown.left,
                 bars.m_rcDown.top);
        if (bars.m_bVActive && !::IsRectEmpty(&bars.m_rcVThumb))
            PaintSkinnedVerticalThumb(pDC, ppCells, bars.m_rcVThumb, t);
        return;
    }
    FillCheckerboard(pDC, track);
    PaintClassicButton(pDC, bars.m_rcUp, MakeGlyph(kUpGlyph), bars.m_bUpPressed);
    PaintClassicButton(pDC, bars.m_rcDown, MakeGlyph(kDownGlyph), bars.m_bDownPressed);
    if (bars.m_bVActive && !::IsRectEmpty(&bars.m_rcVThumb))
        PaintRaised(pDC, bars.m_rcVThumb);
}

// Mirrors PaintVertical with left and right for up and down, so a change to one usually belongs in
// both.
void PaintHorizontal(CDC* pDC, const CParagraphScrollBars& bars, const CISImageEx* const* ppCells)
{
    const RECT track = bars.HorizontalTrack();
    const int t = bars.m_nThickness;
    if (ppCells != nullptr) {
        const long long nTimes = (static_cast<long long>(track.right) - track.left) / t + 1;
        TileCells(pDC, ppCells[P::cellHTrack], track, {bars.m_rcLeft.right, bars.m_rcHBar.top}, t, FALSE, nTimes);
        DrawCell(pDC, ppCells[bars.m_bLeftPressed ? P::cellLeftPressed : P::cellLeft], bars.m_rcLeft.left,
                 bars.m_rcLeft.top);
        DrawCell(pDC, ppCells[bars.m_bRightPressed ? P::cellRightPressed : P::cellRight], bars.m_rcRight.left,
                 bars.m_rcRight.top);
        if (bars.m_bHActive && !::IsRectEmpty(&bars.m_rcHThumb))
            PaintSkinnedHorizontalThumb(pDC, ppCells, bars.m_rcHThumb, t);
        return;
    }
    FillCheckerboard(pDC, track);
    PaintClassicButton(pDC, bars.m_rcLeft, MakeGlyph(kLeftGlyph), bars.m_bLeftPressed);
    PaintClassicButton(pDC, bars.m_rcRight, MakeGlyph(kRightGlyph), bars.m_bRightPressed);
    if (bars.m_bHActive && !::IsRectEmpty(&bars.m_rcHThumb))
        PaintRaised(pDC, bars.m_rcHThumb);
}

}  // namespace

// Needs the same rectangle A that the bars were laid out with, as the corner is taken from it.
void PaintParagraphBars(CDC* pDC, const CParagraphScrollBars& bars, const RECT& A, const CISImageEx* const* ppCells)
{
    if (bars.m_bVShown)
        PaintVertical(pDC, bars, ppCells);
    if (bars.m_bHShown)
        PaintHorizontal(pDC, bars, ppCells);
    // A bar shown alone runs the full length of its side and leaves no corner to fill.
    if (!bars.m_bVShown || !bars.m_bHShown)
        return;
    const RECT corner = bars.Corner(A);
    if (ppCells != nullptr)
        DrawCell(pDC, ppCells[P::cellCorner], corner.left, corner.top);
    else
        pDC->FillSolidRect(&corner, ::GetSysColor(COLOR_BTNFACE));
}

#endif
