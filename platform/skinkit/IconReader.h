// Icon files (.ico): the directory of entries and the first entry whose
// image has 32 bits per pixel, of any size, as a top-down red, green, blue,
// alpha bitmap. Entries hold either a DIB (the colour rows, then the AND
// mask, the height doubled) or a PNG. Every offset, size and count is
// checked against the file and the kit's limits before anything is read or
// allocated, so a damaged file gives an error and never a bitmap.
#pragma once

#include "platform/imgkit/KitBitmap.h"

namespace skinkit {

// At most this many directory entries are looked at (the count is 16 bits).
constexpr int kMaxIconEntries = 256;

// The first 32-bit entry; a kit result (kErrFormat when the bytes are no
// icon file, kErrUnsupported when no entry has 32 bits).
int ReadFirst32BitIcon(imgkit::ByteSpan bytes, imgkit::KitBitmap& image);

}  // namespace skinkit
