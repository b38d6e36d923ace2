/*
 * Decodes Windows bitmap files held in memory into a KitBitmap. ParseHeader brings the header
 * variants into one BmpHeader, and Validate limits size, depth and compression to what the
 * decoders handle. ReadBmp then loads the palette, compares the file's length with its pixels,
 * allocates a bitmap of 1, 8 or 24 bits and runs the plain or the RLE decoder. That order matters:
 * the decoders need the palette count, and the plain one reads rows without bounds checks of its
 * own. FinishRead receives the outcome and the requested depth.
 */
#include "platform/imgkit/BmpReader.h"

#include "platform/imgkit/ByteReader.h"
#include "platform/imgkit/PixelConvert.h"

#include <cstring>

namespace imgkit {

namespace {

constexpr uint32_t kFileHeaderSize = 14;
constexpr uint32_t kCoreHeaderSize = 12;
constexpr uint32_t kMaxHeaderSize = 124;
enum Compression : uint32_t { kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3, kAlphaBitFields = 6 };
// RLE deltas skip up to 255 x 255 pixels in four bytes: the most pixels a
// byte of compressed data can stand for.
constexpr uint64_t kMaxRlePixelsPerByte = 16384;

struct BmpHeader
{
    uint32_t dataOffset = 0;
    uint32_t headerSize = 0;
    // Signed and wider than the file's 32-bit fields, so a negative height can be negated without
    // overflow.
    int64_t width = 0;
    int64_t height = 0;  // negative: rows stored top-down
    uint32_t bits = 0;
    uint32_t compression = kRgb;
    uint32_t xPelsPerMetre = 0, yPelsPerMetre = 0;
    uint32_t coloursUsed = 0;
    uint32_t masks[4] = {0, 0, 0, 0};  // red, green, blue, alpha
    uint64_t paletteOffset = 0;
    // Drops to 3 for the 12-byte header, whose palette entries have no fourth byte.
    uint32_t paletteEntrySize = 4;
};

// Fields are read in groups and in.Ok() is asked after each group, so values in h count only when
// the result is kOk.
int ParseHeader(ByteSpan bytes, BmpHeader& h)
{
    ByteReader in(bytes);
    // A file that ends within the signature is reported as truncated, not as a wrong format.
    if (in.U8() != 'B' || in.U8() != 'M')
        return in.Ok() ? kErrFormat : kErrTruncated;
    in.Skip(8);
    h.dataOffset = in.U32LE();
    h.headerSize = in.U32LE();
    if (!in.Ok())
        return kErrTruncated;
    if (h.headerSize == kCoreHeaderSize) {
        h.width = in.U16LE();
        h.height = in.U16LE();
        // The plane count is read past and not checked.
        in.U16LE();
        h.bits = in.U16LE();
        h.paletteEntrySize = 3;
    } else if (h.headerSize >= 40 && h.headerSize <= kMaxHeaderSize) {
        // Going through int32_t keeps the sign: 0xFFFFFF9C in the height field becomes -100, a
        // top-down image of 100 rows.
        h.width = static_cast<int32_t>(in.U32LE());
        h.height = static_cast<int32_t>(in.U32LE());
        in.U16LE();
        h.bits = in.U16LE();
        h.compression = in.U32LE();
        // The stored image size is ignored; CheckDataSize works from the real length of the file.
        in.U32LE();
        h.xPelsPerMetre = in.U32LE();
        h.yPelsPerMetre = in.U32LE();
        h.coloursUsed = in.U32LE();
        in.U32LE();
        // Masks sit in the larger headers, or follow a 40-byte one.
        bool masksFollow = h.headerSize == 40 && (h.compression == kBitFields || h.compression == kAlphaBitFields);
        if (h.headerSize >= 52 || masksFollow) {
            // The fourth mask, alpha, is present in headers from 56 bytes up or when the
            // compression asks for it.
            int count = h.headerSize >= 56 || h.compression == kAlphaBitFields ? 4 : 3;
            for (int i = 0; i < count; ++i)
                h.masks[i] = in.U32LE();
        }
    } else {
        return kErrFormat;
    }
    if (!in.Ok())
        return kErrTruncated;
    // The palette follows the header and any masks behind it: offset 54 for a plain 40-byte
    // header, 66 with three masks, 70 with four.
    h.paletteOffset = kFileHeaderSize + static_cast<uint64_t>(h.headerSize);
    if (h.headerSize == 40 && h.compression == kBitFields)
        h.paletteOffset += 12;
    else if (h.headerSize == 40 && h.compression == kAlphaBitFields)
        h.paletteOffset += 16;
    return kOk;
}

int Validate(const BmpHeader& h)
{
    // Its positive counterpart does not fit the int that QueryBmp stores the height in.
    if (h.height == INT32_MIN)
        return kErrFormat;
    uint64_t width = static_cast<uint64_t>(h.width < 0 ? 0 : h.width);
    uint64_t height = static_cast<uint64_t>(h.height < 0 ? -h.height : h.height);
    if (h.width <= 0 || height == 0)
        return kErrFormat;
    // Checked as if at 32 bits per pixel, whatever depth the file has.
    if (int rc = CheckDimensions(width, height, 32))
        return rc;
    switch (h.bits) {
    case 1:
    case 4:
    case 8:
    case 24:
        // Each RLE form is accepted at its own depth alone; 1 and 24 bits must be uncompressed.
        return h.compression == kRgb || (h.compression == kRle8 && h.bits == 8) ||
                       (h.compression == kRle4 && h.bits == 4)
                   ? kOk
                   : kErrUnsupported;
    case 16:
    case 32:
        return h.compression == kRgb || h.compression == kBitFields || h.compression == kAlphaBitFields
                   ? kOk
                   : kErrUnsupported;
    default: return kErrUnsupported;
    }
}

int ReadPalette(ByteSpan bytes, const BmpHeader& h, KitBitmap& image)
{
    image.paletteCount = 0;
    // Deeper images carry no indices, so a colour count in their header is ignored. The return
    // also keeps the shift below at 8 or less.
    if (h.bits > 8)
        return kOk;
    // Zero stands for the full palette of the depth: 16 entries at 4 bits. The cap of 256 is what
    // a one-byte index can reach.
    uint32_t count = h.coloursUsed ? h.coloursUsed : 1u << h.bits;
    if (count > 256)
        count = 256;
    ByteReader in(bytes);
    if (!in.Seek(h.paletteOffset))
        return kErrTruncated;
    for (uint32_t i = 0; i < count; ++i) {
        PaletteEntry& e = image.palette[i];
        e.b = in.U8();
        e.g = in.U8();
        e.r = in.U8();
        e.a = 0;
        if (h.paletteEntrySize == 4)
            in.U8();
    }
    if (!in.Ok())
        return kErrTruncated;
    // Set last, so a palette cut short leaves the count at 0.
    image.paletteCount = static_cast<int>(count);
    return kOk;
}

// Turns a masked field into 0..255.
struct Field
{
    uint32_t mask = 0;
    int shift = 0;
    uint32_t max = 0;

    explicit Field(uint32_t m) : mask(m)
    {
        // An absent mask has to leave here, since the loop below waits for a set bit and would
        // never end. max stays 0, which Get takes as "no such channel".
        if (!m)
            return;
        // For the mask 0x07E0 this ends with shift 5 and max 63.
        while (!(m & 1)) {
            m >>= 1;
            ++shift;
        }
        max = m;
    }
    uint8_t Get(uint32_t pixel, uint8_t absent) const
    {
        if (!max)
            return absent;
        // Stretches the field to the full byte range: in a 5-bit field 31 gives 255 and 16 gives
        // 131.
        return static_cast<uint8_t>(((pixel & mask) >> shift) * 255u / max);
    }
};

uint64_t Stride(const BmpHeader& h)
{
    // Rows are padded to whole 32-bit words: 5 pixels of 24 bits are 120 bits, stored in 16 bytes.
    return (static_cast<uint64_t>(h.width) * h.bits + 31) / 32 * 4;
}

// Refuses files too short for their pixels before anything is allocated.
int CheckDataSize(ByteSpan bytes, const BmpHeader& h, uint64_t width, uint64_t height)
{
    // Must come first, or the subtraction below would wrap round.
    if (h.dataOffset > bytes.size)
        return kErrTruncated;
    const uint64_t available = bytes.size - h.dataOffset;
    // A delta skips at most 65025 pixels in four bytes, about 16256 a byte, which the constant
    // rounds up. This rules out huge sizes backed by hardly any data, not every short stream;
    // DecodeRle finds the rest.
    if (h.compression == kRle4 || h.compression == kRle8)
        return width * height > available * kMaxRlePixelsPerByte ? kErrTruncated : kOk;
    return Stride(h) * height > available ? kErrTruncated : kOk;
}

// Row pointers come straight from the data offset and stride, so CheckDataSize must have passed
// before.
int DecodeUncompressed(ByteSpan bytes, const BmpHeader& h, KitBitmap& image)
{
    const int width = static_cast<int>(h.width);
    const int height = image.Height();
    const uint64_t stride = Stride(h);
    uint32_t defaults16[3] = {0x7C00, 0x03E0, 0x001F}, defaults32[3] = {0xFF0000, 0xFF00, 0xFF};
    // Without colour masks the usual layouts apply: 5-5-5 at 16 bits and 8-8-8 at 32.
    const uint32_t* masks = h.masks[0] | h.masks[1] | h.masks[2] ? h.masks : h.bits == 16 ? defaults16 : defaults32;
    const Field red(masks[0]), green(masks[1]), blue(masks[2]);
    for (int y = 0; y < height; ++y) {
        // Files store the bottom row first unless the height is negative: of 100 rows, output row
        // 0 is file row 99.
        int fileRow = h.height < 0 ? y : height - 1 - y;
        const uint8_t* in = bytes.data + h.dataOffset + stride * static_cast<uint64_t>(fileRow);
        uint8_t* out = image.Row(y);
        switch (h.bits) {
        // Stays packed, as ReadBmp allocates a 1-bit image for it.
        case 1: std::memcpy(out, in, image.RowBytes()); break;
        // The high nibble is the left pixel: 0x3A unpacks to 3 and 10.
        case 4:
            for (int x = 0; x < width; ++x)
                out[x] = static_cast<uint8_t>(x & 1 ? in[x / 2] & 15 : in[x / 2] >> 4);
            break;
        case 8: std::memcpy(out, in, static_cast<size_t>(width)); break;
        case 24:
            for (int x = 0; x < width; ++x, in += 3, out += 3) {
                // The file holds blue, green, red; the bitmap takes red first.
                out[0] = in[2];
                out[1] = in[1];
                out[2] = in[0];
            }
            break;
        default: {
            const int step = static_cast<int>(h.bits / 8);
            for (int x = 0; x < width; ++x, in += step, out += 3) {
                // The top byte is cast before its shift, because shifting it as an int could run
                // into the sign bit.
                uint32_t px = step == 2 ? static_cast<uint32_t>(in[0] | in[1] << 8)
                                        : static_cast<uint32_t>(in[0] | in[1] << 8 | in[2] << 16) |
                                              static_cast<uint32_t>(in[3]) << 24;
                out[0] = red.Get(px, 0);
                out[1] = green.Get(px, 0);
                out[2] = blue.Get(px, 0);
            }
        }
        }
        // 1-bit rows are left out because their bytes hold eight pixels each, not one index.
        if (h.bits != 1 && h.bits <= 8)
            for (int x = 0; x < width; ++x)
                if (image.Row(y)[x] >= image.paletteCount)
                    image.Row(y)[x] = 0;  // indices past the palette read as its first entry
    }
    return kOk;
}

// RLE8 and RLE4 into one index byte per pixel; pixels the stream skips or
// never reaches stay 0; runs past the right edge are clipped.
int DecodeRle(ByteSpan bytes, const BmpHeader& h, KitBitmap& image)
{
    const int width = image.Width(), height = image.Height();
    // Cleared first, since skipped pixels are not written later.
    std::memset(image.Pixels(), 0, image.RowBytes() * static_cast<size_t>(height));
    ByteReader in(ByteSpan{bytes.data + h.dataOffset, bytes.size - h.dataOffset});
    const bool four = h.compression == kRle4;
    int x = 0, y = 0;  // y counts rows from the bottom
    auto put = [&](uint8_t index) {
        // x moves on even when a pixel is dropped, so the rest of the run keeps its place. An
        // index beyond the palette leaves the pixel at 0.
        if (x < width && y < height && index < image.paletteCount)
            image.Row(height - 1 - y)[x] = index;
        ++x;
    };
    // Stops at the end code or once y has passed the top row, so a stream that closes its last row
    // needs no end code.
    while (y < height) {
        uint8_t count = in.U8(), value = in.U8();
        if (!in.Ok())
            return kErrTruncated;
        if (count) {
            // An RLE4 run alternates the two nibbles: count 5 with value 0x12 gives 1, 2, 1, 2, 1.
            for (int i = 0; i < count; ++i)
                put(four ? static_cast<uint8_t>(i & 1 ? value & 15 : value >> 4) : value);
        } else if (value == 0) {
            x = 0;
            ++y;
        } else if (value == 1) {
            break;
        } else if (value == 2) {
            // A delta moves right and, as y counts from the bottom, up the image.
            x += in.U8();
            y += in.U8();
        } else {
            // Literal pixels are padded to an even number of bytes: 5 RLE4 pixels take 3 bytes and
            // skip 4. Skip confirms that they exist before data is read.
            size_t dataBytes = four ? (value + 1u) / 2 : value;
            const uint8_t* data = in.Current();
            if (!in.Skip((dataBytes + 1) & ~size_t(1)))
                return kErrTruncated;
            for (int i = 0; i < value; ++i)
                put(four ? static_cast<uint8_t>(i & 1 ? data[i / 2] & 15 : data[i / 2] >> 4) : data[i]);
        }
        if (!in.Ok())
            return kErrTruncated;
    }
    return kOk;
}

}  // namespace

// Looks at the header alone, so kOk does not promise that palette or pixels are complete.
// info.kind receives the file's own compression number.
int QueryBmp(ByteSpan bytes, ImageInfo& info)
{
    BmpHeader h;
    if (int rc = ParseHeader(bytes, h))
        return rc;
    if (int rc = Validate(h))
        return rc;
    info.width = static_cast<int>(h.width);
    info.height = static_cast<int>(h.height < 0 ? -h.height : h.height);
    info.bits = static_cast<int>(h.bits);
    info.kind = static_cast<int>(h.compression);
    return kOk;
}

// Gives kOk with a palette count of 0 for images deeper than 8 bits.
int QueryBmpPalette(ByteSpan bytes, KitBitmap& image)
{
    BmpHeader h;
    if (int rc = ParseHeader(bytes, h))
        return rc;
    return ReadPalette(bytes, h, image);
}

int ReadBmp(ByteSpan bytes, int depth, KitBitmap& image)
{
    image.Free();
    BmpHeader h;
    ImageInfo info;
    if (int rc = QueryBmp(bytes, info))
        return rc;
    // The result can be ignored because QueryBmp has just parsed the same bytes successfully.
    ParseHeader(bytes, h);
    if (int rc = ReadPalette(bytes, h, image))
        return rc;
    if (int rc = CheckDataSize(bytes, h, static_cast<uint64_t>(info.width), static_cast<uint64_t>(info.height)))
        return rc;
    const bool rle = h.compression == kRle4 || h.compression == kRle8;
    // 4-bit images are widened to one index byte per pixel; 16, 24 and 32 bits all become 24.
    const int nativeBits = h.bits == 1 ? 1 : h.bits <= 8 ? 8 : 24;
    if (int rc = image.Allocate(info.width, info.height, nativeBits))
        return rc;
    int rc = rle ? DecodeRle(bytes, h, image) : DecodeUncompressed(bytes, h, image);
    // A resolution is taken over when at least one axis is nonzero; otherwise the image keeps what
    // it had.
    if (rc == kOk && h.xPelsPerMetre | h.yPelsPerMetre)
        image.resolution =
            FileResolution{static_cast<double>(h.xPelsPerMetre), static_cast<double>(h.yPelsPerMetre), 1};
    return FinishRead(rc, image, depth);
}

}  // namespace imgkit
