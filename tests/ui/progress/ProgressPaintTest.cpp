// The progress bar's painting on a memory DC: the filled share, the block
// geometry and shading of every style, the horizontal gradient and the
// memory DC that hands a picture over in one copy.
#include "tests/core/records/PaintCanvas.h"
#include "ui/progress/CQZMemDC.h"
#include "ui/progress/CQZProgressCtrl.h"
#include "ui/progress/GradientFill.h"

#include <gtest/gtest.h>

namespace {

const COLORREF kBar = RGB(0, 0, 255);
const COLORREF kBack = RGB(255, 255, 255);
const COLORREF kUntouched = RGB(1, 2, 3);

ProgressBarLook Look(BOOL bVertical, BOOL bSmooth, BOOL bShaded)
{
    return {bVertical, bSmooth, bShaded, kBar, kBack};
}

TEST(ProgressFraction, StaysWithinZeroAndOneAndIsZeroForEqualBounds)
{
    struct Case
    {
        int pos, lower, upper;
        double expected;
    };
    const Case cases[] = {
        {50, 0, 100, 0.5},
        {0, 0, 100, 0.0},
        {100, 0, 100, 1.0},
        {-5, 0, 100, 0.0},  // below the lower bound
        {250, 0, 100, 1.0},
        {7, 7, 7, 0.0},
        {0, 0, 0, 0.0},
        {50, 100, 0, 0.5},  // bounds the other way
        {-32768, -32768, 32767, 0.0},
        {INT_MAX, INT_MIN, INT_MAX, 1.0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(ProgressFraction(c.pos, c.lower, c.upper), c.expected)
            << c.pos << " " << c.lower << " " << c.upper;
}

// The horizontal gradient is the vertical one turned: on 512 columns each
// band is two columns wide; on fewer than 256 each column has one band.
TEST(FillGradientHorizontal, WideAndNarrowRectangles)
{
    PaintCanvas wide(520, 4, kUntouched);
    FillGradientHorizontal(&wide.dc, CRect(4, 1, 516, 3), RGB(0, 0, 0), RGB(0, 255, 0));
    for (int band = 0; band < 256; ++band) {
        ASSERT_EQ(wide.At(4 + 2 * band, 1), RGB(0, band, 0)) << band;
        ASSERT_EQ(wide.At(5 + 2 * band, 2), RGB(0, band, 0)) << band;
    }
    EXPECT_EQ(wide.At(3, 1), kUntouched);
    EXPECT_EQ(wide.At(516, 1), kUntouched);
    EXPECT_EQ(wide.At(10, 0), kUntouched);
    EXPECT_EQ(wide.At(10, 3), kUntouched);

    PaintCanvas narrow(102, 2, kUntouched);
    FillGradientHorizontal(&narrow.dc, CRect(1, 0, 101, 2), RGB(0, 0, 0), RGB(255, 0, 0));
    EXPECT_EQ(narrow.At(1, 0), RGB(1, 0, 0));
    EXPECT_EQ(narrow.At(100, 1), RGB(254, 0, 0));
    for (int x = 2; x <= 100; ++x)
        ASSERT_GT(GetRValue(narrow.At(x, 0)), GetRValue(narrow.At(x - 1, 0))) << x;
    EXPECT_EQ(narrow.At(0, 0), kUntouched);
    EXPECT_EQ(narrow.At(101, 0), kUntouched);
}

// Plain blocks on a 100 x 15 bar are 10 long with gaps of 2, from x = 1:
// at 99% the eight whole blocks end at 95 and the rest stays empty, at 100%
// it is filled from 97 to the last column but one.
TEST(PaintProgressBar, BlocksLeaveTheRestEmptyUntilTheBarIsFull)
{
    const CRect client(0, 0, 100, 15);
    struct Case
    {
        double fraction;
        bool restFilled;
    };
    for (const Case& c : {Case{0.99, false}, Case{1.0, true}}) {
        PaintCanvas canvas(100, 15, kUntouched);
        PaintProgressBar(&canvas.dc, client, c.fraction, Look(FALSE, FALSE, FALSE));
        for (int block = 0; block < 8; ++block) {
            const int left = 1 + 12 * block;
            EXPECT_EQ(canvas.At(left, 0), kBar) << block;
            EXPECT_EQ(canvas.At(left + 9, 14), kBar) << block;
            EXPECT_EQ(canvas.At(left + 10, 7), kBack) << block;
            EXPECT_EQ(canvas.At(left + 11, 7), kBack) << block;
        }
        EXPECT_EQ(canvas.At(0, 7), kBack);
        EXPECT_EQ(canvas.At(96, 7), kBack);
        EXPECT_EQ(canvas.At(97, 7), c.restFilled ? kBar : kBack) << c.fraction;
        EXPECT_EQ(canvas.At(98, 7), c.restFilled ? kBar : kBack) << c.fraction;
        EXPECT_EQ(canvas.At(99, 7), kBack);
    }
}

// Rows of a column that have exactly the bar colour: the cylinder's middle.
int BarRows(const PaintCanvas& canvas, int x, int height)
{
    int rows = 0;
    for (int y = 0; y < height; ++y)
        rows += canvas.At(x, y) == kBar ? 1 : 0;
    return rows;
}

// Shaded blocks on a 20-pixel bar: bands of 8 and a middle of 4, later
// blocks copies of the first; the final partial block at 100% has bands of
// 10 and no middle.
TEST(PaintProgressBar, ShadedBlocksAndTheFinalPartialBlock)
{
    const CRect client(0, 0, 60, 20);
    PaintCanvas canvas(60, 20, kUntouched);
    PaintProgressBar(&canvas.dc, client, 1.0, Look(FALSE, FALSE, TRUE));
    // Block i spans 1 + 8i to 7 + 8i; seven fit, the rest is 57 and 58.
    EXPECT_EQ(BarRows(canvas, 1, 20), 4);
    for (int y = 8; y < 12; ++y)
        EXPECT_EQ(canvas.At(3, y), kBar) << y;
    EXPECT_NE(canvas.At(3, 7), kBar);
    EXPECT_NE(canvas.At(3, 12), kBar);
    for (int block = 1; block < 7; ++block)
        for (int y = 0; y < 20; ++y)
            ASSERT_EQ(canvas.At(1 + 8 * block + 2, y), canvas.At(3, y)) << block << " row " << y;
    EXPECT_EQ(canvas.At(7, 10), kBack);
    EXPECT_EQ(BarRows(canvas, 57, 20), 0);
    EXPECT_EQ(canvas.At(57, 9), canvas.At(58, 9));
    EXPECT_EQ(canvas.At(59, 10), kBack);
    // The two bands meet between rows 9 and 10, each darkest at the meeting.
    EXPECT_LT(GetRValue(canvas.At(57, 9)), GetRValue(canvas.At(57, 8)));
    EXPECT_LT(GetRValue(canvas.At(57, 10)), GetRValue(canvas.At(57, 11)));
}

// Smooth bars fill their share: vertical ones from the bottom; vertical
// blocks grow upwards from one pixel above the bottom; below the lower
// bound (fraction 0) nothing fills.
TEST(PaintProgressBar, SmoothAndVerticalBars)
{
    {
        PaintCanvas canvas(15, 100, kUntouched);
        PaintProgressBar(&canvas.dc, CRect(0, 0, 15, 100), 0.3, Look(TRUE, TRUE, FALSE));
        EXPECT_EQ(canvas.At(7, 69), kBack);
        EXPECT_EQ(canvas.At(7, 70), kBar);
        EXPECT_EQ(canvas.At(0, 99), kBar);
    }
    {
        PaintCanvas canvas(100, 15, kUntouched);
        PaintProgressBar(&canvas.dc, CRect(0, 0, 100, 15), 0.255, Look(FALSE, TRUE, FALSE));
        EXPECT_EQ(canvas.At(24, 7), kBar);
        EXPECT_EQ(canvas.At(25, 7), kBack);
    }
    {
        // Blocks 10 long: block 0 covers rows 89 to 98, block 3 rows 53 to 62.
        PaintCanvas canvas(15, 100, kUntouched);
        PaintProgressBar(&canvas.dc, CRect(0, 0, 15, 100), 0.5, Look(TRUE, FALSE, FALSE));
        EXPECT_EQ(canvas.At(7, 99), kBack);
        EXPECT_EQ(canvas.At(7, 98), kBar);
        EXPECT_EQ(canvas.At(7, 89), kBar);
        EXPECT_EQ(canvas.At(7, 88), kBack);
        EXPECT_EQ(canvas.At(7, 53), kBar);
        EXPECT_EQ(canvas.At(7, 52), kBack);
        EXPECT_EQ(canvas.At(7, 45), kBack);
    }
    {
        // Shaded vertical: the cylinder runs left to right, 15 wide: bands of 5, a middle of 5.
        PaintCanvas canvas(15, 40, kUntouched);
        PaintProgressBar(&canvas.dc, CRect(0, 0, 15, 40), 1.0, Look(TRUE, TRUE, TRUE));
        for (int x = 0; x < 15; ++x)
            EXPECT_EQ(canvas.At(x, 20) == kBar, x >= 5 && x < 10) << x;
    }
    for (const ProgressBarLook& look : {Look(FALSE, FALSE, FALSE), Look(TRUE, TRUE, TRUE), Look(FALSE, TRUE, TRUE)}) {
        PaintCanvas canvas(30, 30, kUntouched);
        PaintProgressBar(&canvas.dc, CRect(0, 0, 30, 30), ProgressFraction(-10, 0, 100), look);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 30; ++x)
                ASSERT_EQ(canvas.At(x, y), kBack) << x << "," << y;
    }
}

// Tiny bars (thickness below 4, no length) paint without trouble.
TEST(PaintProgressBar, TinyBarsStayInside)
{
    for (const CRect& client : {CRect(0, 0, 1, 1), CRect(0, 0, 40, 2), CRect(0, 0, 2, 40), CRect(0, 0, 0, 10)}) {
        for (BOOL shaded : {FALSE, TRUE}) {
            for (BOOL smooth : {FALSE, TRUE}) {
                PaintCanvas canvas(50, 50, kUntouched);
                PaintProgressBar(&canvas.dc, client, 1.0, Look(client.Height() > client.Width(), smooth, shaded));
                EXPECT_EQ(canvas.At(45, 45), kUntouched);
                EXPECT_EQ(canvas.At(client.right + 1, 0), kUntouched);
            }
        }
    }
}

// The memory DC starts in the target's background colour and reaches the
// target only when it goes, at the same logical place.
TEST(CQZMemDC, HandsItsAreaOverInOneCopy)
{
    PaintCanvas canvas(40, 40, kUntouched);
    canvas.dc.SetBkColor(RGB(9, 9, 9));
    const CRect area(10, 10, 30, 30);
    {
        CQZMemDC dc(&canvas.dc, &area);
        EXPECT_EQ(dc.GetArea().left, 10);
        dc.FillSolidRect(CRect(12, 12, 20, 20), RGB(200, 0, 0));
        EXPECT_EQ(dc.GetPixel(15, 15), RGB(200, 0, 0));
        EXPECT_EQ(canvas.At(15, 15), kUntouched);
    }
    EXPECT_EQ(canvas.At(15, 15), RGB(200, 0, 0));
    EXPECT_EQ(canvas.At(25, 25), RGB(9, 9, 9));
    EXPECT_EQ(canvas.At(9, 9), kUntouched);
    EXPECT_EQ(canvas.At(30, 30), kUntouched);

    // Without an area: the clip box, here the whole bitmap.
    {
        CQZMemDC dc(&canvas.dc);
        EXPECT_EQ(dc.GetArea().right, 40);
        dc.FillSolidRect(CRect(0, 0, 5, 5), RGB(0, 99, 0));
    }
    EXPECT_EQ(canvas.At(0, 0), RGB(0, 99, 0));
    EXPECT_EQ(canvas.At(39, 39), RGB(9, 9, 9));
}

}  // namespace
