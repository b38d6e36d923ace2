// Wireless bitmaps (type 0): one bit per pixel, 1 white, 0 black.
#pragma once

#include "platform/imgkit/KitBitmap.h"

namespace imgkit {

int QueryWbmp(ByteSpan bytes, ImageInfo& info);
// Decodes at depth 8 (palette of 2: black, white), 24 or 32.
int ReadWbmp(ByteSpan bytes, int depth, KitBitmap& image);
// WBMP has no signature: a type-0 header whose rows fill the rest of the
// data exactly is taken for one.
bool LooksLikeWbmp(ByteSpan bytes);

}  // namespace imgkit
