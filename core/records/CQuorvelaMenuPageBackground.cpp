// The GDI half of the page record: loading and painting its background.
#include "core/records/CQuorvelaMenuPage.h"

#include "core/paths/ProjectPaths.h"
#include "platform/afxwin/CBrush.h"
#include "platform/afxwin/CDC.h"
#include "platform/afxwin/CPen.h"
#include "platform/afxwin/CRect.h"
#include "ui/progress/GradientFill.h"

namespace {
// Keeps drawing inside the rectangle while it lives, on top of whatever
// clipping the DC already had.
class CClipToRect
{
public:
    CClipToRect(CDC* pDC, const CRect& rect) : m_pDC(pDC), m_nSaved(pDC->SaveDC()) { pDC->IntersectClipRect(&rect); }
    ~CClipToRect() { m_pDC->RestoreDC(m_nSaved); }
    CClipToRect(const CClipToRect&) = delete;
    CClipToRect& operator=(const CClipToRect&) = delete;

private:
    CDC* m_pDC;
    int m_nSaved;
};

// The part of the rectangle that the DC would show.
CRect VisiblePart(CDC* pDC, const CRect& rect)
{
    CRect clip;
    if (pDC->GetClipBox(&clip) == ERROR)
        return CRect();
    return clip & rect;
}

// The first and last tile (inclusive) of a row or column of tiles from
// nOrigin that touch [nFrom, nTo).
void TileRange(int nOrigin, int nTile, int nFrom, int nTo, int& nFirst, int& nLast)
{
    nFirst = (nFrom - nOrigin) / nTile;
    nLast = (nTo - 1 - nOrigin) / nTile;
}
}  // namespace

void CQuorvelaMenuPage::LoadBackground()
{
    FreeBackground();
    if (m_nBackgroundType != backgroundImage)
        return;
    if (m_imageBackground.LoadFromFile(ResolveSourcePath(m_strImageFile), TRUE, 24, 0) != ISR_OK)
        return;
    if (!FitBackgroundImage()) {
        FreeBackground();
        return;
    }
    m_bBackgroundLoaded = TRUE;
}

// Alpha stays with 32 bits; everything else becomes 24 bits. A stretched
// image takes the page size.
BOOL CQuorvelaMenuPage::FitBackgroundImage()
{
    if (m_imageBackground.GetBits() != 32 && m_imageBackground.ConvertTo24Bit() != ISR_OK)
        return FALSE;
    if (m_nImageMode != imageStretched)
        return TRUE;
    int nWidth = 0, nHeight = 0;
    GetPageSize(nWidth, nHeight);
    return m_imageBackground.Resize(nWidth, nHeight, 0, FALSE) == ISR_OK;
}

void CQuorvelaMenuPage::PaintBackground(CWnd* /*pWnd*/, CDC* pDC, const CRect& rect, int /*nMode*/, int nOffsetX,
                                        int nOffsetY)
{
    if (!pDC || rect.IsRectEmpty())
        return;
    if (!m_bBackgroundLoaded)
        LoadBackground();
    FillBackground(pDC, rect);
    if (!m_bCustomBackground || m_nBackgroundType != backgroundImage || !m_bBackgroundLoaded)
        return;
    if (m_nImageMode == imageTiled)
        TileBackground(pDC, rect.left, rect.top, rect.right, rect.bottom);
    else if (m_nImageMode == imageStretched || m_nImageMode == imageOwnSize)
        DrawBackgroundImage(pDC, rect, nOffsetX, nOffsetY);
}

void CQuorvelaMenuPage::FillBackground(CDC* pDC, const CRect& rect)
{
    const COLORREF crFill = m_bCustomBackground ? m_crColour : GetSysColor(COLOR_BTNFACE);
    pDC->SetBkColor(crFill);
    if (m_bCustomBackground && m_nBackgroundType == backgroundGradient) {
        FillGradientVertical(pDC, rect, GetGradientTopColour(), GetGradientBottomColour());
        return;
    }
    CPen pen(PS_SOLID, 1, crFill);
    CBrush brush(crFill);
    CPen* pOldPen = pDC->SelectObject(&pen);
    CBrush* pOldBrush = pDC->SelectObject(&brush);
    pDC->Rectangle(&rect);
    pDC->SelectObject(pOldBrush);
    pDC->SelectObject(pOldPen);
}

// Only the part of the image that shows is drawn: a partial repaint crops a
// copy rather than pushing the whole page-sized image through GDI.
void CQuorvelaMenuPage::DrawBackgroundImage(CDC* pDC, const CRect& rect, int nOffsetX, int nOffsetY)
{
    const CRect image(nOffsetX, nOffsetY, nOffsetX + m_imageBackground.GetWidth(),
                      nOffsetY + m_imageBackground.GetHeight());
    const CRect part = VisiblePart(pDC, rect) & image;
    if (part.IsRectEmpty())
        return;
    CClipToRect clip(pDC, rect);
    if (part == image) {
        m_imageBackground.Draw(*pDC, image.TopLeft(), nullptr);
        return;
    }
    CISImageEx visible;
    if (visible.CopyFrom(m_imageBackground) != ISR_OK)
        return;
    if (visible.Crop(part - image.TopLeft()) != ISR_OK)
        return;
    visible.Draw(*pDC, part.TopLeft(), nullptr);
}

void CQuorvelaMenuPage::TileBackground(CDC* pDC, int nLeft, int nTop, int nRight, int nBottom)
{
    const int nWidth = m_imageBackground.GetWidth();
    const int nHeight = m_imageBackground.GetHeight();
    if (!pDC || !m_bBackgroundLoaded || nWidth <= 0 || nHeight <= 0)
        return;
    const CRect area(nLeft, nTop, nRight, nBottom);
    const CRect visible = VisiblePart(pDC, area);
    if (visible.IsRectEmpty())
        return;
    CClipToRect clip(pDC, area);
    int nFirstColumn, nLastColumn, nFirstRow, nLastRow;
    TileRange(nLeft, nWidth, visible.left, visible.right, nFirstColumn, nLastColumn);
    TileRange(nTop, nHeight, visible.top, visible.bottom, nFirstRow, nLastRow);
    for (int nColumn = nFirstColumn; nColumn <= nLastColumn; ++nColumn)
        for (int nRow = nFirstRow; nRow <= nLastRow; ++nRow)
            m_imageBackground.Draw(*pDC, POINT{nLeft + nColumn * nWidth, nTop + nRow * nHeight}, nullptr);
}
