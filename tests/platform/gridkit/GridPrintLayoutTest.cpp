// The print layout on a memory DC standing in for a 600 dpi printer: pages
// by the rows that fit, the footer's texts in bold at its two ends, the
// margins, shading, margins that leave no room and a grid too long to draw.
#include "platform/gridkit/GridPrintLayout.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// Sizes are in printer pixels: at 600 dpi the page is about 2.8 by 3.7 inches.
const int kPageWidth = 1700;
const int kPageHeight = 2200;
const int kDpi = 600;
const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kCellColour = RGB(0, 128, 255);

// A white page in memory whose pixels the test reads.
class Page
{
public:
    Page()
    {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = kPageWidth;
        // A negative height stores the top row first, so Pixel can find row y at y * kPageWidth.
        info.bmiHeader.biHeight = -kPageHeight;
        info.bmiHeader.biPlanes = 1;
        // At 32 bits a pixel is exactly one DWORD and the rows have no padding.
        info.bmiHeader.biBitCount = 32;
        hdc = ::CreateCompatibleDC(nullptr);
        bitmap = ::CreateDIBSection(hdc, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits), nullptr, 0);
        // The DC's first bitmap is remembered so the destructor can put it back; a bitmap still
        // selected cannot be deleted.
        old = ::SelectObject(hdc, bitmap);
        RECT all = {0, 0, kPageWidth, kPageHeight};
        ::FillRect(hdc, &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    }
    ~Page()
    {
        ::SelectObject(hdc, old);
        ::DeleteObject(bitmap);
        ::DeleteDC(hdc);
    }
    COLORREF Pixel(int x, int y) const
    {
        // The bitmap keeps red in the high byte and COLORREF keeps it in the low one, so the
        // channels are swapped: kCellColour lies in memory as 0x000080FF and is returned as
        // 0x00FF8000.
        const DWORD p = bits[static_cast<size_t>(y) * kPageWidth + x];
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
    // Right and bottom are exclusive, as in GDI. The area must lie within the page, since Pixel
    // does not check its bounds.
    BOOL SameArea(const Page& other, const RECT& area) const
    {
        for (int y = area.top; y < area.bottom; ++y) {
            for (int x = area.left; x < area.right; ++x) {
                if (Pixel(x, y) != other.Pixel(x, y))
                    return FALSE;
            }
        }
        return TRUE;
    }
    BOOL AllWhite(const RECT& area) const
    {
        for (int y = area.top; y < area.bottom; ++y) {
            for (int x = area.left; x < area.right; ++x) {
                if (Pixel(x, y) != kWhite)
                    return FALSE;
            }
        }
        return TRUE;
    }
    // The DC is only lent, so the page must outlive a layout that draws on it.
    GridPrintDevice Device() const
    {
        GridPrintDevice device;
        device.hdc = hdc;
        device.nPageWidth = kPageWidth;
        device.nPageHeight = kPageHeight;
        device.nDpiX = kDpi;
        device.nDpiY = kDpi;
        return device;
    }

    HDC hdc;
    HBITMAP bitmap;
    HGDIOBJ old;
    DWORD* bits = nullptr;
};

class GridPrintLayoutTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        font = ::CreateFontA(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Tahoma");
        screen.hFont = font;
        screen.crLines = RGB(192, 192, 192);
        // One heading row and 120 rows to spread over the pages.
        ASSERT_TRUE(grid.SetRowCount(121));
        ASSERT_TRUE(grid.SetColumnCount(3));
        ASSERT_TRUE(grid.SetFixedRowCount(1));
        for (int r = 0; r < 121; ++r)
            grid.SetItemText(r, 0, "row");
        // Cells without a colour of their own show this one; MarginsAndShading looks for it on the
        // page.
        grid.GetDefaultCell(FALSE, FALSE).SetBackColor(kCellColour);
    }
    void TearDown() override { ::DeleteObject(font); }

    HFONT font = nullptr;
    GridScreen screen;
    GridModel grid;
};

TEST_F(GridPrintLayoutTest, RowsFillPagesBelowTheRepeatedHeadings)
{
    Page page;
    const GridPrintLayout layout(grid, screen, page.Device(), GridPrintOptions());
    const RECT body = layout.GetBodyRect();
    const int rowHeight = layout.ScaleY(20);
    ASSERT_GT(rowHeight, 20) << "rows grow with the printer's resolution";
    // One row's height is taken off first, because the heading is repeated on every page.
    const int rowsPerPage = (body.bottom - body.top - rowHeight) / rowHeight;
    ASSERT_GT(rowsPerPage, 0);
    // Rounds up, so a part-filled last page counts: with 50 rows a page, (120 + 49) / 50 gives 3.
    EXPECT_EQ(layout.GetPageCount(), (120 + rowsPerPage - 1) / rowsPerPage);
}

TEST_F(GridPrintLayoutTest, FooterHoldsThePageLeftAndTheDateRightInBold)
{
    Page page;
    const GridPrintLayout layout(grid, screen, page.Device(), GridPrintOptions());
    layout.DrawPage(1, "Mon Dec 14 02:00:00 2026");

    // The footer is drawn a second time with plain GDI calls, and the two pages are compared pixel
    // by pixel.
    Page expected;
    LOGFONTA lf = {};
    ::GetObjectA(font, sizeof(lf), &lf);
    // Scales the font from the screen's 96 dpi to the printer: -11 * 600 / 96 is -68.75, which
    // MulDiv rounds to -69.
    lf.lfHeight = ::MulDiv(lf.lfHeight, kDpi, 96);
    lf.lfWeight = FW_BOLD;
    HFONT bold = ::CreateFontIndirectA(&lf);
    const HGDIOBJ old = ::SelectObject(expected.hdc, bold);
    ::SetBkMode(expected.hdc, TRANSPARENT);
    RECT footer = layout.GetFooterRect();
    char text[64];
    std::snprintf(text, sizeof(text), "Page 1 of %d", layout.GetPageCount());
    ::DrawTextA(expected.hdc, text, -1, &footer, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    ::DrawTextA(expected.hdc, "Mon Dec 14 02:00:00 2026", -1, &footer, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
    ::SelectObject(expected.hdc, old);
    ::DeleteObject(bold);

    // Runs from the end of the body to the page's edge, so stray marks around the footer fail the
    // test as well.
    const RECT below = {0, layout.GetBodyRect().bottom, kPageWidth, kPageHeight};
    // Two blank footers would also match, so this makes sure something was drawn.
    EXPECT_FALSE(page.AllWhite(layout.GetFooterRect()));
    EXPECT_TRUE(page.SameArea(expected, below));
}

TEST_F(GridPrintLayoutTest, MarginsAndShading)
{
    for (const BOOL shaded : {TRUE, FALSE}) {
        SCOPED_TRACE(shaded);
        Page page;
        GridPrintOptions options;
        options.bShaded = shaded;
        const GridPrintLayout layout(grid, screen, page.Device(), options);
        layout.DrawPage(2, "date");
        const RECT body = layout.GetBodyRect();
        const RECT left = {0, 0, body.left, body.bottom};
        const RECT top = {0, 0, kPageWidth, body.top};
        EXPECT_TRUE(page.AllWhite(left)) << "nothing in the left margin";
        EXPECT_TRUE(page.AllWhite(top)) << "nothing above the rows";
        // The point lies just inside the first row below the heading, halfway across column 1.
        // That column has no text, so the pixel shows the background alone.
        const int y = body.top + layout.ScaleY(20) + 2;
        const int x = body.left + layout.ScaleX(64) + layout.ScaleX(32);
        EXPECT_EQ(page.Pixel(x, y), shaded ? kCellColour : kWhite);
    }
}

TEST_F(GridPrintLayoutTest, MarginsLeavingNoRoomGiveNoPages)
{
    // Each case spoils one margin and leaves the rest at their defaults. The huge values would
    // also overflow an int if simply multiplied by 600 dpi.
    struct Case
    {
        int item;
        int value;
    } cases[] = {{gpiLeft, 1000000000}, {gpiRight, 1000000000},  {gpiTop, 1000000000},
                 {gpiGap, 20},          {gpiFooter, 1000000000}, {gpiHeader, 0x7FFFFFFF}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        Page page;
        GridPrintOptions options;
        options.margins[c.item] = c.value;
        const GridPrintLayout layout(grid, screen, page.Device(), options);
        EXPECT_EQ(layout.GetPageCount(), 0);
        // Page 1 does not exist here, and asking for it must leave the paper untouched.
        layout.DrawPage(1, "date");
        EXPECT_TRUE(page.AllWhite({0, 0, kPageWidth, kPageHeight}));
    }
}

TEST_F(GridPrintLayoutTest, AHundredThousandRowsMakeBoundedPages)
{
    ASSERT_TRUE(grid.SetRowCount(100001));
    Page page;
    const GridPrintLayout layout(grid, screen, page.Device(), GridPrintOptions());
    const RECT body = layout.GetBodyRect();
    const int rowsPerPage = (body.bottom - body.top - layout.ScaleY(20)) / layout.ScaleY(20);
    EXPECT_EQ(layout.GetPageCount(), (100000 + rowsPerPage - 1) / rowsPerPage);
    // Draws the page farthest from the first row, where positions counted from the top of the grid
    // are largest.
    layout.DrawPage(layout.GetPageCount(), "date");
    EXPECT_FALSE(page.AllWhite(body)) << "the last page holds its rows";
}

}  // namespace
