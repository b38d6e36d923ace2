/*
 * Reads the merged image of a Photoshop document from memory. ParseHeader walks the sections in
 * file order, checks them and notes where mode data and image data begin; the other steps rely on
 * those checked offsets. For a full read, PlaneDecoder::Start checks the compressed size before
 * the bitmap is allocated, then DecodePlanes pulls rows through NextRow, one whole channel after
 * another. Channels are stored as separate planes, so the pixels of a colour image are completed
 * over several passes.
 */
#include "platform/imgkit/PsdReader.h"

#include "platform/imgkit/ByteReader.h"
#include "platform/imgkit/PixelConvert.h"

#include <vector>

namespace imgkit {

namespace {

constexpr uint32_t kMaxPsdDimension = 30000;
constexpr int kMaxChannels = 56;
enum Mode { kBitmap = 0, kGrey = 1, kIndexed = 2, kRgb = 3, kCmyk = 4, kDuotone = 8 };

struct PsdHeader
{
    int channels = 0;
    int width = 0;
    int height = 0;
    int depth = 0;
    int mode = 0;
    uint64_t modeDataOffset = 0;
    uint32_t modeDataLength = 0;
    uint64_t imageDataOffset = 0;  // at the compression code
};

// Number of leading channels that form the picture; further ones, such as alpha, are not decoded.
int ChannelsUsed(int mode)
{
    return mode == kRgb ? 3 : mode == kCmyk ? 4 : 1;
}

uint64_t ChannelRowBytes(const PsdHeader& h)
{
    // Rows of 1-bit data are padded to whole bytes: width 10 takes 2 bytes at depth 1 and 20 bytes
    // at depth 16.
    return h.depth == 1 ? (static_cast<uint64_t>(h.width) + 7) / 8
                        : static_cast<uint64_t>(h.width) * static_cast<uint64_t>(h.depth / 8);
}

int ParseHeader(ByteSpan bytes, PsdHeader& h)
{
    ByteReader in(bytes);
    if (in.U32BE() != 0x38425053)  // "8BPS"
        return in.Ok() ? kErrFormat : kErrTruncated;
    const int version = in.U16BE();
    in.Skip(6);
    h.channels = in.U16BE();
    // Height comes first in the file, and declarators are evaluated left to right, so swapping
    // these two would swap the dimensions.
    const uint32_t height = in.U32BE(), width = in.U32BE();
    h.depth = in.U16BE();
    h.mode = in.U16BE();
    h.modeDataLength = in.U32BE();
    // The fixed header takes 26 bytes and the length field 4, so this is 30.
    h.modeDataOffset = in.Position();
    in.Skip(h.modeDataLength);
    in.Skip(in.U32BE());  // image resources
    in.Skip(in.U32BE());  // layers and masks
    h.imageDataOffset = in.Position();
    // One test after all the skips covers every read above. ReadPalette depends on it when it
    // indexes the mode data directly.
    if (!in.Ok())
        return kErrTruncated;
    if (version != 1 || h.channels < 1 || h.channels > kMaxChannels || width > kMaxPsdDimension ||
        height > kMaxPsdDimension)
        return kErrFormat;
    // Bitmap files must have depth 1 and indexed ones depth 8; the other listed modes take 8 or
    // 16, and an unlisted mode comes out false.
    const bool known = h.mode == kBitmap ? h.depth == 1
                       : h.mode == kGrey || h.mode == kDuotone || h.mode == kRgb || h.mode == kCmyk
                           ? h.depth == 8 || h.depth == 16
                           : h.mode == kIndexed && h.depth == 8;
    if (!known || h.channels < ChannelsUsed(h.mode))
        return kErrUnsupported;
    h.width = static_cast<int>(width);
    h.height = static_cast<int>(height);
    return CheckDimensions(width, height, 32);
}

void ReadPalette(ByteSpan bytes, const PsdHeader& h, KitBitmap& image)
{
    image.paletteCount = 0;
    if (h.mode == kBitmap) {
        // In bitmap mode a 0 bit is white and a 1 bit is black.
        image.palette[0] = PaletteEntry{255, 255, 255, 0};
        image.palette[1] = PaletteEntry{0, 0, 0, 0};
        image.paletteCount = 2;
    } else if (h.mode == kIndexed && h.modeDataLength >= 768) {
        const uint8_t* map = bytes.data + h.modeDataOffset;
        // The colour table is planar, with 256 reds, then the greens, then the blues: entry 5
        // takes bytes 5, 261 and 517. PaletteEntry is filled in the order blue, green, red.
        for (int i = 0; i < 256; ++i)
            image.palette[i] = PaletteEntry{map[512 + i], map[256 + i], map[i], 0};
        image.paletteCount = 256;
    } else if (h.mode != kRgb && h.mode != kCmyk) {
        // Reached by grey and duotone files, and by indexed ones whose table is too short. Duotone
        // ink data is not interpreted, so such images come out grey.
        SetGreyPalette(image, 256);
    }
}

// One decoded channel row as 8-bit samples (16-bit: the high byte; bitmap:
// one byte per pixel).
void StoreRow(const PsdHeader& h, const uint8_t* row, std::vector<uint8_t>& samples)
{
    for (int x = 0; x < h.width; ++x)
        samples[static_cast<size_t>(x)] = h.depth == 1 ? (row[x / 8] >> (7 - x % 8) & 1)
                                                       : row[static_cast<size_t>(x) * static_cast<size_t>(h.depth / 8)];
}

// Expands one PackBits row of packed bytes into at most size bytes. A row that yields fewer leaves
// the rest of out as the caller set it.
bool UnpackBits(ByteReader& in, size_t packed, uint8_t* out, size_t size)
{
    const size_t end = in.Position() + packed;
    size_t pos = 0;
    while (in.Position() < end && pos < size) {
        const int n = static_cast<int8_t>(in.U8());
        // A count byte n of 0 or more announces n + 1 literal bytes. A negative one repeats the
        // next byte 1 - n times, so 0xFE (-2) gives 3 copies; -128 does nothing.
        if (n >= 0) {
            for (int i = 0; i <= n && pos < size; ++i)
                out[pos++] = in.U8();
        } else if (n != -128) {
            const uint8_t value = in.U8();
            for (int i = 0; i < 1 - n && pos < size; ++i)
                out[pos++] = value;
        }
    }
    // Going to the recorded end puts the next row at its proper start, even if this one stopped
    // early or a literal run read past it.
    return in.Ok() && in.Seek(end);
}

class PlaneDecoder
{
public:
    PlaneDecoder(ByteSpan bytes, const PsdHeader& h) : m_in(bytes), m_h(h) {}

    // Reads the compression code and, for PackBits, the row lengths, and
    // checks that the data can hold the channels we decode.
    int Start()
    {
        // Start has to succeed before NextRow is called, since it leaves the reader at the first
        // row.
        m_in.Seek(m_h.imageDataOffset);
        m_compression = m_in.U16BE();
        const uint64_t rows = static_cast<uint64_t>(m_h.height) * static_cast<uint64_t>(m_h.channels);
        const uint64_t needRows = static_cast<uint64_t>(m_h.height) * static_cast<uint64_t>(ChannelsUsed(m_h.mode));
        if (!m_in.Ok())
            return kErrTruncated;
        if (m_compression == 0)
            return needRows * ChannelRowBytes(m_h) > m_in.Remaining() ? kErrTruncated : kOk;
        if (m_compression != 1)
            return kErrUnsupported;
        // The length table covers the rows of all channels, used or not, at two bytes each;
        // checking it first keeps the resize below within what the data can back.
        if (rows * 2 > m_in.Remaining())
            return kErrTruncated;
        // A PackBits row needs two bytes for every 128 bytes it yields.
        const uint64_t minimum = (ChannelRowBytes(m_h) + 127) / 128 * 2;
        uint64_t total = 0;
        m_lengths.resize(static_cast<size_t>(rows));
        for (auto& length : m_lengths) {
            length = m_in.U16BE();
            if (length < minimum)
                return kErrFormat;
            total += length;
        }
        return total > m_in.Remaining() ? kErrTruncated : kOk;
    }

    bool NextRow(uint8_t* out, size_t size)
    {
        if (m_compression == 0)
            return m_in.Read(out, size);
        // m_row counts on across channels, so rows must be requested in file order without gaps.
        return UnpackBits(m_in, m_lengths[m_row++], out, size);
    }

private:
    ByteReader m_in;
    // Only a reference is kept, so the header has to outlive the decoder.
    const PsdHeader& m_h;
    int m_compression = 0;
    std::vector<uint32_t> m_lengths;
    size_t m_row = 0;
};

int DecodePlanes(PlaneDecoder& planes, const PsdHeader& h, KitBitmap& image)
{
    const int used = ChannelsUsed(h.mode);
    std::vector<uint8_t> row(static_cast<size_t>(ChannelRowBytes(h)));
    std::vector<uint8_t> samples(static_cast<size_t>(h.width));
    for (int c = 0; c < used; ++c) {
        for (int y = 0; y < h.height; ++y) {
            // Clears the previous row, which would otherwise show through where a packed row ends
            // early.
            std::fill(row.begin(), row.end(), 0);
            if (!planes.NextRow(row.data(), row.size()))
                return kErrTruncated;
            StoreRow(h, row.data(), samples);
            uint8_t* out = image.Row(y);
            for (int x = 0; x < h.width; ++x) {
                const uint8_t s = samples[static_cast<size_t>(x)];
                if (used == 1)
                    out[x] = s;
                else if (c < 3)
                    out[x * 3 + c] = s;
                else  // CMYK is stored inverted: 255 is no ink
                    for (int k = 0; k < 3; ++k)
                        out[x * 3 + k] = static_cast<uint8_t>(out[x * 3 + k] * s / 255);
            }
        }
    }
    return kOk;
}

}  // namespace

int QueryPsd(ByteSpan bytes, ImageInfo& info)
{
    PsdHeader h;
    if (int rc = ParseHeader(bytes, h))
        return rc;
    info.width = h.width;
    info.height = h.height;
    info.bits = h.depth;
    info.kind = h.mode;
    return kOk;
}

int QueryPsdPalette(ByteSpan bytes, KitBitmap& image)
{
    PsdHeader h;
    if (int rc = ParseHeader(bytes, h))
        return rc;
    ReadPalette(bytes, h, image);
    return kOk;
}

int ReadPsd(ByteSpan bytes, int depth, KitBitmap& image)
{
    image.Free();
    PsdHeader h;
    if (int rc = ParseHeader(bytes, h))
        return rc;
    // Start runs before Allocate, so data too short for its claimed size is refused before memory
    // is taken for the image.
    PlaneDecoder planes(bytes, h);
    if (int rc = planes.Start())
        return rc;
    // Single-channel images, bitmap mode included, are decoded to one byte per pixel; FinishRead
    // is then given the requested depth.
    if (int rc = image.Allocate(h.width, h.height, ChannelsUsed(h.mode) == 1 ? 8 : 24))
        return rc;
    ReadPalette(bytes, h, image);
    int rc = DecodePlanes(planes, h, image);
    return FinishRead(rc, image, depth);
}

}  // namespace imgkit
