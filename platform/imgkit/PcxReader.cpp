/*
 * Decodes PCX in stages: the header is parsed and validated, the scan lines are unpacked into one
 * buffer, and the planes are then combined into pixels. Paletted files become 8-bit indices, the
 * others 24-bit colour, before FinishRead brings them to the requested depth. ParseHeader has to
 * succeed first, since the later stages index the data by its fields without checking them again.
 */
#include "platform/imgkit/PcxReader.h"

#include "platform/imgkit/ByteReader.h"
#include "platform/imgkit/PixelConvert.h"

#include <vector>

namespace imgkit {

namespace {

constexpr size_t kHeaderSize = 128;
constexpr size_t kVgaPaletteSize = 769;  // marker 0x0C and 256 RGB triples
// A run byte pair yields at most 63 bytes.
constexpr uint64_t kMaxRunBytesPerByte = 32;

// bytesPerLine counts one plane of one row, so a full scan line takes planes * bytesPerLine bytes.
struct PcxHeader
{
    int encoding = 0;
    int bitsPerPlane = 0;
    int planes = 0;
    int width = 0;
    int height = 0;
    int bytesPerLine = 0;
    uint8_t egaPalette[48] = {};
};

int ParseHeader(ByteSpan bytes, PcxHeader& h)
{
    ByteReader in(bytes);
    if (in.U8() != 0x0A)
        return in.Ok() ? kErrFormat : kErrTruncated;
    in.U8();
    h.encoding = in.U8();
    h.bitsPerPlane = in.U8();
    int xMin = in.U16LE(), yMin = in.U16LE(), xMax = in.U16LE(), yMax = in.U16LE();
    in.Skip(4);
    in.Read(h.egaPalette, sizeof h.egaPalette);
    in.U8();
    h.planes = in.U8();
    h.bytesPerLine = in.U16LE();
    if (!in.Ok() || bytes.size < kHeaderSize)
        return kErrTruncated;
    if (xMax < xMin || yMax < yMin || h.encoding > 1)
        return kErrFormat;
    // The corners are inclusive: 0 to 639 is 640 pixels.
    h.width = xMax - xMin + 1;
    h.height = yMax - yMin + 1;
    const bool paletted = (h.bitsPerPlane == 1 && h.planes <= 4) ||
                          ((h.bitsPerPlane == 2 || h.bitsPerPlane == 4 || h.bitsPerPlane == 8) && h.planes == 1);
    if (!paletted && !(h.bitsPerPlane == 8 && (h.planes == 3 || h.planes == 4)))
        return kErrUnsupported;
    // A plane's row must hold the full width, or Compose would read past it. Ten pixels of 1 bit
    // need 2 bytes: 1 * 8 is less than 10 and is refused, while 2 * 8 passes.
    if (static_cast<int64_t>(h.bytesPerLine) * 8 < static_cast<int64_t>(h.width) * h.bitsPerPlane)
        return kErrFormat;
    return CheckDimensions(static_cast<uint64_t>(h.width), static_cast<uint64_t>(h.height), 32);
}

bool IsPaletted(const PcxHeader& h)
{
    return h.bitsPerPlane * h.planes <= 8;
}

// Picks the palette by total depth: fixed black and white for 1 bit, the table at the end of the
// file for 8, the header's table for those between. Colour files get a count of 0.
void ReadPalette(ByteSpan bytes, const PcxHeader& h, KitBitmap& image)
{
    const int bits = h.bitsPerPlane * h.planes;
    image.paletteCount = 0;
    if (!IsPaletted(h))
        return;
    image.paletteCount = 1 << bits;
    if (bits == 1) {
        image.palette[0] = PaletteEntry{0, 0, 0, 0};
        image.palette[1] = PaletteEntry{255, 255, 255, 0};
        return;
    }
    if (bits == 8) {
        const uint8_t* tail =
            bytes.size >= kHeaderSize + kVgaPaletteSize ? bytes.data + bytes.size - kVgaPaletteSize : nullptr;
        // Without the marker byte the last 769 bytes are not taken for a palette, and the indices
        // are shown as greys.
        if (!tail || tail[0] != 0x0C) {
            SetGreyPalette(image, 256);
            return;
        }
        for (int i = 0; i < 256; ++i)
            image.palette[i] = PaletteEntry{tail[1 + i * 3 + 2], tail[1 + i * 3 + 1], tail[1 + i * 3], 0};
        return;
    }
    // At most 4 bits get here, so the 16 entries of the 48-byte table suffice.
    for (int i = 0; i < image.paletteCount; ++i)
        image.palette[i] = PaletteEntry{h.egaPalette[i * 3 + 2], h.egaPalette[i * 3 + 1], h.egaPalette[i * 3], 0};
}

// Decodes the scan lines (every plane of a row, one after the other) into
// one buffer; runs may cross from one line into the next.
int Unpack(ByteSpan bytes, const PcxHeader& h, std::vector<uint8_t>& lines)
{
    const uint64_t total =
        static_cast<uint64_t>(h.height) * static_cast<uint64_t>(h.planes) * static_cast<uint64_t>(h.bytesPerLine);
    const uint64_t available = bytes.size - kHeaderSize;
    // Refuses a size the data cannot reach before memory is allocated for it. A 640 x 480 image of
    // 8 bits needs 307200 bytes, so at least 9600 encoded ones.
    if (total > available * (h.encoding ? kMaxRunBytesPerByte : 1))
        return kErrTruncated;
    lines.resize(static_cast<size_t>(total));
    ByteReader in(ByteSpan{bytes.data + kHeaderSize, static_cast<size_t>(available)});
    size_t pos = 0;
    while (pos < lines.size()) {
        uint8_t value = in.U8();
        size_t count = 1;
        // Two set top bits mark a run, with its length in the low six: C5 07 gives five bytes of
        // 7. A literal value of C0 or above therefore has to be stored as a run of one.
        if (h.encoding && (value & 0xC0) == 0xC0) {
            count = value & 0x3F;
            value = in.U8();
        }
        if (!in.Ok())
            return kErrTruncated;
        // A run that overshoots the end of the image is cut off there.
        for (; count && pos < lines.size(); --count)
            lines[pos++] = value;
    }
    return kOk;
}

void Compose(const PcxHeader& h, const std::vector<uint8_t>& lines, KitBitmap& image)
{
    const size_t bpl = static_cast<size_t>(h.bytesPerLine);
    for (int y = 0; y < h.height; ++y) {
        const uint8_t* row = lines.data() + static_cast<size_t>(y) * bpl * static_cast<size_t>(h.planes);
        uint8_t* out = image.Row(y);
        for (int x = 0; x < h.width; ++x) {
            if (!IsPaletted(h)) {
                // Colour planes lie one after another within the row. Stopping at three leaves a
                // fourth unread.
                for (int c = 0; c < 3; ++c)
                    out[x * 3 + c] = row[static_cast<size_t>(c) * bpl + static_cast<size_t>(x)];
                continue;
            }
            int index = 0;
            for (int p = 0; p < h.planes; ++p) {
                const int bit = x * h.bitsPerPlane;
                const uint8_t byte = row[static_cast<size_t>(p) * bpl + static_cast<size_t>(bit / 8)];
                // The leftmost pixel sits in the highest bits. For x = 5 at 2 bits, bit is 10, so
                // the sample is in byte 1, shifted right by 8 - 2 - 2 = 4 and masked with 3.
                const int sample = byte >> (8 - h.bitsPerPlane - bit % 8) & ((1 << h.bitsPerPlane) - 1);
                // Plane 0 supplies the lowest bits of the index: with 1-bit planes, set bits in
                // planes 0 and 2 give 1 + 4 = 5.
                index |= sample << (p * h.bitsPerPlane);
            }
            out[x] = static_cast<uint8_t>(index);
        }
    }
}

}  // namespace

int QueryPcx(ByteSpan bytes, ImageInfo& info)
{
    PcxHeader h;
    if (int rc = ParseHeader(bytes, h))
        return rc;
    info.width = h.width;
    info.height = h.height;
    info.bits = h.bitsPerPlane * h.planes;
    info.kind = -1;
    return kOk;
}

int QueryPcxPalette(ByteSpan bytes, KitBitmap& image)
{
    PcxHeader h;
    if (int rc = ParseHeader(bytes, h))
        return rc;
    ReadPalette(bytes, h, image);
    return kOk;
}

int ReadPcx(ByteSpan bytes, int depth, KitBitmap& image)
{
    image.Free();
    PcxHeader h;
    if (int rc = ParseHeader(bytes, h))
        return rc;
    std::vector<uint8_t> lines;
    // Unpacking comes before Allocate, so a truncated file fails before an image is allocated.
    if (int rc = Unpack(bytes, h, lines))
        return rc;
    if (int rc = image.Allocate(h.width, h.height, IsPaletted(h) ? 8 : 24))
        return rc;
    ReadPalette(bytes, h, image);
    Compose(h, lines, image);
    return FinishRead(kOk, image, depth);
}

}  // namespace imgkit
