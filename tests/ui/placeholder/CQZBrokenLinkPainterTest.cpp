/*
 * Paints placeholders for objects that cannot be shown into small in-memory canvases, then checks
 * both the painter's fields and the pixels. PaintOn is the common path: it sets the target, then
 * the reason, paints, and returns the painter so that the message and icon index chosen while
 * painting can be read. The canvases start in a colour of their own, which shows where nothing was
 * painted. The pixel tests rely on fixed distances between box, icon and text, so a change to the
 * painter's layout means working out their coordinates again.
 */
#include "ui/placeholder/CQZBrokenLinkPainter.h"

#include "tests/core/records/PaintCanvas.h"

#include <gtest/gtest.h>

namespace {

// Differs from the white, black and icon colours looked for, so a pixel that still has it was not
// painted.
const COLORREF kUntouched = RGB(90, 100, 110);
const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kBlack = RGB(0, 0, 0);
const char* const kFile = "C:\\media\\file.ext";

bool IsDark(COLORREF c)
{
    // All three channels must be below 96. The canvas colour (90, 100, 110) therefore does not
    // count as dark, and an unpainted pixel cannot pass for part of an icon's frame.
    return GetRValue(c) < 96 && GetGValue(c) < 96 && GetBValue(c) < 96;
}

// Paints the placeholder of `type` in `rect` on `canvas`, as an object does.
CQZBrokenLinkPainter PaintOn(PaintCanvas& canvas, int type, const CRect& rect, int reason = 0)
{
    CQZBrokenLinkPainter painter;
    painter.SetTarget(type, &rect, kFile);
    painter.m_nReason = reason;
    EXPECT_EQ(painter.Paint(&canvas.dc), 1);
    return painter;
}

// The message is read after painting, from the painter that PaintOn returns.
CString PaintedMessage(int type, int reason)
{
    PaintCanvas canvas(200, 100, kUntouched);
    return PaintOn(canvas, type, CRect(0, 0, 200, 100), reason).m_strMessage;
}

TEST(CQZBrokenLinkPainter, MessagesNameTheKindTheFileAndTheReason)
{
    const struct
    {
        int type;
        int reason;
        CString expected;
    } cases[] = {
        {0, 0, CString("Button Object: ") + kFile + "\n\nError loading .btn file."},
        {0, 1, CString("Button Object: ") + kFile + "\n\nError loading .btn file."},
        {3, 1, CString("Image Object: ") + kFile + "\n\nUnable to display object: File can not be loaded."},
        {4, 1, CString("Flash Object: ") + kFile + "\n\nUnable to display object: File can not be located."},
        {4, 0,
         CString("Flash Object: ") + kFile + "\n\nUnable to display object: Adobe Flash Player is not installed."},
        {5, 1, CString("Video Object: ") + kFile + "\n\nUnable to display object: File can not be located."},
        {5, 0,
         CString("Video Object: ") + kFile + "\n\nUnable to display object: Windows Media Player is not installed."},
        {6, 1, CString("Web Object: ") + kFile + "\n\nError loading URL"},
        {18, 1, CString("PDF Object: ") + kFile + "\n\nUnable to display object: File can not be located."},
        {18, 0, CString("PDF Object: ") + kFile + "\n\nUnable to display object: Adobe Reader is not installed."},
        {19, 1, CString("QuickTime Object: ") + kFile + "\n\nUnable to display object: File can not be located."},
        {19, 0,
         CString("QuickTime Object: ") + kFile +
             "\n\nUnable to display object: Apple QuickTime Player is not installed."},
        {40, 0, CString("Plugin Object: ") + kFile + "\n\nUnable to display object: Plugin can not be loaded."},
        // Any reason but 1 names the player.
        {4, 7,
         CString("Flash Object: ") + kFile + "\n\nUnable to display object: Adobe Flash Player is not installed."},
        // No entry: no message.
        {1, 1, ""},
        {-1, 0, ""},
    };
    // For types 4, 5, 18 and 19 reason 1 blames the file and any other reason the missing player.
    // Type 0 has one text for both reasons, and types 1 and -1 leave the message empty.
    for (const auto& c : cases)
        EXPECT_STREQ(PaintedMessage(c.type, c.reason), c.expected) << "type " << c.type << ", reason " << c.reason;
}

TEST(CQZBrokenLinkPainter, EachKindShowsItsOwnIconFromTheStrip)
{
    // The icon order is not the type order: type 5 has icon 2 and type 4 has icon 3. The value 128
    // stands for a type without an icon.
    const struct
    {
        int type;
        int icon;
    } cases[] = {{0, 0}, {3, 1}, {5, 2}, {4, 3}, {6, 4}, {40, 5}, {18, 6}, {19, 7}, {1, 128}, {2, 128}};
    for (const auto& c : cases) {
        PaintCanvas canvas(100, 100, kUntouched);
        EXPECT_EQ(PaintOn(canvas, c.type, CRect(0, 0, 100, 100)).m_nIconIndex, c.icon) << "type " << c.type;
    }
}

// A white box whose top and left edges are drawn with the context's pen and
// whose other edges are the button face.
void ExpectBox(const PaintCanvas& canvas, const CRect& r)
{
    // The right and bottom edges of a CRect are exclusive, so the last painted column is right -
    // 1. The probes sit 5 pixels from the corners, where only one edge runs. The rectangle must
    // leave at least a pixel of canvas around it for the two outside probes.
    EXPECT_EQ(canvas.At(r.left + 5, r.top), kBlack);
    EXPECT_EQ(canvas.At(r.left, r.top + 5), kBlack);
    EXPECT_EQ(canvas.At(r.right - 1, r.top + 5), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(canvas.At(r.left + 5, r.bottom - 1), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(canvas.At(r.left - 1, r.top - 1), kUntouched);
    EXPECT_EQ(canvas.At(r.right, r.bottom), kUntouched);
}

TEST(CQZBrokenLinkPainter, ATypeWithoutEntryPaintsTheBoxAndFrameOnly)
{
    PaintCanvas canvas(120, 90, kUntouched);
    const CRect rect(10, 5, 110, 85);
    PaintOn(canvas, 1, rect);

    ExpectBox(canvas, rect);
    // Covers the whole inside without the one-pixel frame, here columns 11 to 108 and rows 6 to
    // 83, so any icon or text pixel would fail.
    for (int y = rect.top + 1; y < rect.bottom - 1; ++y)
        for (int x = rect.left + 1; x < rect.right - 1; ++x)
            ASSERT_EQ(canvas.At(x, y), kWhite) << x << "," << y;
}

TEST(CQZBrokenLinkPainter, DrawsTheIconInsideTheBoxAndTheMessageBesideIt)
{
    PaintCanvas canvas(220, 120, kUntouched);
    const CRect rect(10, 10, 210, 110);
    PaintOn(canvas, 3, rect);

    ExpectBox(canvas, rect);
    // The image icon, 24 x 24 from (14, 14): a transparent corner, a thick
    // dark frame around a coloured picture.
    EXPECT_EQ(canvas.At(14, 14), kWhite);
    // The icon covers 14 to 37 in both directions. These two points lie on its frame near the left
    // edge and near the lower right corner, and (38, 38) is the first pixel beyond it.
    EXPECT_TRUE(IsDark(canvas.At(15, 20)));
    EXPECT_TRUE(IsDark(canvas.At(36, 36)));
    const COLORREF inside = canvas.At(26, 26);
    EXPECT_FALSE(IsDark(inside));
    EXPECT_NE(inside, kWhite);
    EXPECT_EQ(canvas.At(38, 38), kWhite);

    // The message is black text from 32 pixels right of the icon's edge.
    int black = 0;
    // The text area starts at 14 + 32 = 46. Glyph shapes depend on the font, so only a minimum of
    // black pixels is asked for, while columns 39 to 45 between icon and text must be purely
    // white.
    for (int y = 16; y < 106; ++y)
        for (int x = 46; x < 206; ++x)
            black += canvas.At(x, y) == kBlack;
    EXPECT_GT(black, 50);
    for (int y = 11; y < 106; ++y)
        for (int x = 39; x < 46; ++x)
            ASSERT_EQ(canvas.At(x, y), kWhite) << x << "," << y;
}

TEST(CQZBrokenLinkPainter, ShrinksTheIconToASmallRectangle)
{
    PaintCanvas canvas(20, 20, kUntouched);
    PaintOn(canvas, 3, CRect(0, 0, 20, 20));

    // The 12 x 12 space left inside holds the whole icon, its dark frame at
    // both ends, rather than its top-left corner.
    EXPECT_TRUE(IsDark(canvas.At(5, 10)));
    // The box leaves 20 - 2 * 4 = 12 pixels, so the icon covers 4 to 15. At full size its far
    // frame would lie outside the box, and this point would not be dark.
    EXPECT_TRUE(IsDark(canvas.At(14, 14)));
    EXPECT_FALSE(IsDark(canvas.At(10, 10)));
    // Pixels 16 to 18 are the white margin between the shrunken icon and the frame at 19.
    for (int i = 16; i < 19; ++i) {
        EXPECT_EQ(canvas.At(i, 10), kWhite) << i;
        EXPECT_EQ(canvas.At(10, i), kWhite) << i;
    }
}

TEST(CQZBrokenLinkPainter, ANullRectangleSetsNothing)
{
    CQZBrokenLinkPainter painter;
    // The type and the file name are valid here, yet neither is taken over: without a rectangle
    // the whole call is ignored and the fields keep the values they were constructed with.
    painter.SetTarget(3, nullptr, "picture.png");
    EXPECT_EQ(painter.m_nObjectType, -1);
    EXPECT_EQ(painter.m_rect, CRect(0, 0, 100, 100));
    EXPECT_STREQ(painter.m_strFileName, "");
}

}  // namespace
