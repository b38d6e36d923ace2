// Where the push button puts image and caption, for each relation and
// alignment, in a content rectangle of 100 x 40 at (4, 4).
#include "platform/skinkit/ButtonLayout.h"

#include <gtest/gtest.h>

namespace {

using skinkit::ContentSize;
using skinkit::LayOutButtonContent;

const RECT kContent = {4, 4, 104, 44};
const ContentSize kImage = {16, 16};
const ContentSize kText = {30, 10};
// Button style bits: 0x100 is left, 0x200 right, 0x400 top, 0x800 bottom. Both bits of an axis
// together mean centred, so 0xD00 is left and vertically centred.
const DWORD kCentre = 0xF00, kTopRight = 0x600, kBottomLeft = 0x900, kLeft = 0xD00;

bool Same(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST(ButtonLayout, RelationsAndAlignments)
{
    // For relations 1 to 4 the two parts move as one block with a gap of 4, placed by the text's
    // alignment; the image's own counts only in an overlay. Image before text, centred: 16 + 4 +
    // 30 = 50 wide, so the block starts at 4 + (100 - 50) / 2 = 29 and the text at 49.
    const struct
    {
        const char* what;
        DWORD textAlignment, imageAlignment;
        int relation;
        RECT image, text;
    } cases[] = {
        {"overlay: each by its own", kTopRight, kBottomLeft, 0, {4, 28, 20, 44}, {74, 4, 104, 14}},
        {"image before text, centred", kCentre, kBottomLeft, 1, {29, 16, 45, 32}, {49, 19, 79, 29}},
        {"text before image, left", kLeft, kCentre, 2, {38, 16, 54, 32}, {4, 19, 34, 29}},
        {"image above text, top right", kTopRight, kCentre, 3, {81, 4, 97, 20}, {74, 24, 104, 34}},
        {"text above image, centred", kCentre, kCentre, 4, {46, 23, 62, 39}, {39, 9, 69, 19}},
        {"unknown relation acts as overlay", kCentre, kTopRight, 9, {88, 4, 104, 20}, {39, 19, 69, 29}},
    };
    for (const auto& c : cases) {
        const auto layout = LayOutButtonContent(kContent, kImage, kText, c.textAlignment, c.imageAlignment, c.relation);
        EXPECT_TRUE(Same(layout.image, c.image)) << c.what << " image " << layout.image.left << "," << layout.image.top;
        EXPECT_TRUE(Same(layout.text, c.text)) << c.what << " text " << layout.text.left << "," << layout.text.top;
    }
}

TEST(ButtonLayout, WithoutAnImageTheCaptionStandsAlone)
{
    // The image bits say bottom left, yet the caption keeps its own top right: 104 - 30 = 74.
    const auto layout = LayOutButtonContent(kContent, {0, 0}, kText, kTopRight, kBottomLeft, 1);
    EXPECT_TRUE(Same(layout.text, {74, 4, 104, 14}));
}

}  // namespace
