/*
 * Runs the pixel operations on bitmaps of a few pixels whose results can be worked out by hand.
 * Make fills a source bitmap, the test allocates a destination where the operation needs one, and
 * the bytes of the result are compared. For resampling and copying, the size of the destination
 * sets the size of the result, so it must be allocated before the call. The quantizing and palette
 * conversions are handed an empty bitmap to fill instead.
 */
#include "platform/imgkit/PixelConvert.h"
#include "platform/imgkit/Quantizer.h"
#include "platform/imgkit/Resampler.h"

#include <gtest/gtest.h>

using namespace imgkit;

namespace {

// Values are bytes, not pixels: a 24-bit pixel takes three and a 1-bit row is packed. They are
// stored from the start of the buffer without row padding, so the list must not exceed it. EXPECT
// is used because ASSERT cannot return from a function with a result.
KitBitmap Make(int width, int height, int bits, std::initializer_list<int> pixels)
{
    KitBitmap image;
    EXPECT_EQ(image.Allocate(width, height, bits), kOk);
    int i = 0;
    for (int v : pixels)
        image.Pixels()[i++] = static_cast<uint8_t>(v);
    return image;
}

TEST(Quantizer, KeepsFewColoursExactly)
{
    KitBitmap rgb = Make(4, 1, 24, {255, 0, 0, 0, 255, 0, 0, 0, 255, 40, 40, 40});
    KitBitmap indexed;
    ASSERT_EQ(QuantizeRGB(rgb, 256, indexed), kOk);
    EXPECT_EQ(indexed.paletteCount, 4);
    KitBitmap back;
    ASSERT_EQ(PaletteToRGB(indexed, back), kOk);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(back.Pixels()[i], rgb.Pixels()[i]) << i;
}

TEST(Quantizer, DithersAMidGreyBetweenBlackAndWhite)
{
    KitBitmap grey;
    ASSERT_EQ(grey.Allocate(16, 16, 24), kOk);
    std::fill(grey.Pixels(), grey.Pixels() + 16 * 16 * 3, 128);
    const PaletteEntry palette[2] = {{0, 0, 0, 0}, {255, 255, 255, 0}};
    KitBitmap indexed;
    ASSERT_EQ(DitherToPalette(grey, palette, 2, indexed), kOk);
    int white = 0;
    // White is index 1 and black 0, so the sum counts the white pixels. Grey 128 of 255 is about
    // half, hence roughly 128 of the 256.
    for (int i = 0; i < 256; ++i)
        white += indexed.Pixels()[i];
    EXPECT_NEAR(white, 128, 8);
}

TEST(Resampler, MaskedIndexWinsOnlyWhereItCoversMoreThanHalf)
{
    // 4 x 1 to 2 x 1: areas {7, 7} and {7, 3}; 7 is the masked index.
    KitBitmap src = Make(4, 1, 8, {7, 7, 7, 3});
    KitBitmap dst;
    ASSERT_EQ(dst.Allocate(2, 1, 8), kOk);
    ASSERT_EQ(ResamplePaletted(src, dst, 14, 7), kOk);
    EXPECT_EQ(dst.Pixels()[0], 7);
    // In {7, 3} the masked index covers exactly half, which is not enough, so 3 wins.
    EXPECT_EQ(dst.Pixels()[1], 3);
}

TEST(Resampler, OneBitThresholdDecidesHalfCoveredPixels)
{
    KitBitmap src = Make(4, 2, 1, {0xA0, 0xA0});  // pixels 0 and 2 set in both rows
    // 0xA0 is 1010 in its top four bits, so each target pixel covers one set and one clear column,
    // a coverage of about 128 of 255. That passes 64 but not 192; the mask 0xC0 picks out the two
    // target pixels.
    for (const int threshold : {64, 192}) {
        KitBitmap dst;
        ASSERT_EQ(dst.Allocate(2, 1, 1), kOk);
        ASSERT_EQ(Resample1Bit(src, dst, 14, threshold), kOk);
        EXPECT_EQ(dst.Pixels()[0] & 0xC0, threshold == 64 ? 0xC0 : 0) << threshold;
    }
}

TEST(Resampler, NearestKeepsExactColoursAndFiltersAverageWhenShrinking)
{
    KitBitmap src = Make(2, 1, 24, {0, 0, 0, 200, 100, 50});
    KitBitmap nearest, area;
    ASSERT_EQ(nearest.Allocate(4, 1, 24), kOk);
    ASSERT_EQ(ResampleColour(src, nearest, 16), kOk);
    // Byte 9 is the first byte of the fourth pixel, which must repeat the source's 200 unblended.
    // Shrinking to one pixel averages instead: (0 + 200) / 2 = 100.
    EXPECT_EQ(nearest.Pixels()[3 * 3], 200);
    EXPECT_EQ(nearest.Pixels()[0], 0);
    ASSERT_EQ(area.Allocate(1, 1, 24), kOk);
    ASSERT_EQ(ResampleColour(src, area, 14), kOk);
    EXPECT_EQ(area.Pixels()[0], 100);
    EXPECT_EQ(ResampleColour(src, area, 19), kErrParam);
}

TEST(PixelConvert, CopyRectRefusesRectanglesOutsideTheSource)
{
    KitBitmap src = Make(2, 2, 8, {1, 2, 3, 4});
    KitBitmap dst;
    ASSERT_EQ(dst.Allocate(2, 1, 8), kOk);
    // The rectangle takes its size from dst, here 2 x 1, so starting at column 1 would need a
    // third column. From row 1 it fits and copies {3, 4}.
    EXPECT_EQ(CopyRect(src, 1, 0, dst), kErrParam);
    ASSERT_EQ(CopyRect(src, 0, 1, dst), kOk);
    EXPECT_EQ(dst.Pixels()[1], 4);
}

}  // namespace
