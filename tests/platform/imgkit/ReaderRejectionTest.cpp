// Our own readers against hostile headers: each rule has a small annotated
// fixture that must fail with the kit's code, allocate nothing giant and
// read nothing outside the bytes; a few valid fixtures show the edge
// behaviour that must still work.
#include "platform/imgkit/BmpReader.h"
#include "platform/imgkit/FormatGuess.h"
#include "platform/imgkit/PcdReader.h"
#include "platform/imgkit/PcxReader.h"
#include "platform/imgkit/PsdReader.h"
#include "platform/imgkit/TgaReader.h"
#include "platform/imgkit/WbmpReader.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// Byte-stream fixtures keep one group of record fields per line beside their
// field numbers; the formatter would give every call a line of its own.
// clang-format off

using namespace imgkit;

namespace {

// Builds little- and big-endian byte fixtures.
struct Bytes {
    // Each call below appends to v and returns the object, so a chain of calls lists the fields in
    // file order.
    std::vector<uint8_t> v;
    Bytes& u8(int x) { v.push_back(static_cast<uint8_t>(x)); return *this; }
    Bytes& le16(int x) { return u8(x & 0xFF).u8(x >> 8 & 0xFF); }
    // The 64-bit parameter takes both unsigned values such as 0x9AC6CDD7 and negative ones such as
    // INT32_MIN. The shift binds before the mask, so each half is cut to 16 bits: -2 is stored as
    // FE FF FF FF.
    Bytes& le32(int64_t x) { return le16(static_cast<int>(x & 0xFFFF)).le16(static_cast<int>(x >> 16 & 0xFFFF)); }
    Bytes& be16(int x) { return u8(x >> 8 & 0xFF).u8(x & 0xFF); }
    Bytes& be32(int64_t x) { return be16(static_cast<int>(x >> 16 & 0xFFFF)).be16(static_cast<int>(x & 0xFFFF)); }
    // The terminating NUL is not written; a signature that contains a zero byte adds it with
    // u8(0).
    Bytes& text(const char* s) { while (*s) u8(*s++); return *this; }
    Bytes& fill(size_t n, int x) { v.insert(v.end(), n, static_cast<uint8_t>(x)); return *this; }
    // The span points into v, so it is valid while this object lives and nothing more is appended.
    ByteSpan span() const { return ByteSpan{v.data(), v.size()}; }
};

// BMP: file header, 40-byte info header.
Bytes Bmp(int64_t width, int64_t height, int bits, int compression, int64_t dataOffset, int coloursUsed = 0)
{
    // The file header is 14 bytes and the info header 40, so pixels without a palette start at 54.
    // Each palette entry adds 4 bytes: 58 for one, 62 for two, 1078 for 256. The caller appends
    // the palette and pixels. A negative height means the top row is stored first.
    Bytes b;
    b.text("BM").le32(0).le32(0).le32(dataOffset);
    b.le32(40).le32(width).le32(height).le16(1).le16(bits).le32(compression).le32(0).le32(2835).le32(2835)
        .le32(coloursUsed).le32(0);
    return b;
}

// PCX: 128-byte header.
Bytes Pcx(int bitsPerPlane, int planes, int xMax, int yMax, int bytesPerLine, int encoding = 1)
{
    // The left and top edges are 0 and the right and bottom ones are inclusive, so an xMax of 99
    // means 100 pixels. The fields and fills must add up to 128 bytes, as the caller's image data
    // follows directly.
    Bytes b;
    b.u8(0x0A).u8(5).u8(encoding).u8(bitsPerPlane).le16(0).le16(0).le16(xMax).le16(yMax).le16(72).le16(72);
    b.fill(48, 0).u8(0).u8(planes).le16(bytesPerLine).le16(1).fill(58, 0);
    return b;
}

// Overwrites byte 4, the low byte of the left edge after the four single-byte fields, so xMin must
// be below 256. The fixture is taken by value, which leaves the caller's own copy unchanged.
Bytes PcxWithLeftEdge(int xMin, Bytes pcx)
{
    pcx.v[4] = static_cast<uint8_t>(xMin);
    return pcx;
}

// TGA: 18-byte header.
Bytes Tga(int mapType, int imageType, int mapLength, int mapBits, int width, int height, int depth, int descriptor)
{
    // There is no image ID, and the colour map starts at index 0. A map, if mapLength is not 0,
    // and then the pixels are appended by the caller.
    Bytes b;
    b.u8(0).u8(mapType).u8(imageType).le16(0).le16(mapLength).u8(mapBits).le16(0).le16(0).le16(width)
        .le16(height).u8(depth).u8(descriptor);
    return b;
}

// PSD: header, empty mode data, resources and layers, then the compression.
Bytes Psd(int version, int channels, int64_t height, int64_t width, int depth, int mode, int compression)
{
    // The three be32(0) are the lengths of the empty sections, so the compression code follows
    // them at once. Cases that need a section length other than 0 build their bytes by hand. In
    // the mode field 1 is grey, 3 is RGB and 9 is Lab.
    Bytes b;
    b.text("8BPS").be16(version).fill(6, 0).be16(channels).be32(height).be32(width).be16(depth).be16(mode);
    b.be32(0).be32(0).be32(0).be16(compression);
    return b;
}

using Reader = std::function<int(ByteSpan, KitBitmap&)>;

struct Rejection {
    const char* what;
    // The depth is already bound by At, so readers of all formats share one signature in the
    // table.
    Reader read;
    Bytes bytes;
    int expected;
};

// Function pointer and depth are captured by value, so the returned reader stays usable after At
// has returned.
Reader At(int (*read)(ByteSpan, int, KitBitmap&), int depth)
{
    return [read, depth](ByteSpan bytes, KitBitmap& image) { return read(bytes, depth, image); };
}

// Runs each malformed fixture through its reader and checks two things: the exact error code, and
// that the image is left empty. A new case should be wrong in one respect, or the code it gets
// depends on which check comes first.
TEST(Readers, RefuseHostileHeadersWithTheirCode)
{
    // Some numbers behind the cases: 8000 x 8000 at 24 bits needs 192,000,000 bytes and gets four.
    // The TGA packet 0x83 is a run of 4 pixels where 16 are needed. The PackBits row has 2 bytes,
    // and 0x81 repeats the next byte 128 times, far short of 30000. The WBMP width 0x84 0x80 0x00
    // carries seven bits a byte, 4 * 128 * 128 = 65536, and its 8192 bytes are a full row, so the
    // size is the one fault.
    const Rejection cases[] = {
        {"bmp: file header cut short", At(ReadBmp, 24), Bytes().text("BM").le32(0), kErrTruncated},
        {"bmp: unknown info header size", At(ReadBmp, 24), Bytes().text("BM").le32(0).le32(0).le32(54).le32(200).fill(40, 0), kErrFormat},
        {"bmp: zero width", At(ReadBmp, 24), Bmp(0, 1, 24, 0, 54).fill(4, 0), kErrFormat},
        {"bmp: most negative height", At(ReadBmp, 24), Bmp(1, INT32_MIN, 24, 0, 54).fill(4, 0), kErrFormat},
        {"bmp: wider than a 32-bit process holds", At(ReadBmp, 24), Bmp(70000, 1, 24, 0, 54).fill(4, 0), kErrTooLarge},
        {"bmp: 30000 x 30000, beyond the pixel budget", At(ReadBmp, 24), Bmp(30000, 30000, 24, 0, 54).fill(4, 0), kErrTooLarge},
        {"bmp: 8000 x 8000 with four bytes of pixels", At(ReadBmp, 24), Bmp(8000, 8000, 24, 0, 54).fill(4, 0), kErrTruncated},
        {"bmp: palette past the end", At(ReadBmp, 8), Bmp(2, 2, 8, 0, 1078, 256).fill(16, 0), kErrTruncated},
        {"bmp: pixel data offset past the end", At(ReadBmp, 24), Bmp(1, 1, 24, 0, 100000).fill(4, 0), kErrTruncated},
        {"bmp: JPEG inside", At(ReadBmp, 24), Bmp(1, 1, 24, 4, 54).fill(4, 0), kErrUnsupported},
        {"bmp: RLE8 ending without end of bitmap", At(ReadBmp, 8), Bmp(4, 4, 8, 1, 58, 1).fill(4, 0).u8(2).u8(0), kErrTruncated},
        {"bmp: RLE literal run past the data", At(ReadBmp, 8), Bmp(4, 4, 8, 1, 58, 1).fill(4, 0).u8(0).u8(40).u8(1), kErrTruncated},
        {"pcx: right edge before left", At(ReadPcx, 24), PcxWithLeftEdge(5, Pcx(8, 3, 2, 0, 2)).fill(10, 0), kErrFormat},
        {"pcx: line shorter than the width", At(ReadPcx, 24), Pcx(8, 3, 9, 0, 4).fill(100, 0), kErrFormat},
        {"pcx: five planes", At(ReadPcx, 24), Pcx(8, 5, 0, 0, 2).fill(10, 0), kErrUnsupported},
        {"pcx: runs end before the image", At(ReadPcx, 24), Pcx(8, 3, 99, 99, 100).u8(0xFF).u8(1), kErrTruncated},
        {"pcx: 4000 x 4000 from two bytes", At(ReadPcx, 8), Pcx(8, 1, 3999, 3999, 4000).u8(0xFF).u8(1), kErrTruncated},
        {"tga: header cut short", At(ReadTga, 24), Bytes().fill(10, 0), kErrTruncated},
        {"tga: unknown image type", At(ReadTga, 24), Tga(0, 4, 0, 0, 1, 1, 24, 0).fill(3, 0), kErrFormat},
        {"tga: colour map entries of 12 bits", At(ReadTga, 8), Tga(1, 1, 2, 12, 1, 1, 8, 0).fill(8, 0), kErrFormat},
        {"tga: colour map past the end", At(ReadTga, 8), Tga(1, 1, 256, 24, 1, 1, 8, 0).fill(9, 0), kErrTruncated},
        {"tga: 16-bit indices", At(ReadTga, 8), Tga(1, 1, 2, 24, 1, 1, 16, 0).fill(8, 0), kErrUnsupported},
        {"tga: 4000 x 4000 from a few pixels", At(ReadTga, 24), Tga(0, 2, 0, 0, 4000, 4000, 24, 0).fill(9, 0), kErrTruncated},
        {"tga: run-length packets end early", At(ReadTga, 24), Tga(0, 10, 0, 0, 4, 4, 24, 0).u8(0x83).fill(3, 9), kErrTruncated},
        {"psd: version 2 (large document)", At(ReadPsd, 24), Psd(2, 3, 1, 1, 8, 3, 0).fill(3, 0), kErrFormat},
        {"psd: no channels", At(ReadPsd, 24), Psd(1, 0, 1, 1, 8, 3, 0).fill(3, 0), kErrFormat},
        {"psd: wider than the format allows", At(ReadPsd, 24), Psd(1, 3, 1, 40000, 8, 3, 0).fill(3, 0), kErrFormat},
        {"psd: Lab colour", At(ReadPsd, 24), Psd(1, 3, 1, 1, 8, 9, 0).fill(3, 0), kErrUnsupported},
        {"psd: RGB with one channel", At(ReadPsd, 24), Psd(1, 1, 1, 1, 8, 3, 0).fill(3, 0), kErrUnsupported},
        {"psd: mode data longer than the file", At(ReadPsd, 24),
         Bytes().text("8BPS").be16(1).fill(6, 0).be16(3).be32(1).be32(1).be16(8).be16(3).be32(1000), kErrTruncated},
        {"psd: raw planes cut short", At(ReadPsd, 24), Psd(1, 3, 2, 2, 8, 3, 0).fill(5, 0), kErrTruncated},
        {"psd: PackBits row too short for its width", At(ReadPsd, 24),
         Psd(1, 1, 1, 30000, 8, 1, 1).be16(2).u8(0x81).u8(0), kErrFormat},
        {"psd: ZIP compression", At(ReadPsd, 24), Psd(1, 3, 1, 1, 8, 3, 2).fill(3, 0), kErrUnsupported},
        {"wbmp: type 1", At(ReadWbmp, 8), Bytes().u8(1).u8(0).u8(1).u8(1).u8(0), kErrFormat},
        {"wbmp: width of six continued bytes", At(ReadWbmp, 8), Bytes().u8(0).u8(0).fill(6, 0x81).u8(1), kErrTruncated},
        {"wbmp: rows cut short", At(ReadWbmp, 8), Bytes().u8(0).u8(0).u8(16).u8(4).fill(7, 0), kErrTruncated},
        {"wbmp: 65536 pixels wide", At(ReadWbmp, 8), Bytes().u8(0).u8(0).u8(0x84).u8(0x80).u8(0).u8(1).fill(8192, 0), kErrTooLarge},
        {"pcd: base image cut short", At(ReadPcd, 24), Bytes().fill(0x800, 0).text("PCD_IPI").fill(100, 0), kErrTruncated},
    };
    for (const Rejection& c : cases) {
        // A new image for each case, so that the check for emptiness cannot be met or spoiled by
        // an earlier one.
        KitBitmap image;
        EXPECT_EQ(c.read(c.bytes.span(), image), c.expected) << c.what;
        EXPECT_TRUE(image.Empty()) << c.what;
    }
}

TEST(Readers, ClipRunLengthRunsAndDeltasAtTheEdges)
{
    // 2 x 2 RLE8: a run of 5 on a 2-pixel row, then a delta far below.
    Bytes bmp = Bmp(2, 2, 8, 1, 62, 2).le32(0x000000FF).le32(0x0000FF00);
    // Read in pairs: 5 1 is a run of five pixels of index 1, of which two fit the row; 0 2 200 200
    // moves 200 right and 200 down, outside the image; 0 1 ends the bitmap. The reader clips the
    // run and the move and still reports success.
    bmp.u8(5).u8(1).u8(0).u8(2).u8(200).u8(200).u8(0).u8(1);
    KitBitmap image;
    ASSERT_EQ(ReadBmp(bmp.span(), 8, image), kOk);
    EXPECT_EQ(image.Row(1)[0], 1);  // bottom row, stored first
    EXPECT_EQ(image.Row(1)[1], 1);
    EXPECT_EQ(image.Row(0)[0], 0);  // never reached
}

TEST(Readers, HonourTheStoredRowOrder)
{
    // 1 x 2 BGR pixels, red stored first.
    const struct {
        Bytes bytes;
        Reader read;
        // Says which row must hold red: Row(0) is the top one. A positive BMP height and a clear
        // 0x20 bit in the TGA descriptor both put the first stored row at the bottom.
        bool redOnTop;
    } cases[] = {
        {Bmp(1, 2, 24, 0, 54).u8(0).u8(0).u8(255).u8(0).u8(255).u8(0).u8(0).u8(0), At(ReadBmp, 24), false},
        {Bmp(1, -2, 24, 0, 54).u8(0).u8(0).u8(255).u8(0).u8(255).u8(0).u8(0).u8(0), At(ReadBmp, 24), true},
        {Tga(0, 2, 0, 0, 1, 2, 24, 0x00).u8(0).u8(0).u8(255).u8(255).u8(0).u8(0), At(ReadTga, 24), false},
        {Tga(0, 2, 0, 0, 1, 2, 24, 0x20).u8(0).u8(0).u8(255).u8(255).u8(0).u8(0), At(ReadTga, 24), true},
    };
    for (const auto& c : cases) {
        KitBitmap image;
        ASSERT_EQ(c.read(c.bytes.span(), image), kOk);
        // The files store blue, green, red, while the image holds red first, so byte 0 is 255 for
        // the red pixel and 0 for the blue one. In the BMP data a zero byte pads each 3-byte row
        // to 4; TGA rows have no padding.
        EXPECT_EQ(image.Row(c.redOnTop ? 0 : 1)[0], 255);
        EXPECT_EQ(image.Row(c.redOnTop ? 1 : 0)[0], 0);
    }
}

// 2 x 2 TGA of the given image type storing red, green, blue, white in this
// order: colour-mapped types index a map of those four, run-length types
// store three raw pixels then a run of one.
Bytes Tga2x2(int imageType, int descriptor)
{
    // Bit 8 of the type marks run-length coding and the lower bits the kind of pixel, so types 1
    // and 9 are colour-mapped, and 2 and 10 store colours directly.
    const bool mapped = (imageType & 7) == 1;
    const int bgr[4][3] = {{0, 0, 255}, {0, 255, 0}, {255, 0, 0}, {255, 255, 255}};
    Bytes b = Tga(mapped ? 1 : 0, imageType, mapped ? 4 : 0, mapped ? 24 : 0, 2, 2, mapped ? 8 : 24, descriptor);
    // The map comes before the pixels, in the same byte order; without a map the loop condition
    // fails at once.
    for (int i = 0; mapped && i < 4; ++i)
        b.u8(bgr[i][0]).u8(bgr[i][1]).u8(bgr[i][2]);
    for (int i = 0; i < 4; ++i) {
        // A packet header goes before pixels 0 and 3. Its low seven bits hold the count less one
        // and the top bit marks a run: 0x02 is three raw pixels, 0x80 a run of one.
        if (imageType & 8 && (i == 0 || i == 3))
            b.u8(i == 0 ? 0x02 : 0x80);
        if (mapped)
            b.u8(i);
        else
            b.u8(bgr[i][0]).u8(bgr[i][1]).u8(bgr[i][2]);
    }
    return b;
}

// The descriptor's origin corner gets the first stored pixel, whatever the
// encoding: ImageMagick's default TGA has top-down rows under a bottom-left
// origin and shows upside down, as in other readers that follow the header.
TEST(Readers, TgaPutsTheFirstStoredPixelInTheOriginCorner)
{
    // The expected bytes are in the image's order, red first, so {0, 0, 255} is blue here, though
    // the same triple is red in the fixture's table. For 0x10 the first row, red and green, goes
    // to the bottom and fills from the right; the second, blue and white, ends with white at the
    // top left.
    const struct {
        int descriptor;
        uint8_t topLeft[3];
    } origins[] = {
        {0x00, {0, 0, 255}},      // bottom left: the second stored row on top
        {0x10, {255, 255, 255}},  // bottom right
        {0x20, {255, 0, 0}},      // top left
        {0x30, {0, 255, 0}},      // top right
    };
    for (int imageType : {1, 2, 9, 10})
        for (const auto& o : origins) {
            KitBitmap image;
            // The temporary fixture lives until the whole call has finished, so its span stays
            // valid while ReadTga runs.
            ASSERT_EQ(ReadTga(Tga2x2(imageType, o.descriptor).span(), 24, image), kOk) << imageType;
            const uint8_t* p = image.Row(0);
            EXPECT_EQ(std::vector<uint8_t>(p, p + 3), std::vector<uint8_t>(o.topLeft, o.topLeft + 3))
                << "type " << imageType << ", descriptor " << o.descriptor;
        }
}

TEST(Readers, PcxWithoutAVgaPaletteReadsAsGrey)
{
    // An xMax of 1 gives two pixels, and encoding 0 stores them as plain bytes, 0 and 200. Nothing
    // follows them that could be a palette, so the value 200 must appear in all three colours of
    // the second pixel, bytes 3 to 5.
    Bytes pcx = Pcx(8, 1, 1, 0, 2, 0).u8(0).u8(200);
    KitBitmap image;
    ASSERT_EQ(ReadPcx(pcx.span(), 24, image), kOk);
    EXPECT_EQ(image.Row(0)[3], 200);
    EXPECT_EQ(image.Row(0)[5], 200);
}

TEST(FormatGuess, RecognisesSignaturesAndHeaders)
{
    // The WBMP, TGA and PCD fixtures all begin with two zero bytes, so those bytes alone cannot
    // decide between them. The EMF mark lies at offset 40, after a 4-byte record type and 36
    // bytes, and the PCD mark at 0x800. WMF is recognised with and without its leading key. Plain
    // text and empty input must give Unknown.
    const struct {
        Bytes bytes;
        KitFormat format;
    } cases[] = {
        {Bytes().u8(0x89).text("PNG\r\n").u8(0x1A).u8('\n'), KitFormat::Png},
        {Bytes().u8(0xFF).u8(0xD8).u8(0xFF).u8(0xE0), KitFormat::Jpeg},
        {Bytes().text("GIF89a"), KitFormat::Gif},
        {Bmp(1, 1, 24, 0, 54), KitFormat::Bmp},
        {Bytes().text("II*").u8(0), KitFormat::Tiff},
        {Bytes().text("MM").u8(0).u8('*'), KitFormat::Tiff},
        {Psd(1, 3, 1, 1, 8, 3, 0), KitFormat::Psd},
        {Bytes().le32(1).fill(36, 0).text(" EMF"), KitFormat::Emf},
        {Bytes().le32(0x9AC6CDD7), KitFormat::Wmf},
        {Bytes().le16(1).le16(9).le16(0x300), KitFormat::Wmf},
        {Pcx(8, 3, 0, 0, 2), KitFormat::Pcx},
        {Bytes().u8(0).u8(0).u8(8).u8(1).u8(0xAA), KitFormat::Wbmp},
        {Tga(0, 2, 0, 0, 1, 1, 24, 0).fill(3, 0), KitFormat::Tga},
        {Bytes().fill(0x800, 0).text("PCD_IPI"), KitFormat::Pcd},
        {Bytes().text("hello, world"), KitFormat::Unknown},
        {Bytes(), KitFormat::Unknown},
    };
    // The cases have no names, so a failure prints the fixture's bytes as text.
    for (const auto& c : cases)
        EXPECT_EQ(GuessFormat(c.bytes.span()), c.format) << std::string(c.bytes.v.begin(), c.bytes.v.end());
}

}  // namespace
// clang-format on
