// GIF through giflib: the first frame on the logical screen, with the
// transparent index of its graphic control extension.
#pragma once

#include "platform/imgkit/KitBitmap.h"

namespace imgkit {

// Width and height of the logical screen and the colour table's bit depth.
int QueryGif(ByteSpan bytes, ImageInfo& info);
// Decodes at depth 8 (palette of 2^bits entries), 24 or 32 (the transparent
// index made alpha 0); gifTransparentIndex is set, -1 for none.
int ReadGif(ByteSpan bytes, int depth, KitBitmap& image);

}  // namespace imgkit
