/*
 * Converts images between 1, 8, 24 and 32 bits, and also composites, counts and copies pixels. The
 * conversions check the source's depth, allocate the destination and then walk both row by row.
 * ConvertToDepth chooses among them for a requested depth, and FinishRead wraps it as the common
 * ending for readers. Pixels are ordered red, green, blue here, whereas palette entries are stored
 * blue first, so code that expands a palette goes by field name.
 */
#include "platform/imgkit/PixelConvert.h"

#include "platform/imgkit/Quantizer.h"

#include <cstring>

namespace imgkit {

namespace {

// In 1-bit rows the leftmost pixel is the top bit: x = 10 is in byte 1, shifted right by 7 - 2 =
// 5. For other depths the byte itself is the index, so callers must pass just 1 or 8 bits.
int IndexAt(const uint8_t* row, int x, int bits)
{
    return bits == 1 ? (row[x >> 3] >> (7 - (x & 7))) & 1 : row[x];
}

bool IsPaletted(const KitBitmap& image)
{
    return !image.Empty() && (image.Bits() == 1 || image.Bits() == 8);
}

int ExpandPalette(const KitBitmap& src, KitBitmap& dst, int bits)
{
    if (!IsPaletted(src))
        return kErrParam;
    if (int rc = dst.Allocate(src.Width(), src.Height(), bits))
        return rc;
    // The bytes per output pixel, 3 or 4; the palette's fourth byte is written just for the
    // latter.
    const int step = bits / 8;
    for (int y = 0; y < src.Height(); ++y) {
        const uint8_t* in = src.Row(y);
        uint8_t* out = dst.Row(y);
        for (int x = 0; x < src.Width(); ++x, out += step) {
            const PaletteEntry& e = src.palette[IndexAt(in, x, src.Bits())];
            out[0] = e.r;
            out[1] = e.g;
            out[2] = e.b;
            if (step == 4)
                out[3] = e.a;
        }
    }
    return kOk;
}

// Mixes s over d with weight a out of 255, rounded to nearest: s = 255, d = 0, a = 128 gives
// (32640 + 127) / 255 = 128. The ends are exact, so a = 0 returns d and a = 255 returns s.
uint8_t Blend(uint8_t s, uint8_t d, unsigned a)
{
    return static_cast<uint8_t>((s * a + d * (255 - a) + 127) / 255);
}

}  // namespace

int PaletteToRGB(const KitBitmap& src, KitBitmap& dst)
{
    return ExpandPalette(src, dst, 24);
}
int PaletteToRGBA(const KitBitmap& src, KitBitmap& dst)
{
    return ExpandPalette(src, dst, 32);
}

int RGBToRGBA(const KitBitmap& src, KitBitmap& dst, uint8_t alpha)
{
    if (src.Empty() || src.Bits() != 24)
        return kErrParam;
    if (int rc = dst.Allocate(src.Width(), src.Height(), 32))
        return rc;
    for (int y = 0; y < src.Height(); ++y) {
        const uint8_t* in = src.Row(y);
        uint8_t* out = dst.Row(y);
        for (int x = 0; x < src.Width(); ++x, in += 3, out += 4) {
            out[0] = in[0];
            out[1] = in[1];
            out[2] = in[2];
            out[3] = alpha;
        }
    }
    return kOk;
}

int StripAlpha(const KitBitmap& src, KitBitmap& dst)
{
    if (src.Empty() || src.Bits() != 32)
        return kErrParam;
    if (int rc = dst.Allocate(src.Width(), src.Height(), 24))
        return rc;
    for (int y = 0; y < src.Height(); ++y) {
        const uint8_t* in = src.Row(y);
        uint8_t* out = dst.Row(y);
        for (int x = 0; x < src.Width(); ++x, in += 4, out += 3) {
            out[0] = in[0];
            out[1] = in[1];
            out[2] = in[2];
        }
    }
    return kOk;
}

int Unpack1To8(const KitBitmap& src, KitBitmap& dst)
{
    if (src.Empty() || src.Bits() != 1)
        return kErrParam;
    if (int rc = dst.Allocate(src.Width(), src.Height(), 8))
        return rc;
    for (int y = 0; y < src.Height(); ++y)
        for (int x = 0; x < src.Width(); ++x)
            dst.Row(y)[x] = static_cast<uint8_t>(IndexAt(src.Row(y), x, 1));
    // The pixels are still indices, so they mean nothing without the source's palette.
    for (int i = 0; i < 256; ++i)
        dst.palette[i] = src.palette[i];
    dst.paletteCount = src.paletteCount;
    return kOk;
}

// Writes into the caller's existing pixels rather than allocating dst, because they are the
// background.
int BlendRGBAOntoRGB(const KitBitmap& src, KitBitmap& dst)
{
    if (src.Empty() || src.Bits() != 32 || dst.Bits() != 24 || dst.Width() != src.Width() ||
        dst.Height() != src.Height())
        return kErrParam;
    for (int y = 0; y < src.Height(); ++y) {
        const uint8_t* in = src.Row(y);
        uint8_t* out = dst.Row(y);
        for (int x = 0; x < src.Width(); ++x, in += 4, out += 3) {
            out[0] = Blend(in[0], out[0], in[3]);
            out[1] = Blend(in[1], out[1], in[3]);
            out[2] = Blend(in[2], out[2], in[3]);
        }
    }
    return kOk;
}

uint64_t CountSetBits(const KitBitmap& src)
{
    uint64_t count = 0;
    if (src.Empty() || src.Bits() != 1)
        return 0;
    for (int y = 0; y < src.Height(); ++y)
        for (int x = 0; x < src.Width(); ++x)
            count += static_cast<uint64_t>(IndexAt(src.Row(y), x, 1));
    return count;
}

int CopyRect(const KitBitmap& src, int x, int y, KitBitmap& dst)
{
    // The sums are made in 64 bits, since x or y near the top of int would overflow when the size
    // is added.
    if (src.Empty() || dst.Empty() || src.Bits() != dst.Bits() || x < 0 || y < 0 ||
        static_cast<int64_t>(x) + dst.Width() > src.Width() || static_cast<int64_t>(y) + dst.Height() > src.Height())
        return kErrParam;
    if (src.Bits() != 1) {
        const size_t step = static_cast<size_t>(src.Bits() / 8);
        for (int row = 0; row < dst.Height(); ++row)
            std::memcpy(dst.Row(row), src.Row(y + row) + step * static_cast<size_t>(x), dst.RowBytes());
        return kOk;
    }
    // The rectangle may start in the middle of a byte, so bits are moved one at a time: with x =
    // 3, source bit 0x10 becomes 0x80 in the output.
    for (int row = 0; row < dst.Height(); ++row) {
        uint8_t* out = dst.Row(row);
        // Clearing comes first because the loop below only sets bits; old ones would otherwise
        // remain.
        std::memset(out, 0, dst.RowBytes());
        for (int col = 0; col < dst.Width(); ++col)
            if (IndexAt(src.Row(y + row), x + col, 1))
                out[col >> 3] |= static_cast<uint8_t>(0x80 >> (col & 7));
    }
    return kOk;
}

namespace {

// Builds the result in a separate image and replaces the original's pixels only on success. Depth
// 1 is accepted just when the image already has it; other unlisted depths give kErrUnsupported.
int ConvertToDepth(KitBitmap& image, int depth)
{
    if (image.Bits() == depth)
        return kOk;
    KitBitmap converted;
    int rc = kErrUnsupported;
    switch (depth) {
    case 8:
        if (image.Bits() == 1)
            rc = Unpack1To8(image, converted);
        else if (image.Bits() == 24)
            rc = QuantizeRGB(image, 256, converted);
        else if ((rc = StripAlpha(image, converted)) == kOk) {
            KitBitmap rgb(static_cast<KitBitmap&&>(converted));
            rc = QuantizeRGB(rgb, 256, converted);
        }
        break;
    // An image already at 24 bits has returned above, so one that is not 32 bits goes through its
    // palette.
    case 24: rc = image.Bits() == 32 ? StripAlpha(image, converted) : PaletteToRGB(image, converted); break;
    // Colour without alpha becomes fully opaque.
    case 32: rc = image.Bits() == 24 ? RGBToRGBA(image, converted, 255) : PaletteToRGBA(image, converted); break;
    default: break;
    }
    if (rc == kOk)
        image.TakePixels(converted);
    return rc;
}

}  // namespace

// An error passed in skips the conversion and comes back unchanged, after the image is freed.
int FinishRead(int rc, KitBitmap& image, int depth)
{
    if (rc == kOk)
        rc = ConvertToDepth(image, depth);
    if (rc != kOk)
        image.Free();
    return rc;
}

}  // namespace imgkit
