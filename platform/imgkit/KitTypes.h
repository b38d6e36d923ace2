// Shared vocabulary of the imaging kit: result codes, size limits, palette
// entries and the byte range every reader works on.
#pragma once

#include <cstddef>
#include <cstdint>

namespace imgkit {

// Result codes of the kit. 0 and 1 mean what they mean to the image class
// (success, out of memory); the others stay clear of the class's own codes
// 2, 5 and 1001 so that a passed-through kit code is never mistaken for one.
enum KitResult : int {
    kOk = 0,
    kErrNoMemory = 1,
    kErrOpen = 3,         // file missing or unreadable
    kErrTruncated = 4,    // data ends before the image does
    kErrFormat = 6,       // not a valid file of the format
    kErrUnsupported = 7,  // a valid file with a variant we do not read
    kErrTooLarge = 8,     // dimensions or sizes beyond the limits below
    kErrParam = 9,        // bad argument from the caller
    kErrNoPage = 10,      // TIFF page index beyond the last page
    kErrGdi = 11,         // a GDI call failed
};

// An image must fit a 32-bit process: each side at most 65535 pixels and the
// pixel buffer at most 512 MiB, checked before anything is allocated.
constexpr uint32_t kMaxDimension = 65535;
constexpr uint64_t kMaxImageBytes = 512ull << 20;
// A file source is read whole into memory; larger files are refused.
constexpr uint64_t kMaxFileBytes = 512ull << 20;

// Palette entry as GDI stores it: blue, green, red, and a fourth byte that
// carries alpha where the palette has transparency.
struct PaletteEntry
{
    uint8_t b = 0, g = 0, r = 0, a = 0;
};

struct ByteSpan
{
    const uint8_t* data = nullptr;
    size_t size = 0;
};

// Dimensions and depth a format's header announces, without decoding.
// kind carries the format's own class of image: PNG colour type, PSD colour
// mode, TIFF photometric interpretation; -1 where the format has none.
struct ImageInfo
{
    int width = 0;
    int height = 0;
    int bits = 0;
    int kind = -1;
};

// Bytes per row of a packed top-down buffer; 0 for depths the kit lacks.
inline uint64_t RowBytesFor(uint64_t width, int bits)
{
    switch (bits) {
    case 1: return (width + 7) / 8;
    case 8: return width;
    case 24: return width * 3;
    case 32: return width * 4;
    default: return 0;
    }
}

// Checks a size against the limits; the answer is a kit result.
inline int CheckDimensions(uint64_t width, uint64_t height, int bits)
{
    if (width == 0 || height == 0)
        return kErrFormat;
    if (width > kMaxDimension || height > kMaxDimension)
        return kErrTooLarge;
    if (RowBytesFor(width, bits) * height > kMaxImageBytes)
        return kErrTooLarge;
    return kOk;
}

// The kit's per-thread last error: set by every entry point that fails.
int GetLastError();
void SetLastError(int result);

}  // namespace imgkit
