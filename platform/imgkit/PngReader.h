// PNG through libpng: no gamma correction, 16-bit samples reduced to their
// high byte.
#pragma once

#include "platform/imgkit/KitBitmap.h"

namespace imgkit {

// Width, height and bits per pixel (bit depth x channels); kind is the
// colour type.
int QueryPng(ByteSpan bytes, ImageInfo& info);
// Palette of a palette or grey image with 8 bits or fewer, and the tRNS report.
int QueryPngPalette(ByteSpan bytes, KitBitmap& image);
// Decodes at depth 1 (1-bit files only), 8 (indices into the file's palette,
// or a grey ramp, for palette and grey files of up to 8 bits; others are
// quantised), 24 (alpha dropped) or 32 (tRNS made alpha).
int ReadPng(ByteSpan bytes, int depth, KitBitmap& image);

}  // namespace imgkit
