// How our grid kit lays a grid out on printer pages. Each page holds, from
// the top: the top margin, the header (left empty), the gap, the fixed rows
// followed by as many non-fixed rows as fit, the gap, the footer ("Page %d
// of %d" at the left and the date at the right, in bold) and the bottom
// margin; the columns run from the left margin and what does not fit
// before the right margin is cut off. Margins, header, footer and gap count
// in characters of the printer font: the average character width across,
// the line height down.
//
// Cell sizes are scaled from the screen: WYSIWYG keeps the screen's
// proportions (the two resolutions' ratio); otherwise the scale is the
// ratio of the printer font's character size to the screen font's, so a
// cell keeps its size in characters. Shaded pages fill the cells with their
// background colours; unshaded pages leave the paper white.
#pragma once

#include "platform/gridkit/GridModel.h"

#include <vector>

enum GridPrintItem { gpiHeader, gpiFooter, gpiLeft, gpiRight, gpiTop, gpiBottom, gpiGap, gpiCount };

struct GridPrintOptions
{
    BOOL bWysiwyg = FALSE;
    BOOL bShaded = TRUE;
    // In printer characters, by GridPrintItem.
    int margins[gpiCount] = {2, 2, 4, 4, 1, 1, 1};
};

// Where the pages go: a DC, its page size in pixels and its resolution.
struct GridPrintDevice
{
    HDC hdc = nullptr;
    int nPageWidth = 0;
    int nPageHeight = 0;
    int nDpiX = 0;
    int nDpiY = 0;
};

// What the screen shows: the grid's font (null for the GUI font), the
// resolution and the grid-line colour and mode.
struct GridScreen
{
    HFONT hFont = nullptr;
    int nDpiX = 96;
    int nDpiY = 96;
    COLORREF crLines = 0;
    int nGridLines = 3;
};

class GridPrintLayout
{
public:
    GridPrintLayout(const GridModel& grid, const GridScreen& screen, const GridPrintDevice& device,
                    const GridPrintOptions& options);
    ~GridPrintLayout();
    GridPrintLayout(const GridPrintLayout&) = delete;
    GridPrintLayout& operator=(const GridPrintLayout&) = delete;

    // 0 when the margins leave no room for the fixed rows and one more row.
    int GetPageCount() const { return static_cast<int>(m_pageStarts.size()); }
    // Page 1 to GetPageCount(), with the date text of the footer.
    void DrawPage(int nPage, const CString& strDate) const;

    // The page's parts in device pixels.
    RECT GetBodyRect() const { return m_body; }
    RECT GetFooterRect() const { return m_footer; }
    // A screen size in device pixels.
    int ScaleX(int nPixels) const;
    int ScaleY(int nPixels) const;

private:
    void Paginate();
    void DrawRow(HDC hdc, int nRow, int nTop) const;
    void DrawFooter(HDC hdc, int nPage, const CString& strDate) const;
    HFONT MakeCellFont(int nRow, int nColumn) const;

    const GridModel& m_grid;
    GridScreen m_screen;
    GridPrintDevice m_device;
    GridPrintOptions m_options;
    HFONT m_hFont = nullptr;      // the grid's font for the printer
    HFONT m_hBoldFont = nullptr;  // the footer's
    LOGFONTA m_logFont = {};
    // Scale numerators and denominators for screen pixels.
    long long m_nScaleX[2] = {1, 1};
    long long m_nScaleY[2] = {1, 1};
    RECT m_body = {};
    RECT m_footer = {};
    int m_nFixedHeight = 0;
    // The first non-fixed row of each page.
    std::vector<int> m_pageStarts;
};
