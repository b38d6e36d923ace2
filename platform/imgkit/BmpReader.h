// Windows and OS/2 bitmaps: 1, 4, 8, 16, 24 and 32 bits, uncompressed, RLE8,
// RLE4 and bit fields.
#pragma once

#include "platform/imgkit/KitBitmap.h"

namespace imgkit {

// Width, height and bits per pixel; kind is the compression code.
int QueryBmp(ByteSpan bytes, ImageInfo& info);
// Reads the palette of a paletted bitmap into image (entries as stored).
int QueryBmpPalette(ByteSpan bytes, KitBitmap& image);
// Decodes at depth 1 (1-bit files only), 8, 24 or 32.
int ReadBmp(ByteSpan bytes, int depth, KitBitmap& image);

}  // namespace imgkit
