// Icon files: the first 32-bit entry of any size, as RGBA rows top down,
// whether it comes first or not; every damaged directory or image refused
// with an error and no bitmap.
#include "platform/imgkit/KitBitmap.h"
#include "platform/skinkit/IconReader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

void Put16(Bytes& bytes, uint16_t value)
{
    bytes.push_back(static_cast<uint8_t>(value));
    bytes.push_back(static_cast<uint8_t>(value >> 8));
}
void Put32(Bytes& bytes, uint32_t value)
{
    Put16(bytes, static_cast<uint16_t>(value));
    Put16(bytes, static_cast<uint16_t>(value >> 16));
}

// A DIB entry: the info header, bottom-up BGRA rows (the pixel at (x, y)
// is blue x, green y, red 200, alpha given), then the AND mask.
Bytes Dib(int width, int height, int bits, uint8_t alpha)
{
    Bytes dib;
    Put32(dib, 40);
    Put32(dib, static_cast<uint32_t>(width));
    Put32(dib, static_cast<uint32_t>(height * 2));
    Put16(dib, 1);
    Put16(dib, static_cast<uint16_t>(bits));
    for (int i = 0; i < 6; ++i)
        Put32(dib, 0);
    const int rowBytes = width * bits / 8;
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < rowBytes / (bits / 8); ++x) {
            dib.push_back(static_cast<uint8_t>(x));
            dib.push_back(static_cast<uint8_t>(y));
            dib.push_back(200);
            if (bits == 32)
                dib.push_back(alpha);
        }
    }
    const int maskRow = (width + 31) / 32 * 4;
    for (int y = 0; y < height; ++y) {
        // The mask marks the left column transparent.
        for (int i = 0; i < maskRow; ++i)
            dib.push_back(i == 0 ? 0x80 : 0x00);
    }
    return dib;
}

struct Entry
{
    Bytes image;
    uint16_t bitCount;
};

// A directory of the entries followed by their images.
Bytes IconFile(const std::vector<Entry>& entries)
{
    Bytes file;
    Put16(file, 0);
    Put16(file, 1);
    Put16(file, static_cast<uint16_t>(entries.size()));
    uint32_t offset = 6 + 16 * static_cast<uint32_t>(entries.size());
    for (const Entry& entry : entries) {
        file.insert(file.end(), {0, 0, 0, 0});
        Put16(file, 1);
        Put16(file, entry.bitCount);
        Put32(file, static_cast<uint32_t>(entry.image.size()));
        Put32(file, offset);
        offset += static_cast<uint32_t>(entry.image.size());
    }
    for (const Entry& entry : entries)
        file.insert(file.end(), entry.image.begin(), entry.image.end());
    return file;
}

int Read(const Bytes& bytes, imgkit::KitBitmap& image)
{
    return skinkit::ReadFirst32BitIcon({bytes.data(), bytes.size()}, image);
}

TEST(IconReader, TakesTheFirst32BitEntryOfAnySizeTopDown)
{
    const Bytes file = IconFile({{Dib(4, 4, 24, 0), 24}, {Dib(3, 5, 32, 128), 32}, {Dib(2, 2, 32, 255), 32}});
    imgkit::KitBitmap image;
    ASSERT_EQ(Read(file, image), imgkit::kOk);
    EXPECT_EQ(image.Width(), 3);
    EXPECT_EQ(image.Height(), 5);
    EXPECT_EQ(image.Bits(), 32);
    // Row 1, column 2: red 200, green 1 (the row), blue 2 (the column), alpha kept.
    const uint8_t* pixel = image.Row(1) + 2 * 4;
    EXPECT_EQ(pixel[0], 200);
    EXPECT_EQ(pixel[1], 1);
    EXPECT_EQ(pixel[2], 2);
    EXPECT_EQ(pixel[3], 128);
}

TEST(IconReader, AnImageWithoutAlphaTakesItsTransparencyFromTheMask)
{
    const Bytes file = IconFile({{Dib(2, 2, 32, 0), 32}});
    imgkit::KitBitmap image;
    ASSERT_EQ(Read(file, image), imgkit::kOk);
    EXPECT_EQ(image.Row(0)[3], 0);
    EXPECT_EQ(image.Row(0)[4 + 3], 255);
}

TEST(IconReader, TheBitCountOfTheImageDecidesNotTheDirectorys)
{
    const Bytes file = IconFile({{Dib(2, 2, 32, 255), 0}});
    imgkit::KitBitmap image;
    EXPECT_EQ(Read(file, image), imgkit::kOk);
}

TEST(IconReader, DamagedFilesGiveAnErrorAndNoBitmap)
{
    const Bytes good = IconFile({{Dib(2, 2, 32, 255), 32}});
    Bytes pastTheEnd = good;
    pastTheEnd[6 + 12] = 0xF0;  // the offset of the only entry beyond the file
    Bytes huge = good;
    huge[6 + 8 + 3] = 0x7F;  // a size of about 2 GiB
    Bytes wide = IconFile({{Dib(2, 2, 32, 255), 32}});
    wide[6 + 16 + 4 + 3] = 0x7F;  // a width of about 2 billion
    Bytes truncated = good;
    truncated.resize(good.size() - 20);  // the colour rows cut short
    Bytes compressed = good;
    compressed[6 + 16 + 16] = 3;  // BI_BITFIELDS
    const struct
    {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"empty", {}},
        {"no icon file", {'B', 'M', 0, 0, 0, 0}},
        {"cursor file", {0, 0, 2, 0, 1, 0}},
        {"no entries", {0, 0, 1, 0, 0, 0}},
        {"directory cut short", Bytes(good.begin(), good.begin() + 12)},
        {"only 24 bits", IconFile({{Dib(2, 2, 24, 0), 24}})},
        {"entry past the end", pastTheEnd},
        {"entry larger than the file", huge},
        {"width beyond the limits", wide},
        {"colours cut short", truncated},
        {"compressed", compressed},
    };
    for (const auto& c : cases) {
        imgkit::KitBitmap image;
        EXPECT_NE(Read(c.bytes, image), imgkit::kOk) << c.what;
        EXPECT_TRUE(image.Empty()) << c.what;
    }
}

}  // namespace
