/*
 * Decodes Truevision TGA data held in memory. ParseHeader validates the 18-byte header and works
 * out where the colour map and the pixels begin, and the later steps rely on its checks instead of
 * repeating them. A full read then bounds the pixel count by the bytes present, allocates 8 bits
 * for mapped and grey images or 24 for the rest, fills the palette and walks the pixel data, with
 * StorePixel turning a running pixel number into a place in the image. The query functions stop
 * before the pixels.
 */
#include "platform/imgkit/TgaReader.h"

#include "platform/imgkit/ByteReader.h"
#include "platform/imgkit/PixelConvert.h"

namespace imgkit {

namespace {

constexpr size_t kHeaderSize = 18;
// A packet of one header byte and one pixel stands for at most 128 pixels.
constexpr uint64_t kMaxRlePixelsPerByte = 128;

struct TgaHeader
{
    int idLength = 0;
    int mapType = 0;
    int imageType = 0;
    int mapFirst = 0;
    int mapLength = 0;
    int mapEntryBits = 0;
    int width = 0;
    int height = 0;
    int depth = 0;
    int descriptor = 0;
    uint64_t mapOffset = 0;
    uint64_t dataOffset = 0;
};

bool IsMapped(const TgaHeader& h)
{
    return (h.imageType & 7) == 1;
}
bool IsGrey(const TgaHeader& h)
{
    return (h.imageType & 7) == 3;
}
bool IsRle(const TgaHeader& h)
{
    // Bit 3 marks the run-length form of a type, so type 10 is type 2 in packets.
    return h.imageType & 8;
}

int ParseHeader(ByteSpan bytes, TgaHeader& h)
{
    ByteReader in(bytes);
    h.idLength = in.U8();
    h.mapType = in.U8();
    h.imageType = in.U8();
    h.mapFirst = in.U16LE();
    h.mapLength = in.U16LE();
    h.mapEntryBits = in.U8();
    in.Skip(4);
    h.width = in.U16LE();
    h.height = in.U16LE();
    h.depth = in.U8();
    h.descriptor = in.U8();
    if (!in.Ok())
        return kErrTruncated;
    const int kind = h.imageType & 7;
    // The mask 11 lets through bits 0, 1 and 3, which together with the kind test leaves types 1
    // to 3 and 9 to 11. Type 0, a file without an image, is refused here.
    if (h.mapType > 1 || (h.imageType & ~11) != 0 || kind < 1 || kind > 3)
        return kErrFormat;
    if (IsMapped(h) && (h.mapType != 1 || h.depth != 8))
        return kErrUnsupported;
    // True-colour and grey files may carry a colour map too. Its entry size has to be valid even
    // then, because it decides where the pixels start.
    if (h.mapType == 1 && h.mapEntryBits != 15 && h.mapEntryBits != 16 && h.mapEntryBits != 24 && h.mapEntryBits != 32)
        return kErrFormat;
    if (kind == 2 && h.depth != 15 && h.depth != 16 && h.depth != 24 && h.depth != 32)
        return kErrFormat;
    if (IsGrey(h) && h.depth != 8 && h.depth != 16)
        return kErrFormat;
    h.mapOffset = kHeaderSize + static_cast<uint64_t>(h.idLength);
    // Entries take whole bytes: 16 entries of 15 bits take 16 * 2 = 32 bytes, so without an image
    // ID the pixels start at 18 + 32 = 50.
    h.dataOffset =
        h.mapOffset +
        (h.mapType ? static_cast<uint64_t>(h.mapLength) * static_cast<uint64_t>((h.mapEntryBits + 7) / 8) : 0);
    // CheckDataSize and DecodePixels subtract dataOffset from the size without a test of their
    // own; past the end, the unsigned difference would wrap round.
    if (h.dataOffset > bytes.size)
        return kErrTruncated;
    return CheckDimensions(static_cast<uint64_t>(h.width), static_cast<uint64_t>(h.height), 32);
}

// 15/16-bit values are x RRRRR GGGGG BBBBB, little-endian.
void Decode(const uint8_t* p, int bits, uint8_t rgb[3])
{
    if (bits <= 16) {
        const unsigned v = static_cast<unsigned>(p[0] | p[1] << 8);
        // Scales 0-31 to 0-255, so that 31 becomes a full 255 and 16 becomes 16 * 255 / 31 = 131.
        rgb[0] = static_cast<uint8_t>((v >> 10 & 31) * 255 / 31);
        rgb[1] = static_cast<uint8_t>((v >> 5 & 31) * 255 / 31);
        rgb[2] = static_cast<uint8_t>((v & 31) * 255 / 31);
        return;
    }
    // Wider values are stored blue first; the fourth byte of a 32-bit one is ignored.
    rgb[0] = p[2];
    rgb[1] = p[1];
    rgb[2] = p[0];
}

int ReadPalette(ByteSpan bytes, const TgaHeader& h, KitBitmap& image)
{
    image.paletteCount = 0;
    if (IsGrey(h)) {
        SetGreyPalette(image, 256);
        return kOk;
    }
    if (!IsMapped(h))
        return kOk;
    ByteReader in(bytes);
    in.Seek(h.mapOffset);
    const size_t entryBytes = static_cast<size_t>((h.mapEntryBits + 7) / 8);
    for (int i = 0; i < h.mapLength; ++i) {
        uint8_t raw[4] = {0, 0, 0, 0}, rgb[3];
        in.Read(raw, entryBytes);
        const int index = h.mapFirst + i;
        // Entries from index 256 on are dropped, and paletteCount is capped to match.
        if (index >= 256)
            break;
        Decode(raw, h.mapEntryBits, rgb);
        image.palette[index] = PaletteEntry{rgb[2], rgb[1], rgb[0], 0};
    }
    if (!in.Ok())
        return kErrTruncated;
    image.paletteCount = h.mapFirst + h.mapLength > 256 ? 256 : h.mapFirst + h.mapLength;
    return kOk;
}

void StorePixel(const TgaHeader& h, const uint8_t* p, KitBitmap& image, uint64_t n)
{
    int x = static_cast<int>(n % static_cast<uint64_t>(h.width));
    int y = static_cast<int>(n / static_cast<uint64_t>(h.width));
    // Rows are stored bottom up unless bit 5 is set: in an image 10 high, the first stored row
    // goes to row 9.
    if (!(h.descriptor & 0x20))
        y = h.height - 1 - y;
    // Bit 4 means that each row is stored from right to left.
    if (h.descriptor & 0x10)
        x = h.width - 1 - x;
    uint8_t* out = image.Row(y);
    if (IsGrey(h)) {
        out[x] = p[0];
    } else if (IsMapped(h)) {
        const int index = p[0] - h.mapFirst;
        out[x] = static_cast<uint8_t>(index >= 0 && index < image.paletteCount ? index : 0);
    } else {
        Decode(p, h.depth, out + x * 3);
    }
}

// Refuses files too short for their pixels before anything is allocated.
int CheckDataSize(ByteSpan bytes, const TgaHeader& h)
{
    const uint64_t total = static_cast<uint64_t>(h.width) * static_cast<uint64_t>(h.height);
    const uint64_t pixelBytes = static_cast<uint64_t>((h.depth + 7) / 8);
    const uint64_t available = bytes.size - h.dataOffset;
    // For 30 bytes of 24-bit pixels the limit is 30 / 3 = 10 when raw and 30 * 128 / 3 = 1280 when
    // packed. The packed limit is only an upper bound, so DecodePixels still checks the data
    // packet by packet.
    return total > available * (IsRle(h) ? kMaxRlePixelsPerByte : 1) / pixelBytes ? kErrTruncated : kOk;
}

int DecodePixels(ByteSpan bytes, const TgaHeader& h, KitBitmap& image)
{
    const uint64_t total = static_cast<uint64_t>(h.width) * static_cast<uint64_t>(h.height);
    const size_t pixelBytes = static_cast<size_t>((h.depth + 7) / 8);
    const uint64_t available = bytes.size - h.dataOffset;
    ByteReader in(ByteSpan{bytes.data + h.dataOffset, static_cast<size_t>(available)});
    uint64_t n = 0;
    while (n < total) {
        int count = 1;
        bool run = false;
        if (IsRle(h)) {
            // The low seven bits hold the count less one: 0x82 repeats one stored pixel three
            // times, 0x02 is followed by three stored pixels.
            const uint8_t packet = in.U8();
            count = (packet & 0x7F) + 1;
            run = packet & 0x80;
        }
        const uint8_t* p = in.Current();
        // Skipping before storing proves that the packet's pixels lie inside the data; p still
        // points at the first of them.
        if (!in.Skip(pixelBytes * (run ? 1 : static_cast<size_t>(count))))
            return kErrTruncated;
        // n counts through the whole image, so a packet may run on into the next row. The test
        // against total cuts short a last packet that claims too many pixels.
        for (int i = 0; i < count && n < total; ++i, ++n)
            StorePixel(h, run ? p : p + pixelBytes * static_cast<size_t>(i), image, n);
    }
    return kOk;
}

}  // namespace

int QueryTga(ByteSpan bytes, ImageInfo& info)
{
    TgaHeader h;
    if (int rc = ParseHeader(bytes, h))
        return rc;
    info.width = h.width;
    info.height = h.height;
    info.bits = h.depth;
    info.kind = h.imageType;
    return kOk;
}

int QueryTgaPalette(ByteSpan bytes, KitBitmap& image)
{
    TgaHeader h;
    if (int rc = ParseHeader(bytes, h))
        return rc;
    return ReadPalette(bytes, h, image);
}

int ReadTga(ByteSpan bytes, int depth, KitBitmap& image)
{
    image.Free();
    TgaHeader h;
    if (int rc = ParseHeader(bytes, h))
        return rc;
    if (int rc = CheckDataSize(bytes, h))
        return rc;
    if (int rc = image.Allocate(h.width, h.height, IsMapped(h) || IsGrey(h) ? 8 : 24))
        return rc;
    // The palette has to come before the pixels, since StorePixel checks mapped indices against
    // paletteCount.
    int rc = ReadPalette(bytes, h, image);
    if (rc == kOk)
        rc = DecodePixels(bytes, h, image);
    return FinishRead(rc, image, depth);
}

bool LooksLikeTga(ByteSpan bytes)
{
    TgaHeader h;
    return ParseHeader(bytes, h) == kOk;
}

}  // namespace imgkit
