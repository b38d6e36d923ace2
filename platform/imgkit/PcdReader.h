// Kodak Photo CD: the uncompressed base image (768 x 512, PhotoYCC 4:2:0),
// resolution step 3 of the format.
#pragma once

#include "platform/imgkit/KitBitmap.h"

namespace imgkit {

int QueryPcd(ByteSpan bytes, ImageInfo& info);
// Decodes the base image at depth 24 or 32 (8 is quantised).
int ReadPcd(ByteSpan bytes, int depth, KitBitmap& image);

}  // namespace imgkit
