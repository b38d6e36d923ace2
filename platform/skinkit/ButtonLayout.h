// Where a push button puts its image and its caption inside the content
// rectangle (the client rectangle less the frame's margin). Alignments are
// the button style bits of the mask 0xF00: BS_LEFT 0x100, BS_RIGHT 0x200,
// BS_CENTER 0x300 (or none) across; BS_TOP 0x400, BS_BOTTOM 0x800,
// BS_VCENTER 0xC00 (or none) down.
//
// The image-to-text relation:
//   0  overlay: the image by its own alignment, the caption by the text
//      alignment, each in the whole content rectangle
//   1  image before text: side by side, image on the left
//   2  text before image: side by side, image on the right
//   3  image above text
//   4  text above image
// In relations 1 to 4 image and caption form one block, placed by the text
// alignment, with kImageTextGap pixels between them; the smaller of the two
// is centred across the block. Without an image (or caption) the other is
// placed alone by the text alignment; other relation values act as 0.
#pragma once

#include "platform/afx/WinTypes.h"

namespace skinkit {

constexpr int kImageTextGap = 4;
constexpr DWORD kAlignmentMask = 0xF00;

enum ImageTextRelation {
    relationOverlay = 0,
    relationImageBeforeText = 1,
    relationTextBeforeImage = 2,
    relationImageAboveText = 3,
    relationTextAboveImage = 4
};

struct ContentSize
{
    int cx = 0;
    int cy = 0;
};

struct ContentLayout
{
    RECT image;
    RECT text;
};

// A box of the size placed in the area by the alignment bits.
RECT PlaceByAlignment(const RECT& area, ContentSize size, DWORD alignment);

ContentLayout LayOutButtonContent(const RECT& content, ContentSize image, ContentSize text, DWORD textAlignment,
                                  DWORD imageAlignment, int relation);

}  // namespace skinkit
