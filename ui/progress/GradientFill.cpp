#include "ui/progress/GradientFill.h"

#include "platform/afxwin/CBrush.h"

namespace {
const int kBands = 256;

int BandChannel(int nStart, int nEnd, int nBand)
{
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
    CBrush* pOldBrush = pDC->SelectObject(&brush);
    pDC->PatBlt(nLeft, nTop, nWidth, nHeight, PATCOPY);
    pDC->SelectObject(pOldBrush);
}
}  // namespace

void FillGradientVertical(CDC* pDC, const CRect& rect, COLORREF crTop, COLORREF crBottom)
{
    const int nWidth = rect.Width();
    const int nHeight = rect.Height();
    if (!pDC || nWidth <= 0 || nHeight <= 0)
        return;
    for (int nBand = 0; nBand < kBands; ++nBand) {
        const int nTop = BandEdge(rect.top, nHeight, nBand);
        const int nBottom = BandEdge(rect.top, nHeight, nBand + 1);
        if (nBottom > nTop)
            PaintBand(pDC, rect.left, nTop, nWidth, nBottom - nTop, BandColour(crTop, crBottom, nBand));
    }
}
