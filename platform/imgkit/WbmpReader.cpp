/*
 * Decodes type 0 wireless bitmaps, whose short header of variable-length integers is followed
 * directly by packed rows. ParseHeader gives the public functions the dimensions and the offset of
 * the first row. Reading requires at least the bytes the rows need, while detection requires
 * exactly that many.
 */
#include "platform/imgkit/WbmpReader.h"

#include "platform/imgkit/ByteReader.h"
#include "platform/imgkit/PixelConvert.h"

namespace imgkit {

namespace {

// Multi-byte integers carry 7 bits a byte; five bytes cover 32 bits.
constexpr int kMaxIntegerBytes = 5;

bool ReadInteger(ByteReader& in, uint64_t& value)
{
    value = 0;
    for (int i = 0; i < kMaxIntegerBytes; ++i) {
        const uint8_t byte = in.U8();
        // The high bit announces another byte: 0x83 0x10 gives 3 << 7 | 16 = 400.
        value = value << 7 | (byte & 0x7F);
        if (!(byte & 0x80))
            return in.Ok();
    }
    // The fifth byte still announced another one, so the number is refused.
    return false;
}

int ParseHeader(ByteSpan bytes, ImageInfo& info, size_t& dataOffset)
{
    ByteReader in(bytes);
    uint64_t type = 0, width = 0, height = 0;
    if (!ReadInteger(in, type))
        return kErrTruncated;
    const uint8_t fixedHeader = in.U8();
    if (!ReadInteger(in, width) || !ReadInteger(in, height))
        return kErrTruncated;
    if (type != 0 || fixedHeader != 0)
        return kErrFormat;
    if (int rc = CheckDimensions(width, height, 8))
        return rc;
    info.width = static_cast<int>(width);
    info.height = static_cast<int>(height);
    info.bits = 1;
    info.kind = -1;
    dataOffset = in.Position();
    return kOk;
}

uint64_t DataBytes(const ImageInfo& info)
{
    // Each row starts on a new byte, so a width of 10 takes 2 bytes a row.
    return RowBytesFor(static_cast<uint64_t>(info.width), 1) * static_cast<uint64_t>(info.height);
}

}  // namespace

int QueryWbmp(ByteSpan bytes, ImageInfo& info)
{
    size_t offset = 0;
    return ParseHeader(bytes, info, offset);
}

int ReadWbmp(ByteSpan bytes, int depth, KitBitmap& image)
{
    image.Free();
    ImageInfo info;
    size_t offset = 0;
    if (int rc = ParseHeader(bytes, info, offset))
        return rc;
    if (DataBytes(info) > bytes.size - offset)
        return kErrTruncated;
    if (int rc = image.Allocate(info.width, info.height, 8))
        return rc;
    image.palette[0] = PaletteEntry{0, 0, 0, 0};
    image.palette[1] = PaletteEntry{255, 255, 255, 0};
    image.paletteCount = 2;
    const uint8_t* data = bytes.data + offset;
    const size_t rowBytes = static_cast<size_t>(RowBytesFor(static_cast<uint64_t>(info.width), 1));
    // The leftmost pixel is the high bit: x = 10 reads byte 1 shifted right by 7 - 2 = 5. The bit
    // itself becomes the palette index.
    for (int y = 0; y < info.height; ++y, data += rowBytes)
        for (int x = 0; x < info.width; ++x)
            image.Row(y)[x] = data[x / 8] >> (7 - x % 8) & 1;
    return FinishRead(kOk, image, depth);
}

bool LooksLikeWbmp(ByteSpan bytes)
{
    ImageInfo info;
    size_t offset = 0;
    return ParseHeader(bytes, info, offset) == kOk && DataBytes(info) == bytes.size - offset;
}

}  // namespace imgkit
