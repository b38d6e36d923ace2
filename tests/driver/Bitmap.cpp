/*
 * Keeps a picture in memory, compares and judges its colours, and writes it out as BMP or PNG.
 * Pixels are stored as 0x00RRGGBB words, while callers deal in COLORREF, which has red in the low
 * byte, so every colour that is read, set or compared passes through one of two converters. Only
 * SaveBmp writes the stored words as they are. Both the ink count and the difference count rest on
 * ColorNear.
 */
#include "tests/driver/Bitmap.h"

#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace qzdrv {

namespace {

// Swaps red and blue and drops the top byte: 0x00112233 becomes the COLORREF 0x00332211.
COLORREF FromBgrx(uint32_t p)
{
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

uint32_t ToBgrx(COLORREF c)
{
    return (uint32_t(GetRValue(c)) << 16) | (uint32_t(GetGValue(c)) << 8) | GetBValue(c);
}

struct FileCloser
{
    // unique_ptr calls this only for a non-null pointer, so a failed fopen never reaches fclose.
    void operator()(FILE* f) const { fclose(f); }
};
using File = std::unique_ptr<FILE, FileCloser>;

}  // namespace

// The pixels start as zero, which is black, not white.
Bitmap::Bitmap(int width, int height) : m_width(width), m_height(height), m_pixels(size_t(width) * size_t(height)) {}

COLORREF Bitmap::Pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return CLR_INVALID;
    return FromBgrx(m_pixels[size_t(y) * m_width + x]);
}

void Bitmap::SetPixel(int x, int y, COLORREF color)
{
    if (x >= 0 && y >= 0 && x < m_width && y < m_height)
        m_pixels[size_t(y) * m_width + x] = ToBgrx(color);
}

bool ColorNear(COLORREF a, COLORREF b, int tolerance)
{
    return std::abs(int(GetRValue(a)) - int(GetRValue(b))) <= tolerance &&
           std::abs(int(GetGValue(a)) - int(GetGValue(b))) <= tolerance &&
           std::abs(int(GetBValue(a)) - int(GetBValue(b))) <= tolerance;
}

int CountInk(const Bitmap& picture)
{
    int ink = 0;
    // A channel may be 40 below white: a grey of 215 is still ground, 214 is ink.
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            ink += ColorNear(picture.Pixel(x, y), RGB(255, 255, 255), 40) ? 0 : 1;
    return ink;
}

bool ShowsBlank(const Bitmap& picture)
{
    // An empty picture has no ink either, so it is ruled out first.
    return !picture.Empty() && CountInk(picture) == 0;
}

int Bitmap::CountDifferences(const Bitmap& other, int tolerance) const
{
    // The loop below uses one index for both pixel arrays, which holds only for equal sizes.
    if (m_width != other.m_width || m_height != other.m_height)
        return m_width * m_height;
    int count = 0;
    for (size_t i = 0; i < m_pixels.size(); ++i)
        count += !ColorNear(FromBgrx(m_pixels[i]), FromBgrx(other.m_pixels[i]), tolerance);
    return count;
}

bool Bitmap::SaveBmp(const std::string& path) const
{
    File f(fopen(path.c_str(), "wb"));
    if (!f)
        return false;
    BITMAPINFOHEADER info = {};
    info.biSize = sizeof(info);
    info.biWidth = m_width;
    info.biHeight = -m_height;  // top-down rows
    info.biPlanes = 1;
    info.biBitCount = 32;
    info.biCompression = BI_RGB;
    // At four bytes a pixel the rows need no padding: 300 by 200 gives 240000 bytes.
    const DWORD imageSize = DWORD(m_pixels.size() * 4);
    BITMAPFILEHEADER header = {};
    header.bfType = 0x4D42;
    header.bfOffBits = sizeof(header) + sizeof(info);
    header.bfSize = header.bfOffBits + imageSize;
    return fwrite(&header, sizeof(header), 1, f.get()) == 1 && fwrite(&info, sizeof(info), 1, f.get()) == 1 &&
           fwrite(m_pixels.data(), 1, imageSize, f.get()) == imageSize;
}

bool Bitmap::SavePng(const std::string& path) const
{
    File f(fopen(path.c_str(), "wb"));
    if (!f || Empty())
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    std::vector<png_byte> row(size_t(m_width) * 3);
    // libpng reports an error by jumping back here. The file and the row buffer are made before
    // this point, so the return releases both.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, f.get());
    png_set_IHDR(png, info, m_width, m_height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            COLORREF c = Pixel(x, y);
            row[x * 3] = GetRValue(c);
            row[x * 3 + 1] = GetGValue(c);
            row[x * 3 + 2] = GetBValue(c);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace qzdrv
