// TIFF through libtiff: any page of a multi-page file, every compression and
// photometric interpretation libtiff reads.
#pragma once

#include "platform/imgkit/KitBitmap.h"

namespace imgkit {

// Width, height and bits per pixel (bits per sample x samples) of the first
// page; kind is the photometric interpretation.
int QueryTiff(ByteSpan bytes, ImageInfo& info);
// Decodes page page at depth 1 (bilevel pages; index 0 is white), 8 (grey and
// palette pages as indices into a palette of 256; others are quantised),
// 24 or 32.
int ReadTiff(ByteSpan bytes, int page, int depth, KitBitmap& image);

}  // namespace imgkit
