/*
 * Paints a two-colour gradient as up to 256 solid strips, in rows or columns. Both public
 * functions share one loop, which works out each strip's edges and colour and skips strips that
 * round to nothing.
 */
#include "ui/progress/GradientFill.h"

#include "platform/afxwin/CBrush.h"

namespace {
const int kBands = 256;

int BandChannel(int nStart, int nEnd, int nBand)
{
    // Dividing by 255 makes band 0 exactly the start colour and band 255 exactly the end. A
    // falling channel works as well: from 255 to 40, band 128 gives 255 - 108 = 147.
    return nStart + MulDiv(nBand, nEnd - nStart, kBands - 1);
}

COLORREF BandColour(COLORREF crStart, COLORREF crEnd, int nBand)
{
    return RGB(BandChannel(GetRValue(crStart), GetRValue(crEnd), nBand),
               BandChannel(GetGValue(crStart), GetGValue(crEnd), nBand),
               BandChannel(GetBValue(crStart), GetBValue(crEnd), nBand));
}

int BandEdge(int nStart, int nLength, int nBand)
{
    return nStart + MulDiv(nBand, nLength, kBands);
}

void PaintBand(CDC* pDC, int nLeft, int nTop, int nWidth, int nHeight, COLORREF crBand)
{
    CBrush brush(crBand);
    // The old brush is selected again before the local one is destroyed.
    CBrush* pOldBrush = pDC->SelectObject(&brush);
    pDC->PatBlt(nLeft, nTop, nWidth, nHeight, PATCOPY);
    pDC->SelectObject(pOldBrush);
}

// Band i spans from start + i x length / 256 to the next band's start,
// rounded to the nearest pixel, across the rectangle.
void FillGradient(CDC* pDC, const CRect& rect, COLORREF crStart, COLORREF crEnd, bool bRows)
{
    const int nWidth = rect.Width();
    const int nHeight = rect.Height();
    if (!pDC || nWidth <= 0 || nHeight <= 0)
        return;
    const int nStart = bRows ? rect.top : rect.left;
    const int nLength = bRows ? nHeight : nWidth;
    for (int nBand = 0; nBand < kBands; ++nBand) {
        const int nFirst = BandEdge(nStart, nLength, nBand);
        // A band's end is computed just as the next one's start, so rounding leaves neither gaps
        // nor overlaps.
        const int nEnd = BandEdge(nStart, nLength, nBand + 1);
        // On a length of 10, bands 0 to 11 are empty and band 12 paints the first pixel.
        if (nEnd <= nFirst)
            continue;
        const COLORREF crBand = BandColour(crStart, crEnd, nBand);
        if (bRows)
            PaintBand(pDC, rect.left, nFirst, nWidth, nEnd - nFirst, crBand);
        else
            PaintBand(pDC, nFirst, rect.top, nEnd - nFirst, nHeight, crBand);
    }
}
}  // namespace

void FillGradientVertical(CDC* pDC, const CRect& rect, COLORREF crTop, COLORREF crBottom)
{
    FillGradient(pDC, rect, crTop, crBottom, true);
}

void FillGradientHorizontal(CDC* pDC, const CRect& rect, COLORREF crLeft, COLORREF crRight)
{
    FillGradient(pDC, rect, crLeft, crRight, false);
}
