/*
 * Finds the first 32-bit image in an icon file's directory and decodes it into a bitmap.
 * ReadFirst32BitIcon walks the directory with one reader, while each candidate's bytes are cut out
 * as a span of their own, so offsets inside an image count from that image's start. The depth is
 * taken from the image data, and its signature then decides between the PNG reader and ReadDib.
 * The first match settles the result, even when decoding it fails.
 */
#include "platform/skinkit/IconReader.h"

#include "platform/imgkit/ByteReader.h"
#include "platform/imgkit/PngReader.h"

#include <cstring>

namespace skinkit {

namespace {

using imgkit::ByteReader;
using imgkit::ByteSpan;
using imgkit::KitBitmap;

const uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
const uint32_t kInfoHeaderSize = 40;
const uint16_t kIconType = 1;

struct Entry
{
    uint16_t bitCount = 0;
    uint32_t size = 0;
    uint32_t offset = 0;
};

bool IsPng(ByteSpan image)
{
    return image.size >= sizeof(kPngSignature) && std::memcmp(image.data, kPngSignature, sizeof(kPngSignature)) == 0;
}

// The entry's image bytes, when they lie wholly inside the file.
bool EntryBytes(ByteSpan file, const Entry& entry, ByteSpan& image)
{
    // The offset is compared first so that the subtraction cannot wrap. Adding offset and size
    // instead could overflow 32 bits and let a huge size pass.
    if (entry.size == 0 || entry.offset > file.size || entry.size > file.size - entry.offset)
        return false;
    image = {file.data + entry.offset, entry.size};
    return true;
}

// The bits per pixel of the image itself: the directory's count is often 0.
int ImageBits(ByteSpan image)
{
    if (IsPng(image)) {
        imgkit::ImageInfo info;
        if (imgkit::QueryPng(image, info) != imgkit::kOk)
            return 0;
        // Colour type 6 (RGBA) at 8 bits per sample.
        return info.kind == 6 && info.bits == 32 ? 32 : 0;
    }
    ByteReader reader(image);
    const uint32_t headerSize = reader.U32LE();
    // Steps over width and height (4 bytes each) and the planes count (2) to reach the bit count.
    reader.Skip(10);
    const uint16_t bits = reader.U16LE();
    // The older 12-byte header lays out its fields differently, so a value read at this place
    // counts only when the header has at least 40 bytes.
    return reader.Ok() && headerSize >= kInfoHeaderSize ? bits : 0;
}

// A 32-bit DIB entry: bottom-up blue, green, red, alpha rows; the height
// counts the AND mask too. An image whose alpha is all zero takes its
// transparency from the mask, as the system does.
int ReadDib(ByteSpan image, KitBitmap& out)
{
    ByteReader reader(image);
    const uint32_t headerSize = reader.U32LE();
    const int32_t width = static_cast<int32_t>(reader.U32LE());
    const int32_t doubledHeight = static_cast<int32_t>(reader.U32LE());
    reader.Skip(2);
    const uint16_t bits = reader.U16LE();
    const uint32_t compression = reader.U32LE();
    if (!reader.Ok() || bits != 32 || compression != 0 || width <= 0 || doubledHeight <= 0)
        return imgkit::kErrFormat;
    const uint32_t height = static_cast<uint32_t>(doubledHeight) / 2;
    const int checked = imgkit::CheckDimensions(static_cast<uint32_t>(width), height, 32);
    if (checked != imgkit::kOk)
        return checked;
    // Computed in 64 bits, so that the product is not cut short before it is compared with the
    // bytes that remain.
    const uint64_t colourBytes = static_cast<uint64_t>(width) * 4 * height;
    // Mask rows hold one bit per pixel, padded to 4 bytes: a width of 33 needs two 32-bit groups,
    // 8 bytes.
    const uint64_t maskRow = (static_cast<uint64_t>(width) + 31) / 32 * 4;
    // The colour rows start where the header's own stated size ends, so headers longer than 40
    // bytes work too.
    if (!reader.Seek(headerSize) || colourBytes > reader.Remaining())
        return imgkit::kErrTruncated;
    const uint8_t* colours = reader.Current();
    // A missing or short mask is no error; it only rules out the fallback below. The mask pointer
    // must not be read unless this holds.
    const bool hasMask = colourBytes + maskRow * height <= reader.Remaining();
    const uint8_t* mask = colours + colourBytes;
    const int result = out.Allocate(width, static_cast<int>(height), 32);
    if (result != imgkit::kOk)
        return result;
    bool anyAlpha = false;
    for (uint32_t y = 0; y < height; ++y) {
        // Turns the rows over: at height 16, output row 0 is read from stored row 15.
        const uint8_t* src = colours + static_cast<uint64_t>(height - 1 - y) * width * 4;
        uint8_t* dst = out.Row(static_cast<int>(y));
        for (int32_t x = 0; x < width; ++x, src += 4, dst += 4) {
            dst[0] = src[2];
            dst[1] = src[1];
            dst[2] = src[0];
            dst[3] = src[3];
            anyAlpha = anyAlpha || src[3] != 0;
        }
    }
    // One non-zero alpha byte anywhere means the alpha channel is real and the mask is ignored.
    if (anyAlpha || !hasMask)
        return imgkit::kOk;
    for (uint32_t y = 0; y < height; ++y) {
        const uint8_t* maskBits = mask + static_cast<uint64_t>(height - 1 - y) * maskRow;
        uint8_t* dst = out.Row(static_cast<int>(y));
        for (int32_t x = 0; x < width; ++x) {
            // The leftmost pixel is the highest bit of its byte: x = 10 is bit 5 of byte 1. A set
            // bit means transparent.
            const bool transparent = (maskBits[x / 8] >> (7 - x % 8)) & 1;
            dst[x * 4 + 3] = transparent ? 0 : 255;
        }
    }
    return imgkit::kOk;
}

}  // namespace

int ReadFirst32BitIcon(ByteSpan bytes, KitBitmap& image)
{
    ByteReader reader(bytes);
    const uint16_t reserved = reader.U16LE();
    const uint16_t type = reader.U16LE();
    const uint16_t count = reader.U16LE();
    if (!reader.Ok() || reserved != 0 || type != kIconType || count == 0)
        return imgkit::kErrFormat;
    const int entries = count < kMaxIconEntries ? count : kMaxIconEntries;
    for (int i = 0; i < entries; ++i) {
        // Passes width, height, colour count, a reserved byte and the planes. With the three reads
        // below this makes 16 bytes, so the reader stands at the next entry on each round.
        reader.Skip(6);
        Entry entry;
        entry.bitCount = reader.U16LE();
        entry.size = reader.U32LE();
        entry.offset = reader.U32LE();
        if (!reader.Ok())
            return imgkit::kErrTruncated;
        ByteSpan entryBytes;
        // An entry with a bad range or another depth is passed over, whereas a directory that ends
        // early stops the search with an error.
        if (!EntryBytes(bytes, entry, entryBytes) || ImageBits(entryBytes) != 32)
            continue;
        if (IsPng(entryBytes))
            return imgkit::ReadPng(entryBytes, 32, image);
        return ReadDib(entryBytes, image);
    }
    return imgkit::kErrUnsupported;
}

}  // namespace skinkit
