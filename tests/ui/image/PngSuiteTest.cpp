// libpng's conformance suite: every image loads with the pixels of a plain
// libpng decode (palettes expanded, 16-bit samples cut to their high byte, no
// gamma), and broken ones fail cleanly: the suite's own x*.png when the
// package carries them, and every image cut short or with a damaged IDAT.
#include "ui/image/CISImageEx.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Plain libpng decode to RGBA; returns false on any libpng error.
bool DecodeRgba(const std::string& path, std::vector<BYTE>& rgba, png_uint_32& width, png_uint_32& height)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    std::vector<png_bytep> rows;
    bool ok = false;
    if (!setjmp(png_jmpbuf(png))) {
        png_init_io(png, file);
        png_read_info(png, info);
        png_set_expand(png);
        png_set_strip_16(png);
        png_set_gray_to_rgb(png);
        png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
        png_set_interlace_handling(png);
        png_read_update_info(png, info);
        width = png_get_image_width(png, info);
        height = png_get_image_height(png, info);
        rgba.resize(static_cast<size_t>(width) * height * 4);
        for (png_uint_32 y = 0; y < height; ++y)
            rows.push_back(rgba.data() + static_cast<size_t>(y) * width * 4);
        png_read_image(png, rows.data());
        ok = true;
    }
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    return ok;
}

std::vector<std::string> SuiteFiles()
{
    std::vector<std::string> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(QZ_PNGSUITE_DIR, error))
        if (entry.path().extension() == ".png")
            files.push_back(entry.path().filename().string());
    std::sort(files.begin(), files.end());
    return files;
}

void ExpectSamePixels(const std::string& name)
{
    const std::string path = std::string(QZ_PNGSUITE_DIR) + "/" + name;
    std::vector<BYTE> expected;
    png_uint_32 width = 0, height = 0;
    ASSERT_TRUE(DecodeRgba(path, expected, width, height)) << name;
    CISImageEx image;
    ASSERT_EQ(image.LoadFromFile(path.c_str(), TRUE, IFT_UNKNOWN, 0), ISR_OK) << name;
    ASSERT_EQ(static_cast<png_uint_32>(image.GetWidth()), width) << name;
    ASSERT_EQ(static_cast<png_uint_32>(image.GetHeight()), height) << name;
    const bool withAlpha = image.GetBits() == 32;
    CISImageEx converted;
    ASSERT_EQ(withAlpha ? image.ConvertTo32BitInto(converted) : image.ConvertTo24BitInto(converted), ISR_OK);
    const int channels = withAlpha ? 4 : 3;
    const BYTE* actual = converted.GetPixelBuffer();
    for (size_t i = 0; i < static_cast<size_t>(width) * height; ++i) {
        // Without an alpha channel a fully transparent pixel's colour is not
        // seen (grey keys are stored black).
        if (!withAlpha && expected[i * 4 + 3] == 0)
            continue;
        for (int c = 0; c < channels; ++c)
            ASSERT_EQ(actual[i * channels + c], expected[i * 4 + c]) << name << " pixel " << i << " channel " << c;
    }
}

std::vector<BYTE> ReadBytes(const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    std::vector<BYTE> bytes;
    if (!file)
        return bytes;
    int ch;
    while ((ch = std::fgetc(file)) != EOF)
        bytes.push_back(static_cast<BYTE>(ch));
    std::fclose(file);
    return bytes;
}

void ExpectFailure(const std::vector<BYTE>& bytes, const std::string& what)
{
    CISImageEx image;
    EXPECT_NE(image.LoadFromMemory(bytes.data(), static_cast<UINT>(bytes.size()), TRUE, IFT_PNG, 0), ISR_OK) << what;
    EXPECT_TRUE(image.IsEmpty()) << what;
}

// The same file cut in half, and with the first byte of its first IDAT
// chunk's data changed (its CRC no longer matches).
void ExpectDamagedCopiesFail(const std::string& name)
{
    const std::vector<BYTE> bytes = ReadBytes(std::string(QZ_PNGSUITE_DIR) + "/" + name);
    ExpectFailure(std::vector<BYTE>(bytes.begin(), bytes.begin() + static_cast<long>(bytes.size() / 2)),
                  name + " cut in half");
    const std::string text(bytes.begin(), bytes.end());
    const size_t idat = text.find("IDAT");
    ASSERT_NE(idat, std::string::npos) << name;
    std::vector<BYTE> damaged = bytes;
    damaged[idat + 4] ^= 0x55;
    ExpectFailure(damaged, name + " with a damaged IDAT");
}

TEST(PngSuite, EveryImageLoadsWithLibpngsPixelsAndBrokenOnesFail)
{
    const std::vector<std::string> files = SuiteFiles();
    if (files.empty())
        GTEST_SKIP() << "no PNG suite at " << QZ_PNGSUITE_DIR;
    for (const std::string& name : files) {
        if (name[0] == 'x') {
            ExpectFailure(ReadBytes(std::string(QZ_PNGSUITE_DIR) + "/" + name), name);
            continue;
        }
        ExpectSamePixels(name);
        ExpectDamagedCopiesFail(name);
    }
}

}  // namespace
