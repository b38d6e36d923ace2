// Colour reduction of 24-bit images to 8 bits with Floyd-Steinberg
// dithering: to a given palette, or to 256 colours found by median cut.
#pragma once

#include "platform/imgkit/KitBitmap.h"

namespace imgkit {

// Maps src to the count entries of palette (count 2..256); dst gets them.
int DitherToPalette(const KitBitmap& src, const PaletteEntry* palette, int count, KitBitmap& dst);
// Picks up to maxColors colours for src and maps it to them.
int QuantizeRGB(const KitBitmap& src, int maxColors, KitBitmap& dst);

}  // namespace imgkit
