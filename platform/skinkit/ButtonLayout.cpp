/*
 * Computes the rectangles of a button's image and caption by plain arithmetic, keeping no state
 * between calls. LayOutButtonContent takes one of two paths: each part placed on its own, or both
 * measured as one block that is placed once and then split into two boxes. On either path the
 * position comes from PlaceByAlignment, which settles the horizontal and the vertical alignment
 * bits independently.
 */
#include "platform/skinkit/ButtonLayout.h"

namespace skinkit {

namespace {

const DWORD kLeft = 0x100, kRight = 0x200, kTop = 0x400, kBottom = 0x800;

LONG PlaceAcross(const RECT& area, int width, DWORD alignment)
{
    switch (alignment & 0x300) {
    case kLeft: return area.left;
    case kRight: return area.right - width;
    // Reached with neither bit or with both set: a width of 40 in an area from 0 to 100 starts at
    // 30. Content wider than the area gets a negative offset and overhangs both sides.
    default: return area.left + (area.right - area.left - width) / 2;
    }
}

LONG PlaceDown(const RECT& area, int height, DWORD alignment)
{
    switch (alignment & 0xC00) {
    case kTop: return area.top;
    case kBottom: return area.bottom - height;
    default: return area.top + (area.bottom - area.top - height) / 2;
    }
}

RECT Box(LONG left, LONG top, ContentSize size)
{
    return {left, top, left + size.cx, top + size.cy};
}

bool IsEmpty(ContentSize size)
{
    return size.cx <= 0 || size.cy <= 0;
}

}  // namespace

RECT PlaceByAlignment(const RECT& area, ContentSize size, DWORD alignment)
{
    return Box(PlaceAcross(area, size.cx, alignment), PlaceDown(area, size.cy, alignment), size);
}

ContentLayout LayOutButtonContent(const RECT& content, ContentSize image, ContentSize text, DWORD textAlignment,
                                  DWORD imageAlignment, int relation)
{
    ContentLayout layout;
    const bool sideBySide = relation == relationImageBeforeText || relation == relationTextBeforeImage;
    const bool stacked = relation == relationImageAboveText || relation == relationTextAboveImage;
    // With one part empty a block would still reserve the gap beside nothing and push the other
    // part off its alignment.
    if ((!sideBySide && !stacked) || IsEmpty(image) || IsEmpty(text)) {
        layout.image = PlaceByAlignment(content, image, (sideBySide || stacked) ? textAlignment : imageAlignment);
        layout.text = PlaceByAlignment(content, text, textAlignment);
        return layout;
    }
    ContentSize block;
    if (sideBySide) {
        block.cx = image.cx + kImageTextGap + text.cx;
        block.cy = image.cy > text.cy ? image.cy : text.cy;
    } else {
        block.cx = image.cx > text.cx ? image.cx : text.cx;
        block.cy = image.cy + kImageTextGap + text.cy;
    }
    const RECT area = PlaceByAlignment(content, block, textAlignment);
    const bool imageFirst = relation == relationImageBeforeText || relation == relationImageAboveText;
    ContentSize first = imageFirst ? image : text;
    ContentSize second = imageFirst ? text : image;
    RECT rcFirst, rcSecond;
    if (sideBySide) {
        rcFirst = Box(area.left, area.top + (block.cy - first.cy) / 2, first);
        // The gap is what remains between the boxes, as block.cx includes it. Image 16 and text 50
        // make a block of 70; centred in 0 to 100 it spans 15 to 85, giving 15 to 31 and 35 to 85.
        rcSecond = Box(area.right - second.cx, area.top + (block.cy - second.cy) / 2, second);
    } else {
        rcFirst = Box(area.left + (block.cx - first.cx) / 2, area.top, first);
        rcSecond = Box(area.left + (block.cx - second.cx) / 2, area.bottom - second.cy, second);
    }
    layout.image = imageFirst ? rcFirst : rcSecond;
    layout.text = imageFirst ? rcSecond : rcFirst;
    return layout;
}

}  // namespace skinkit
