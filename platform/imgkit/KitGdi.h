// The kit's GDI side (Windows only): drawing at a point, metafile
// rendering, screen capture into RGB and device-dependent bitmaps.
#pragma once

#include "platform/imgkit/KitBitmap.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace imgkit {

// Draws the image unscaled with its top-left corner at (x, y): 1 and 8 bits
// through the image's palette (palette, when given, is selected and realised
// first), 24 bits as they are, 32 bits composited with their alpha over
// what the device context already shows.
int DrawBitmap(HDC dc, const KitBitmap& image, int x, int y, HPALETTE palette);
// Renders a WMF (placeable or not) or EMF file at its natural size on white
// into a 24-bit image.
int ReadMetafile(const char* path, KitBitmap& image);
// Copies the width x height pixels at (x, y) of dc into a new 24-bit image.
int DCToRGB(HDC dc, int x, int y, int width, int height, KitBitmap& image);
// A bitmap compatible with dc holding the pixels of a 24-bit image; null on
// failure. The caller deletes it.
HBITMAP MakeDDB(HDC dc, const KitBitmap& image);

}  // namespace imgkit
