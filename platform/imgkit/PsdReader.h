// Photoshop documents: the merged image of bitmap, grey, indexed, RGB, CMYK
// and duotone files at 1, 8 or 16 bits per channel, raw or PackBits.
#pragma once

#include "platform/imgkit/KitBitmap.h"

namespace imgkit {

// Width, height and bits per channel; kind is the colour mode.
int QueryPsd(ByteSpan bytes, ImageInfo& info);
int QueryPsdPalette(ByteSpan bytes, KitBitmap& image);
// Decodes at depth 8, 24 or 32 (extra channels such as alpha are not kept).
int ReadPsd(ByteSpan bytes, int depth, KitBitmap& image);

}  // namespace imgkit
