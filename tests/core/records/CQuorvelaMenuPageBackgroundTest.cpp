// Page backgrounds as the view paints them: button face, colour, gradient
// and the image modes, into a memory DC. Images are written as PNG files in
// the working folder, one name per test since CTest runs tests side by side.
#include "core/records/CQuorvelaMenuDialog.h"
#include "core/records/CQuorvelaMenuPage.h"
#include "tests/core/records/PaintCanvas.h"
#include "ui/image/CDIBSMemDC.h"

#include <gtest/gtest.h>
#include <png.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

// The canvases start in this colour, so a pixel that still has it was not painted.
const COLORREF kUntouched = RGB(1, 2, 3);
const COLORREF kPageColour = RGB(0, 0, 255);
const COLORREF kRed = RGB(255, 0, 0);

struct Rgba
{
    BYTE r, g, b, a;
};

// Writes a width x height RGBA PNG whose pixels come from the function and
// returns its name.
std::string WritePng(int width, int height, const std::function<Rgba(int x, int y)>& pixel)
{
    // Rows go in from top to bottom with four bytes a pixel in the order red, green, blue, alpha,
    // which is the layout PNG_FORMAT_RGBA describes.
    std::vector<BYTE> rgba;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Rgba p = pixel(x, y);
            rgba.insert(rgba.end(), {p.r, p.g, p.b, p.a});
        }
    }
    // The name depends only on the running test, so a second call within one test would overwrite
    // the first image.
    const std::string name =
        std::string("page_background_") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png";
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    // A row stride of 0 tells libpng that the rows follow each other without padding. The function
    // returns 0 on failure.
    EXPECT_NE(png_image_write_to_file(&image, name.c_str(), 0, rgba.data(), 0, nullptr), 0);
    return name;
}

Rgba Opaque(COLORREF colour)
{
    return Rgba{GetRValue(colour), GetGValue(colour), GetBValue(colour), 255};
}

// Sets all that an image background needs: without the custom flag the page is filled with the
// button face and the type is not looked at. The page colour is set as well, since it shows
// wherever the image leaves the area uncovered.
void UseImage(CQuorvelaMenuPage& page, const std::string& file, int mode)
{
    page.m_bCustomBackground = 1;
    page.m_nBackgroundType = CQuorvelaMenuPage::backgroundImage;
    page.m_nImageMode = mode;
    page.m_strImageFile = file.c_str();
    page.m_crColour = kPageColour;
}

// The offset is where the image's top left corner goes in the coordinates of the DC, not relative
// to the rectangle.
void Paint(CQuorvelaMenuPage& page, CDC& dc, const CRect& rect, int offsetX = 0, int offsetY = 0)
{
    page.PaintBackground(nullptr, &dc, rect, 2, offsetX, offsetY);
}

// Each listed point of the canvas has the colour.
void ExpectColourAt(const PaintCanvas& canvas, COLORREF colour, std::initializer_list<POINT> points)
{
    for (const POINT& p : points)
        EXPECT_EQ(canvas.At(p.x, p.y), colour) << "at " << p.x << "," << p.y;
}

TEST(PageBackground, FillsWithButtonFaceColourOrGradient)
{
    // Every case gets a valid red image, yet none expects red, so an image drawn for the wrong
    // background type would be noticed.
    const std::string red = WritePng(4, 4, [](int, int) { return Opaque(kRed); });
    struct Case
    {
        const char* what;
        BYTE custom;
        int type;
        COLORREF top, bottom;  // expected first and last rows
    };
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const Case cases[] = {
        {"no custom background, image type", 0, CQuorvelaMenuPage::backgroundImage, face, face},
        {"no custom background, gradient type", 0, CQuorvelaMenuPage::backgroundGradient, face, face},
        {"colour", 1, CQuorvelaMenuPage::backgroundColour, kPageColour, kPageColour},
        {"gradient: second colour on top", 1, CQuorvelaMenuPage::backgroundGradient, RGB(0, 255, 0), kPageColour},
    };
    for (const Case& c : cases) {
        CQuorvelaMenuPage page;
        UseImage(page, red, CQuorvelaMenuPage::imageOwnSize);
        page.m_bCustomBackground = c.custom;
        page.m_nBackgroundType = c.type;
        page.m_crSecondColour = RGB(0, 255, 0);
        // 256 rows, so the gradient's end rows have its end colours.
        PaintCanvas canvas(60, 270, kUntouched);
        // The right and bottom edges are exclusive: rows 5 to 260 are painted, which makes 261 - 5
        // = 256, and columns 5 to 54.
        Paint(page, canvas.dc, CRect(5, 5, 55, 261));
        ExpectColourAt(canvas, c.top, {{5, 5}, {54, 5}});
        ExpectColourAt(canvas, c.bottom, {{5, 260}, {54, 260}});
        ExpectColourAt(canvas, kUntouched, {{4, 5}, {55, 5}, {5, 4}, {5, 261}});
        // The fill leaves its colour behind as the background colour of the DC. For a gradient
        // that is the page colour, the one at the bottom.
        EXPECT_EQ(canvas.dc.GetBkColor(), c.custom ? kPageColour : face) << c.what;
    }
}

TEST(PageBackground, StretchedImageFillsThePageSizeAndFollowsAResize)
{
    // Quadrants: red, green / blue, white.
    const std::string file = WritePng(2, 2, [](int x, int y) {
        return Opaque(y == 0 ? (x == 0 ? kRed : RGB(0, 255, 0)) : (x == 0 ? RGB(0, 0, 255) : RGB(255, 255, 255)));
    });
    CQuorvelaMenuPage page;
    UseImage(page, file, CQuorvelaMenuPage::imageStretched);
    page.m_crColour = RGB(50, 50, 50);
    // The size belongs to the class, not to this page, and outlives the test. A test that
    // stretches a page's image therefore has to set it first.
    CQuorvelaMenuPage::SetViewPageSize(200, 100);
    PaintCanvas canvas(220, 120, kUntouched);
    Paint(page, canvas.dc, CRect(0, 0, 200, 100));
    ASSERT_TRUE(page.m_bBackgroundLoaded);
    // Scaling happens when the image is loaded: the 2x2 file is held as a 200x100 picture, not
    // stretched at each paint.
    EXPECT_EQ(page.m_imageBackground.GetWidth(), 200);
    EXPECT_EQ(page.m_imageBackground.GetHeight(), 100);
    // The points lie close to the corners, away from the middle lines where scaling can mix
    // neighbouring quadrants.
    ExpectColourAt(canvas, kRed, {{0, 0}, {5, 5}});
    ExpectColourAt(canvas, RGB(0, 255, 0), {{199, 0}, {195, 5}});
    ExpectColourAt(canvas, RGB(255, 255, 255), {{199, 99}, {195, 95}});
    ExpectColourAt(canvas, kUntouched, {{200, 50}, {100, 100}});

    // The view's resize: a new page size and every loaded flag cleared.
    CQuorvelaMenuPage::SetViewPageSize(120, 60);
    // With the flag cleared, the next paint makes the picture again for 120x60, the size read back
    // below.
    page.m_bBackgroundLoaded = FALSE;
    Paint(page, canvas.dc, CRect(0, 0, 120, 60));
    EXPECT_EQ(page.m_imageBackground.GetWidth(), 120);
    EXPECT_EQ(page.m_imageBackground.GetHeight(), 60);
    ExpectColourAt(canvas, RGB(0, 255, 0), {{119, 0}});
    ExpectColourAt(canvas, RGB(255, 255, 255), {{119, 59}, {115, 55}});
}

TEST(PageBackground, TilesFromTheTopLeftCornerInsideTheArea)
{
    // A black left column marks where each tile starts.
    const std::string file = WritePng(100, 100, [](int x, int) { return Opaque(x == 0 ? RGB(0, 0, 0) : kRed); });
    CQuorvelaMenuPage page;
    UseImage(page, file, CQuorvelaMenuPage::imageTiled);
    PaintCanvas canvas(320, 140, kUntouched);
    Paint(page, canvas.dc, CRect(10, 20, 260, 120));
    // Tiles are 100 wide and start at the left edge of the area, so black columns fall at 10, 110
    // and 210. The area is 100 high, which gives a single row of tiles from 20 to 119.
    ExpectColourAt(canvas, RGB(0, 0, 0), {{10, 20}, {110, 20}, {210, 20}, {10, 119}, {210, 119}});
    ExpectColourAt(canvas, kRed, {{11, 20}, {109, 119}, {111, 50}, {211, 50}, {259, 119}});
    // The third tile would reach column 309 but must stop at the area's right edge, so 260 and 300
    // keep the canvas colour.
    ExpectColourAt(canvas, kUntouched, {{260, 20}, {300, 50}, {10, 120}, {210, 120}, {9, 20}});
}

// A partial repaint draws the image from a cropped copy: each pixel must
// still come from its own column of the image.
TEST(PageBackground, OwnSizeImageAtTheOffsetAlsoWhenOnlyPartOfItIsRepainted)
{
    // Red holds the column and green the row, so the colour of a canvas pixel tells which image
    // pixel it came from.
    const std::string file = WritePng(120, 60, [](int x, int y) {
        return Rgba{static_cast<BYTE>(x), static_cast<BYTE>(y), 7, 255};
    });
    struct Case
    {
        const char* what;
        CRect clip;
    };
    const Case cases[] = {
        {"whole page", CRect(0, 0, 300, 200)},
        {"partial repaint", CRect(50, 20, 100, 50)},
    };
    for (const Case& c : cases) {
        CQuorvelaMenuPage page;
        UseImage(page, file, CQuorvelaMenuPage::imageOwnSize);
        PaintCanvas canvas(300, 200, kUntouched);
        // The clip is narrower than the image, which covers columns 20 to 139 and rows 15 to 74 of
        // the canvas. The rectangle passed to the page stays the same in both cases.
        canvas.dc.IntersectClipRect(&c.clip);
        Paint(page, canvas.dc, CRect(10, 10, 250, 100), 20, 15);
        SCOPED_TRACE(c.what);
        // Canvas point (60, 25) less the offset (20, 15) is image pixel (40, 10). The next one,
        // (99, 49), is the last pixel inside the small clip and gives (79, 34).
        ExpectColourAt(canvas, RGB(40, 10, 7), {{60, 25}});
        ExpectColourAt(canvas, RGB(79, 34, 7), {{99, 49}});
        if (c.clip.left != 0) {
            // Just outside the clip on the left, right and bottom, where neither the colour fill
            // nor the image may reach.
            ExpectColourAt(canvas, kUntouched, {{49, 25}, {100, 25}, {60, 50}});
        } else {
            ExpectColourAt(canvas, RGB(0, 0, 7), {{20, 15}});
            ExpectColourAt(canvas, RGB(119, 59, 7), {{139, 74}});
            // Direct neighbours of the image on its left, right and bottom, and the last pixel of
            // the area: the page colour fills what the image does not cover.
            ExpectColourAt(canvas, kPageColour, {{19, 15}, {140, 74}, {20, 75}, {249, 99}});
        }
    }
}

// The view paints through an off-screen surface whose origin is the clip
// box's corner; clipping to the page must work in its logical coordinates.
TEST(PageBackground, OwnSizeImageLargerThanThePageIsClippedToIt)
{
    const std::string file = WritePng(200, 200, [](int, int) { return Opaque(kRed); });
    CQuorvelaMenuPage page;
    UseImage(page, file, CQuorvelaMenuPage::imageOwnSize);
    PaintCanvas canvas(300, 200, kUntouched);
    // This colour is expected inside the surface but outside the page, which tells those pixels
    // apart from the canvas around the surface.
    canvas.dc.SetBkColor(RGB(9, 9, 9));
    {
        // The block ends the life of the surface before the canvas is read.
        CRect area(30, 20, 280, 180);
        CDIBSMemDC surface(&canvas.dc, &area, nullptr, TRUE, TRUE, FALSE, FALSE);
        // The page takes columns 40 to 139 and rows 30 to 89. The 200x200 image starts at its
        // corner, so only the first 100x60 pixels may appear.
        Paint(page, surface, CRect(40, 30, 140, 90), 40, 30);
    }
    ExpectColourAt(canvas, kRed, {{40, 30}, {139, 89}});
    ExpectColourAt(canvas, RGB(9, 9, 9), {{140, 89}, {139, 90}, {39, 30}});
    ExpectColourAt(canvas, kUntouched, {{29, 20}, {280, 20}});
}

TEST(PageBackground, AlphaBlendsOverTheColour)
{
    // Red with alpha 0, 128 and 255.
    const std::string file = WritePng(3, 1, [](int x, int) {
        return Rgba{255, 0, 0, static_cast<BYTE>(x == 0 ? 0 : x == 1 ? 128 : 255)};
    });
    CQuorvelaMenuPage page;
    UseImage(page, file, CQuorvelaMenuPage::imageOwnSize);
    PaintCanvas canvas(10, 10, kUntouched);
    Paint(page, canvas.dc, CRect(0, 0, 10, 10));
    // Stops the test if the image was not kept with 32 bits a pixel, since the blended colours
    // below need its alpha channel.
    ASSERT_EQ(page.m_imageBackground.GetBits(), 32);
    EXPECT_EQ(canvas.At(0, 0), kPageColour);
    EXPECT_EQ(canvas.At(2, 0), kRed);
    // With alpha 128, red is 255 * 128 / 255 = 128 and the blue of the page keeps 255 * 127 / 255
    // = 127. The tolerance of 2 allows for rounding in the blend.
    const COLORREF half = canvas.At(1, 0);
    EXPECT_NEAR(GetRValue(half), 128, 2);
    EXPECT_EQ(GetGValue(half), 0);
    EXPECT_NEAR(GetBValue(half), 127, 2);
    // The image is three pixels wide, so this one lies beside it.
    EXPECT_EQ(canvas.At(3, 0), kPageColour);
}

// Whatever goes wrong with the image, the page keeps its colour fill.
TEST(PageBackground, AnImageThatCannotBeShownLeavesTheColour)
{
    const std::string file = WritePng(4, 4, [](int, int) { return Opaque(kRed); });
    struct Case
    {
        const char* what;
        std::string file;
        int mode;
        int pageWidth;
    };
    // The last case uses a good file, so it is the page size of 0 alone that keeps the image from
    // being shown.
    const Case cases[] = {
        {"missing file", "page_background_no_such_file.png", CQuorvelaMenuPage::imageOwnSize, 40},
        {"empty file name", "", CQuorvelaMenuPage::imageOwnSize, 40},
        {"stretched to a page of no size", file, CQuorvelaMenuPage::imageStretched, 0},
    };
    for (const Case& c : cases) {
        CQuorvelaMenuPage::SetViewPageSize(c.pageWidth, c.pageWidth);
        CQuorvelaMenuPage page;
        UseImage(page, c.file, c.mode);
        PaintCanvas canvas(40, 40, kUntouched);
        Paint(page, canvas.dc, CRect(0, 0, 40, 40));
        // A failed load must leave neither the flag set nor a half-made picture behind.
        EXPECT_FALSE(page.m_bBackgroundLoaded) << c.what;
        EXPECT_TRUE(page.m_imageBackground.IsEmpty()) << c.what;
        ExpectColourAt(canvas, kPageColour, {{0, 0}, {39, 39}});
    }
}

TEST(PageBackground, EmptyRectangleDrawsNothing)
{
    const std::string file = WritePng(4, 4, [](int, int) { return Opaque(kRed); });
    for (int mode : {CQuorvelaMenuPage::imageStretched, CQuorvelaMenuPage::imageTiled}) {
        // No width, no height, and a rectangle whose right and bottom lie before its left and top.
        // The last has a negative size, so a test for zero alone would not catch it.
        for (const CRect& rect : {CRect(10, 10, 10, 30), CRect(10, 10, 30, 10), CRect(30, 30, 10, 10)}) {
            CQuorvelaMenuPage::SetViewPageSize(0, 0);
            CQuorvelaMenuPage page;
            UseImage(page, file, mode);
            PaintCanvas canvas(40, 40, kUntouched);
            Paint(page, canvas.dc, rect);
            // Tiling is also called directly, so that it has to cope with the empty rectangle by
            // itself, whatever PaintBackground does with one.
            page.TileBackground(&canvas.dc, rect.left, rect.top, rect.right, rect.bottom);
            for (int y = 0; y < 40; ++y)
                for (int x = 0; x < 40; ++x)
                    ASSERT_EQ(canvas.At(x, y), kUntouched) << mode << " at " << x << "," << y;
        }
    }
}

TEST(PageBackground, DialogStretchesToItsOwnSizeAndReloadsAfterSetSize)
{
    const std::string file = WritePng(2, 2, [](int, int) { return Opaque(kRed); });
    // Differs from both dialog sizes below, so a dialog that took the size shared by the pages
    // would hold a 500x400 picture.
    CQuorvelaMenuPage::SetViewPageSize(500, 400);
    CQuorvelaMenuDialog dialog;
    UseImage(dialog, file, CQuorvelaMenuPage::imageStretched);
    dialog.SetSize(90, 70);
    PaintCanvas canvas(100, 80, kUntouched);
    Paint(dialog, canvas.dc, CRect(0, 0, 90, 70));
    EXPECT_EQ(dialog.m_imageBackground.GetWidth(), 90);
    EXPECT_EQ(dialog.m_imageBackground.GetHeight(), 70);

    dialog.SetSize(60, 40);
    // SetSize drops the old picture at once, before any paint. The next paint then makes one of
    // 60x40.
    EXPECT_FALSE(dialog.m_bBackgroundLoaded);
    EXPECT_TRUE(dialog.m_imageBackground.IsEmpty());
    Paint(dialog, canvas.dc, CRect(0, 0, 60, 40));
    EXPECT_EQ(dialog.m_imageBackground.GetWidth(), 60);
    EXPECT_EQ(dialog.m_imageBackground.GetHeight(), 40);
}

}  // namespace
