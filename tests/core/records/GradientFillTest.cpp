// The vertical gradient behind gradient page backgrounds: which band colour
// each row gets, on rectangles taller and lower than the 256 bands.
#include "tests/core/records/PaintCanvas.h"
#include "ui/progress/GradientFill.h"

#include <gtest/gtest.h>

namespace {

const COLORREF kUntouched = RGB(1, 2, 3);

// On 512 rows each band is two rows high, and a channel from 0 to 255 (or
// back) steps by one per band.
TEST(FillGradientVertical, TallRectangleGivesEachBandTwoRows)
{
    struct Case
    {
        COLORREF top, bottom;
        int (*expected)(int band);
    };
    const Case cases[] = {
        {RGB(0, 0, 0), RGB(255, 255, 255), [](int band) { return band; }},
        {RGB(255, 255, 255), RGB(0, 0, 0), [](int band) { return 255 - band; }},
    };
    for (const Case& c : cases) {
        PaintCanvas canvas(8, 520, kUntouched);
        FillGradientVertical(&canvas.dc, CRect(2, 4, 6, 516), c.top, c.bottom);
        for (int band = 0; band < 256; ++band) {
            const int v = c.expected(band);
            for (int row = 4 + 2 * band; row < 6 + 2 * band; ++row) {
                ASSERT_EQ(canvas.At(2, row), RGB(v, v, v)) << "band " << band;
                ASSERT_EQ(canvas.At(5, row), RGB(v, v, v)) << "band " << band;
            }
        }
        EXPECT_EQ(canvas.At(1, 10), kUntouched);
        EXPECT_EQ(canvas.At(6, 10), kUntouched);
        EXPECT_EQ(canvas.At(3, 3), kUntouched);
        EXPECT_EQ(canvas.At(3, 516), kUntouched);
    }
}

// Below 256 rows many bands are empty: a later band never paints over an
// earlier row, so the rows climb strictly, and the end rows have the bands
// that cover them rather than the end colours.
TEST(FillGradientVertical, LowRectangleGivesEachRowOneBand)
{
    struct Case
    {
        int height;
        int firstBand, lastBand;
    };
    const Case cases[] = {{1, 127, 127}, {2, 63, 191}, {100, 1, 254}, {255, 0, 255}};
    for (const Case& c : cases) {
        PaintCanvas canvas(4, c.height + 2, kUntouched);
        FillGradientVertical(&canvas.dc, CRect(0, 1, 4, 1 + c.height), RGB(0, 0, 0), RGB(255, 0, 0));
        EXPECT_EQ(canvas.At(0, 1), RGB(c.firstBand, 0, 0)) << c.height;
        EXPECT_EQ(canvas.At(3, c.height), RGB(c.lastBand, 0, 0)) << c.height;
        for (int row = 2; row <= c.height; ++row)
            ASSERT_GT(GetRValue(canvas.At(0, row)), GetRValue(canvas.At(0, row - 1))) << c.height << " row " << row;
        EXPECT_EQ(canvas.At(0, 0), kUntouched);
        EXPECT_EQ(canvas.At(0, c.height + 1), kUntouched);
    }
}

TEST(FillGradientVertical, EmptyOrInvertedRectangleDrawsNothing)
{
    const CRect rects[] = {CRect(2, 2, 2, 8), CRect(2, 2, 8, 2), CRect(8, 2, 2, 8), CRect(2, 8, 8, 2)};
    for (const CRect& rect : rects) {
        PaintCanvas canvas(10, 10, kUntouched);
        FillGradientVertical(&canvas.dc, rect, RGB(0, 0, 0), RGB(255, 255, 255));
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x)
                ASSERT_EQ(canvas.At(x, y), kUntouched) << rect.left << "," << rect.top;
    }
    FillGradientVertical(nullptr, CRect(0, 0, 4, 4), RGB(0, 0, 0), RGB(255, 255, 255));
}

}  // namespace
