// JPEG through libjpeg: colour (YCbCr, RGB, CMYK) and grey baseline and
// progressive files.
#pragma once

#include "platform/imgkit/KitBitmap.h"

namespace imgkit {

// Width, height and bits per pixel (8 x components); kind is the colour space.
int QueryJpeg(ByteSpan bytes, ImageInfo& info);
// Decodes at depth 8 (grey, with a grey palette of 256), 24 or 32.
int ReadJpeg(ByteSpan bytes, int depth, KitBitmap& image);

}  // namespace imgkit
