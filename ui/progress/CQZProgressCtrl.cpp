/*
 * Paints a progress bar from the position and range the system control holds, or leaves the
 * painting to that control. OnPaint turns the position into a fraction and the window style into a
 * look, and PaintProgressBar then takes the smooth or the block path. Both paths end in flat fills
 * or in PaintCylinder's gradients, and the caption goes on last, over the finished bar. All of it
 * is drawn into a memory DC that reaches the window when OnPaint ends.
 */
#include "ui/progress/CQZProgressCtrl.h"

#include "platform/afxwin/CPaintDC.h"
#include "platform/afxwin/MessageMap.h"
#include "ui/progress/CQZMemDC.h"
#include "ui/progress/GradientFill.h"

#include <algorithm>

namespace {
const int kGap = 2;
const int kShadedBlock = 6;

// The cylinder look across a strip: two outer bands of nBand pixels fading
// from the background into the bar colour and back, the bar colour between.
// Horizontal bars fade top to bottom, vertical ones left to right.
void PaintCylinder(CDC* pDC, const CRect& strip, BOOL bVertical, int nBand, const ProgressBarLook& look)
{
    const int nThickness = bVertical ? strip.Width() : strip.Height();
    // Thin strips can ask for a negative band and wide bands could overlap, so the band is held
    // between 0 and half the thickness. At 3 pixels the usual band is 3 / 2 - 2 = -1, which
    // becomes 0 and leaves only the solid middle.
    nBand = std::max(0, std::min(nBand, nThickness / 2));
    CRect first = strip;
    CRect middle = strip;
    CRect last = strip;
    if (bVertical) {
        first.right = middle.left = strip.left + nBand;
        last.left = middle.right = strip.right - nBand;
        FillGradientHorizontal(pDC, first, look.crBackground, look.crBar);
        FillGradientHorizontal(pDC, last, look.crBar, look.crBackground);
    } else {
        first.bottom = middle.top = strip.top + nBand;
        last.top = middle.bottom = strip.bottom - nBand;
        FillGradientVertical(pDC, first, look.crBackground, look.crBar);
        FillGradientVertical(pDC, last, look.crBar, look.crBackground);
    }
    if (!middle.IsRectEmpty())
        pDC->FillSolidRect(middle, look.crBar);
}

// Leaves a solid middle of 4 pixels, or 5 when the thickness is odd: 20 gives bands of 8 and a
// middle of 4, 21 gives bands of 8 and a middle of 5. The result is negative below a thickness of
// 4; PaintCylinder clamps it.
int UsualBand(const CRect& strip, BOOL bVertical)
{
    return (bVertical ? strip.Width() : strip.Height()) / 2 - 2;
}

void PaintFilled(CDC* pDC, const CRect& strip, const ProgressBarLook& look)
{
    if (strip.IsRectEmpty())
        return;
    if (look.bShaded)
        PaintCylinder(pDC, strip, look.bVertical, UsualBand(strip, look.bVertical), look);
    else
        pDC->FillSolidRect(strip, look.crBar);
}

// The filled and the empty part share one edge, so together they cover the client area without gap
// or overlap. The filled length is cut to whole pixels: a third of 100 fills 33.
void PaintSmooth(CDC* pDC, const CRect& c, double fraction, const ProgressBarLook& look)
{
    CRect bar = c;
    CRect rest = c;
    if (look.bVertical) {
        const int nFilled = static_cast<int>(fraction * c.Height());
        bar.top = rest.bottom = c.bottom - nFilled;
    } else {
        const int nFilled = static_cast<int>(fraction * c.Width());
        bar.right = rest.left = c.left + nFilled;
    }
    if (!rest.IsRectEmpty())
        pDC->FillSolidRect(rest, look.crBackground);
    PaintFilled(pDC, bar, look);
}

// Block i of a bar of blocks S long: horizontal ones run from the left, one
// pixel in; vertical ones grow upwards from one pixel above the bottom.
CRect BlockRect(const CRect& c, int nBlock, int nSize, BOOL bVertical)
{
    // Each block starts one block and one gap after the one before. With shaded blocks of 6 the
    // step is 8, so block 2 of a horizontal bar covers 17 to 23 from the left edge.
    const int nOffset = nBlock * (nSize + kGap);
    if (bVertical) {
        const int nBottom = c.bottom - c.top - 1 - nOffset;
        return CRect(c.left, nBottom - nSize, c.right, nBottom);
    }
    const int nLeft = c.left + 1 + nOffset;
    return CRect(nLeft, c.top, nLeft + nSize, c.bottom);
}

// A full bar's partial block after the last whole one; across a horizontal
// bar its shading has bands of half the height and no more than a pixel of
// middle.
void PaintFullRest(CDC* pDC, const CRect& c, int nBlocks, int nSize, const ProgressBarLook& look)
{
    CRect rest = c;
    if (look.bVertical) {
        rest.top = c.top + 1;
        rest.bottom = c.bottom - c.top - 1 - nBlocks * (nSize + kGap);
    } else {
        rest.left = c.left + 1 + nBlocks * (nSize + kGap);
        rest.right = c.right - 1;
    }
    if (rest.IsRectEmpty())
        return;
    if (!look.bShaded)
        pDC->FillSolidRect(rest, look.crBar);
    else
        PaintCylinder(pDC, rest, look.bVertical, look.bVertical ? UsualBand(rest, TRUE) : rest.Height() / 2, look);
}

void PaintBlocks(CDC* pDC, const CRect& c, double fraction, const ProgressBarLook& look)
{
    const int nThickness = look.bVertical ? c.Width() : c.Height();
    // A flat bar 20 thick has blocks of 13. A very thin bar may get a size of 0, but the gap keeps
    // the divisor below above zero.
    const int nSize = look.bShaded ? kShadedBlock : static_cast<int>(nThickness / 1.5);
    const int nLength = look.bVertical ? c.Height() : c.Width();
    // Only blocks that fit with their gap are counted: half of a 100 pixel shaded bar is 50 / 8,
    // so 6 blocks.
    const int nBlocks = static_cast<int>(fraction * nLength) / (nSize + kGap);
    pDC->FillSolidRect(c, look.crBackground);
    const CRect first = BlockRect(c, 0, nSize, look.bVertical);
    for (int i = 0; i < nBlocks; ++i) {
        const CRect block = BlockRect(c, i, nSize, look.bVertical);
        if (!look.bShaded)
            pDC->FillSolidRect(block, look.crBar);
        else if (i == 0)
            PaintCylinder(pDC, block, look.bVertical, UsualBand(block, look.bVertical), look);
        else
            pDC->BitBlt(block.left, block.top, block.Width(), block.Height(), pDC, first.left, first.top, SRCCOPY);
    }
    // The exact comparison works because ProgressFraction yields 1.0 itself at or beyond the upper
    // bound. A full shaded bar 100 wide has 12 blocks, the last ending at 95, and the rest then
    // fills 97 to 99.
    if (fraction == 1.0)
        PaintFullRest(pDC, c, nBlocks, nSize, look);
}
}  // namespace

double ProgressFraction(int nPos, int nLower, int nUpper)
{
    if (nUpper == nLower)
        return 0.0;
    // Both differences are taken as doubles, so bounds far apart cannot overflow an int. A
    // reversed range works too: position 30 from 100 to 0 is -70 / -100, or 0.7.
    const double fraction = (static_cast<double>(nPos) - nLower) / (static_cast<double>(nUpper) - nLower);
    return std::max(0.0, std::min(fraction, 1.0));
}

void PaintProgressBar(CDC* pDC, const CRect& client, double fraction, const ProgressBarLook& look)
{
    if (look.bSmooth)
        PaintSmooth(pDC, client, fraction, look);
    else
        PaintBlocks(pDC, client, fraction, look);
}

BEGIN_MESSAGE_MAP(CQZProgressCtrl, CProgressCtrl)
    ON_WM_PAINT()
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

void CQZProgressCtrl::OnPaint()
{
    if (!m_bCustomPaint) {
        Default();
        return;
    }
    // The order of these two matters: locals are destroyed in reverse, so the memory DC copies its
    // picture out while the paint DC is still open.
    CPaintDC paintDC(this);
    CQZMemDC dc(&paintDC);
    CRect client;
    GetClientRect(client);
    int nLower = 0;
    int nUpper = 0;
    GetRange(nLower, nUpper);
    const DWORD style = GetStyle();
    const ProgressBarLook look = {(style & PBS_VERTICAL) != 0, (style & PBS_SMOOTH) != 0, m_bShaded, m_crBar,
                                  m_crBackground};
    PaintProgressBar(&dc, client, ProgressFraction(GetPos(), nLower, nUpper), look);
    if (!m_strText.IsEmpty())
        DrawCaption(&dc, client, look.bVertical);
}

// The caption in a copy of the window font, turned a quarter counter-
// clockwise on a vertical bar and placed about its middle.
void CQZProgressCtrl::DrawCaption(CDC* pDC, CRect client, BOOL bVertical)
{
    LOGFONTA logFont{};
    // A window that was given no font of its own falls back to the stock GUI font.
    CFont* pWindowFont = GetFont();
    if (pWindowFont == nullptr || pWindowFont->GetLogFont(&logFont) == 0)
        ::GetObjectA(::GetStockObject(DEFAULT_GUI_FONT), sizeof(logFont), &logFont);
    // Angles are in tenths of a degree, so 900 is a quarter turn. Escapement and orientation are
    // set alike, as GDI expects in its default graphics mode.
    if (bVertical)
        logFont.lfEscapement = logFont.lfOrientation = 900;
    CFont font;
    font.CreateFontIndirect(&logFont);
    CFont* pOldFont = pDC->SelectObject(&font);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(m_crText);
    if (!bVertical) {
        pDC->DrawText(m_strText, client, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    } else {
        CRect measured;
        pDC->DrawText(m_strText, measured, DT_CALCRECT | DT_NOCLIP | DT_SINGLELINE);
        TEXTMETRICA metrics{};
        pDC->GetTextMetrics(&metrics);
        const int nTextWidth = measured.Width();
        const int nTextHeight = metrics.tmHeight;
        const int nWidth = client.Width();
        // Vertical centring counts only the line height, while the turned text rises from its
        // starting point by its width. Lengthening the box by both moves the start down by half
        // the text's width. In a bar 200 high, a text 60 wide and 13 high starts at (273 - 13) / 2
        // = 130 and rises to 70, centred on 100.
        client.bottom += nTextWidth + nTextHeight;
        const int nLeft = client.left + nWidth / 2 - nTextHeight / 2;
        client.right += (client.right - nLeft) / 2;
        if (nTextHeight < nWidth)
            client.right -= nTextHeight / 2;
        client.left = nLeft;
        pDC->DrawText(m_strText, client, DT_VCENTER | DT_SINGLELINE);
    }
    // The old font goes back before the local one is destroyed, since a font should not be deleted
    // while a DC has it selected.
    pDC->SelectObject(pOldFont);
}

void CQZProgressCtrl::OnLButtonUp(UINT, CPoint)
{
    // The scope spans both calls because Default still uses this window after the owner's code has
    // run.
    HandlerScope scope(*this);
    if (m_pOwner != nullptr)
        m_pOwner->OnProgressClick();
    Default();
}
