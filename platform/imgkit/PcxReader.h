// ZSoft PCX: 1 to 8 bits in one to four planes, and 24 bits in three planes
// (a fourth plane is ignored), run-length encoded or raw.
#pragma once

#include "platform/imgkit/KitBitmap.h"

namespace imgkit {

// Width, height and bits per pixel (bits per plane x planes).
int QueryPcx(ByteSpan bytes, ImageInfo& info);
int QueryPcxPalette(ByteSpan bytes, KitBitmap& image);
// Decodes at depth 8, 24 or 32.
int ReadPcx(ByteSpan bytes, int depth, KitBitmap& image);

}  // namespace imgkit
