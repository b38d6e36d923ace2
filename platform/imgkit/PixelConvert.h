// Pixel conversions between the kit's depths. Each writes a new image into
// dst (allocated here) and leaves src as it is; results are kit results.
#pragma once

#include "platform/imgkit/KitBitmap.h"

namespace imgkit {

// 1 or 8 bits through the palette to red, green, blue.
int PaletteToRGB(const KitBitmap& src, KitBitmap& dst);
// 1 or 8 bits through the palette to RGBA, the fourth byte as alpha.
int PaletteToRGBA(const KitBitmap& src, KitBitmap& dst);
// 24 bits to 32 with one alpha for every pixel.
int RGBToRGBA(const KitBitmap& src, KitBitmap& dst, uint8_t alpha);
// 32 bits to 24 by dropping alpha (the colour as stored).
int StripAlpha(const KitBitmap& src, KitBitmap& dst);
// 1-bit rows unpacked to one index byte per pixel; the palette is copied.
int Unpack1To8(const KitBitmap& src, KitBitmap& dst);
// Composites 32-bit src with its alpha onto the 24-bit dst of the same size.
int BlendRGBAOntoRGB(const KitBitmap& src, KitBitmap& dst);
// Number of set pixels of a 1-bit image (padding bits not counted).
uint64_t CountSetBits(const KitBitmap& src);
// Copies the rectangle at (x, y) of src into dst, which has its size and the
// same depth; the rectangle must lie inside src.
int CopyRect(const KitBitmap& src, int x, int y, KitBitmap& dst);
// A reader's last step, given its decoding result: a decoded image is
// brought to the requested depth (1 only from 1; 8 from 24 and 32 by
// quantising to 256 colours); after any failure no image is left.
int FinishRead(int rc, KitBitmap& image, int depth);

}  // namespace imgkit
