// Resampling. dst is allocated by the caller with the new size and the
// right depth; src and dst must be different images.
//
// Modes: 0-13 filtered resampling (0 triangle, 1 box, 2 Hermite, 3 bell,
// 4 B-spline, 5 Mitchell, 6 Catmull-Rom, 7 Lanczos 3, 8 Lanczos 2,
// 9 Gaussian, 10 quadratic, 11 Hamming, 12 Blackman, 13 Lanczos 4), each
// averaging over the source area when shrinking; 14 and 15 area average;
// 16 nearest pixel; 17 bilinear; 18 bicubic. Paletted and 1-bit images
// have no colours to filter: 14 (and for paletted ones 18) takes the source
// area, every other mode the nearest pixel.
#pragma once

#include "platform/imgkit/KitBitmap.h"

namespace imgkit {

// 24 and 32 bits, every channel alike.
int ResampleColour(const KitBitmap& src, KitBitmap& dst, int mode);
// 8 bits: nearest pixel, or the most frequent index of the source area.
// A maskIndex of 0-255 is kept apart: it wins an area only where it covers
// more than half of it, and never blends into the vote of the others.
int ResamplePaletted(const KitBitmap& src, KitBitmap& dst, int mode, int maskIndex);
// 1 bit to 1 bit: with mode 14 a pixel is set when the set share of its
// source area, scaled to 0-255, reaches threshold.
int Resample1Bit(const KitBitmap& src, KitBitmap& dst, int mode, int threshold);
// 1 bit to 8-bit grey (dst gets a grey ramp): the luminance of the source
// area's palette colours.
int Resample1BitToGrey(const KitBitmap& src, KitBitmap& dst, int mode);

}  // namespace imgkit
