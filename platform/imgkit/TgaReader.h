// Truevision TGA: colour-mapped, true-colour (15, 16, 24, 32 bits) and grey
// images, raw or run-length encoded, in either row and column order.
#pragma once

#include "platform/imgkit/KitBitmap.h"

namespace imgkit {

// Width, height and bits per pixel; kind is the TGA image type.
int QueryTga(ByteSpan bytes, ImageInfo& info);
int QueryTgaPalette(ByteSpan bytes, KitBitmap& image);
// Decodes at depth 8, 24 or 32 (alpha of the file is not kept).
int ReadTga(ByteSpan bytes, int depth, KitBitmap& image);
// True when the header is one the reader would take: TGA has no signature,
// so this is how content detection recognises it.
bool LooksLikeTga(ByteSpan bytes);

}  // namespace imgkit
