/*
 * Turns a grid model into printed pages. Construction does the measuring: it makes the printer
 * fonts, picks the scale fractions, places the body and footer rectangles and then lets Paginate
 * note the row on which each page starts. DrawPage works from those results, drawing the fixed
 * rows, the page's own rows and the footer. Paginating and drawing both take row heights from the
 * grid through ScaleY, so rows and heights must stay unchanged from construction to the last page
 * drawn.
 */
#include "platform/gridkit/GridPrintLayout.h"

#include <algorithm>

namespace {

// In screen pixels; DrawRow scales it before use.
const int kTextMargin = 3;

// A device's character size for the font: average width and line height.
SIZE CharSize(HDC hdc, HFONT hFont)
{
    // Restoring the saved state puts the previous font back, so hFont does not stay selected and
    // can be deleted later.
    const int nSaved = ::SaveDC(hdc);
    ::SelectObject(hdc, hFont);
    TEXTMETRICA metrics = {};
    ::GetTextMetricsA(hdc, &metrics);
    ::RestoreDC(hdc, nSaved);
    // The floor of 1 matters because the screen's sizes become divisors in ScaleX and ScaleY, and
    // metrics stay zero if the query fails.
    SIZE size = {std::max(1L, metrics.tmAveCharWidth), std::max(1L, metrics.tmHeight + metrics.tmExternalLeading)};
    return size;
}

// The limit is about half the int range, so the sum or difference of two clamped values still fits
// an int.
int Clamp(long long nValue)
{
    return static_cast<int>(std::max<long long>(-0x3FFFFFFF, std::min<long long>(0x3FFFFFFF, nValue)));
}

void Fill(HDC hdc, const RECT& rect, COLORREF cr)
{
    HBRUSH hBrush = ::CreateSolidBrush(cr);
    ::FillRect(hdc, &rect, hBrush);
    ::DeleteObject(hBrush);
}

}  // namespace

GridPrintLayout::GridPrintLayout(const GridModel& grid, const GridScreen& screen, const GridPrintDevice& device,
                                 const GridPrintOptions& options)
    : m_grid(grid), m_screen(screen), m_device(device), m_options(options)
{
    // Either the caller's font or a stock object, so the destructor does not delete it.
    HGDIOBJ hScreenFont = m_screen.hFont != nullptr ? m_screen.hFont : ::GetStockObject(DEFAULT_GUI_FONT);
    ::GetObjectA(hScreenFont, sizeof(m_logFont), &m_logFont);
    // MulDiv rounds and keeps the sign, which tells GDI whether the height is that of the
    // character or the cell: -11 at 96 dpi becomes -69 at 600 dpi.
    m_logFont.lfHeight = ::MulDiv(m_logFont.lfHeight, m_device.nDpiY, std::max(1, m_screen.nDpiY));
    m_logFont.lfWidth = ::MulDiv(m_logFont.lfWidth, m_device.nDpiX, std::max(1, m_screen.nDpiX));
    m_hFont = ::CreateFontIndirectA(&m_logFont);
    LOGFONTA bold = m_logFont;
    bold.lfWeight = FW_BOLD;
    m_hBoldFont = ::CreateFontIndirectA(&bold);

    const SIZE printerChar = CharSize(m_device.hdc, m_hFont);
    if (m_options.bWysiwyg) {
        // With 600 dpi against 96, a column 80 pixels wide prints 500 wide.
        m_nScaleX[0] = m_device.nDpiX;
        m_nScaleX[1] = std::max(1, m_screen.nDpiX);
        m_nScaleY[0] = m_device.nDpiY;
        m_nScaleY[1] = std::max(1, m_screen.nDpiY);
    } else {
        HDC hScreen = ::GetDC(nullptr);
        const SIZE screenChar = CharSize(hScreen, static_cast<HFONT>(hScreenFont));
        ::ReleaseDC(nullptr, hScreen);
        // With characters 50 wide on the printer and 6 on the screen, a column of 60 pixels prints
        // 500 wide: ten characters on both.
        m_nScaleX[0] = printerChar.cx;
        m_nScaleX[1] = screenChar.cx;
        m_nScaleY[0] = printerChar.cy;
        m_nScaleY[1] = screenChar.cy;
    }

    const int* m = m_options.margins;
    const long long cx = printerChar.cx;
    const long long cy = printerChar.cy;
    m_body.left = Clamp(m[gpiLeft] * cx);
    m_body.right = Clamp(m_device.nPageWidth - m[gpiRight] * cx);
    // Default margins put 1 + 2 + 1 lines above the body, so a line height of 100 starts it at
    // 400. The sum is taken in long long so that large margins cannot overflow.
    m_body.top = Clamp((m[gpiTop] + static_cast<long long>(m[gpiHeader]) + m[gpiGap]) * cy);
    m_footer.left = m_body.left;
    m_footer.right = m_body.right;
    // The lower parts are worked out from the page's bottom edge upwards. With the defaults, a
    // page 6000 high and lines of 100, the footer spans 5700 to 5900 and the body ends at 5600.
    m_footer.bottom = Clamp(m_device.nPageHeight - m[gpiBottom] * cy);
    m_footer.top = Clamp(m_footer.bottom - m[gpiFooter] * cy);
    m_body.bottom = Clamp(m_footer.top - m[gpiGap] * cy);
    Paginate();
}

GridPrintLayout::~GridPrintLayout()
{
    ::DeleteObject(m_hFont);
    ::DeleteObject(m_hBoldFont);
}

int GridPrintLayout::ScaleX(int nPixels) const
{
    // The product is formed in 64 bits before dividing, and the fraction is dropped: 1 pixel at
    // 600/96 gives 6.
    return Clamp(nPixels * m_nScaleX[0] / m_nScaleX[1]);
}

int GridPrintLayout::ScaleY(int nPixels) const
{
    return Clamp(nPixels * m_nScaleY[0] / m_nScaleY[1]);
}

// Rows go onto a page while they fit below the fixed rows; a row taller
// than a whole page gets a page of its own and is cut.
void GridPrintLayout::Paginate()
{
    m_nFixedHeight = 0;
    for (int r = 0; r < m_grid.GetFixedRowCount(); ++r)
        m_nFixedHeight += ScaleY(m_grid.GetRowHeight(r));
    const long long nRoom = static_cast<long long>(m_body.bottom) - m_body.top - m_nFixedHeight;
    // Leaving m_pageStarts empty makes the page count 0, and DrawPage then draws nothing.
    if (m_body.right <= m_body.left || nRoom <= 0)
        return;
    // Pushed before any row is looked at, so a grid with fixed rows alone still prints one page.
    m_pageStarts.push_back(m_grid.GetFixedRowCount());
    long long nUsed = 0;
    for (int r = m_grid.GetFixedRowCount(); r < m_grid.GetRowCount(); ++r) {
        const int nHeight = ScaleY(m_grid.GetRowHeight(r));
        // The test for nUsed > 0 lets an oversized row stay on the page it opens instead of
        // starting another. With room for 1000 and rows of 400, the third row opens page two.
        if (nUsed > 0 && nUsed + nHeight > nRoom) {
            m_pageStarts.push_back(r);
            nUsed = 0;
        }
        nUsed += nHeight;
    }
}

void GridPrintLayout::DrawPage(int nPage, const CString& strDate) const
{
    if (nPage < 1 || nPage > GetPageCount())
        return;
    HDC hdc = m_device.hdc;
    // The clip to the body must be undone before DrawFooter, since the footer lies below the body
    // and would be cut away.
    const int nSaved = ::SaveDC(hdc);
    ::SetBkMode(hdc, TRANSPARENT);
    ::IntersectClipRect(hdc, m_body.left, m_body.top, m_body.right, m_body.bottom);
    int nTop = m_body.top;
    for (int r = 0; r < m_grid.GetFixedRowCount(); ++r) {
        DrawRow(hdc, r, nTop);
        nTop += ScaleY(m_grid.GetRowHeight(r));
    }
    // With page starts {1, 41}, page 1 draws rows 1 to 40 and page 2 runs from 41 to the grid's
    // last row.
    const int nEnd = nPage < GetPageCount() ? m_pageStarts[static_cast<size_t>(nPage)] : m_grid.GetRowCount();
    for (int r = m_pageStarts[static_cast<size_t>(nPage - 1)]; r < nEnd && nTop < m_body.bottom; ++r) {
        DrawRow(hdc, r, nTop);
        nTop += ScaleY(m_grid.GetRowHeight(r));
    }
    ::RestoreDC(hdc, nSaved);
    DrawFooter(hdc, nPage, strDate);
}

// Gives null when the cell has no font of its own, and DrawRow then uses m_hFont. A font returned
// here belongs to the caller, who must delete it.
HFONT GridPrintLayout::MakeCellFont(int nRow, int nColumn) const
{
    const GridCell* pCell = m_grid.GetCell(nRow, nColumn);
    const GridFont* pFont = pCell != nullptr ? pCell->GetFont() : nullptr;
    if (pFont == nullptr)
        return nullptr;
    LOGFONTA lf = m_logFont;
    lf.lfHeight = ::MulDiv(pFont->nHeight, m_device.nDpiY, std::max(1, m_screen.nDpiY));
    // Zero lets GDI choose the width that suits the cell's own face and height.
    lf.lfWidth = 0;
    lf.lfWeight = pFont->nWeight;
    lf.lfItalic = static_cast<BYTE>(pFont->bItalic ? 1 : 0);
    lf.lfUnderline = static_cast<BYTE>(pFont->bUnderline ? 1 : 0);
    ::lstrcpynA(lf.lfFaceName, pFont->strFaceName, LF_FACESIZE);
    return ::CreateFontIndirectA(&lf);
}

void GridPrintLayout::DrawRow(HDC hdc, int nRow, int nTop) const
{
    const int nHeight = ScaleY(m_grid.GetRowHeight(nRow));
    if (nHeight <= 0)
        return;
    HPEN hPen = ::CreatePen(PS_SOLID, 1, m_screen.crLines);
    HGDIOBJ hOldPen = ::SelectObject(hdc, hPen);
    int nLeft = m_body.left;
    // A column that starts inside the body but runs past its right edge is still drawn; DrawPage's
    // clip region cuts it.
    for (int c = 0; c < m_grid.GetColumnCount() && nLeft < m_body.right; ++c) {
        const int nWidth = ScaleX(m_grid.GetColumnWidth(c));
        if (nWidth <= 0)
            continue;
        const RECT cell = {nLeft, nTop, nLeft + nWidth, nTop + nHeight};
        if (m_options.bShaded)
            Fill(hdc, cell, m_grid.GetDrawBackColor(nRow, c));
        HFONT hCellFont = MakeCellFont(nRow, c);
        HGDIOBJ hOldFont = ::SelectObject(hdc, hCellFont != nullptr ? hCellFont : m_hFont);
        ::SetTextColor(hdc, m_grid.GetDrawTextColor(nRow, c));
        RECT text = cell;
        ::InflateRect(&text, -ScaleX(kTextMargin), 0);
        const CString& strText = m_grid.GetItemText(nRow, c);
        ::DrawTextA(hdc, strText, strText.GetLength(), &text, m_grid.GetCell(nRow, c)->GetFormat() | DT_NOPREFIX);
        ::SelectObject(hdc, hOldFont);
        if (hCellFont != nullptr)
            ::DeleteObject(hCellFont);
        // Bit 1 asks for horizontal lines and bit 2 for vertical ones. Both run along the cell's
        // own last pixels, so the fill of the next cell does not paint over them.
        if (m_screen.nGridLines & 1) {
            ::MoveToEx(hdc, cell.left, cell.bottom - 1, nullptr);
            ::LineTo(hdc, cell.right, cell.bottom - 1);
        }
        if (m_screen.nGridLines & 2) {
            ::MoveToEx(hdc, cell.right - 1, cell.top, nullptr);
            ::LineTo(hdc, cell.right - 1, cell.bottom);
        }
        nLeft += nWidth;
    }
    ::SelectObject(hdc, hOldPen);
    ::DeleteObject(hPen);
}

void GridPrintLayout::DrawFooter(HDC hdc, int nPage, const CString& strDate) const
{
    // DrawPage has already restored the DC, so background mode, colour and font are set afresh
    // here.
    const int nSaved = ::SaveDC(hdc);
    ::SetBkMode(hdc, TRANSPARENT);
    ::SetTextColor(hdc, RGB(0, 0, 0));
    ::SelectObject(hdc, m_hBoldFont);
    CString strPage;
    strPage.Format("Page %d of %d", nPage, GetPageCount());
    // Both texts share one rectangle and differ only in alignment.
    RECT rect = m_footer;
    ::DrawTextA(hdc, strPage, strPage.GetLength(), &rect, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    ::DrawTextA(hdc, strDate, strDate.GetLength(), &rect, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    ::RestoreDC(hdc, nSaved);
}
