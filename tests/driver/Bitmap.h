// A captured picture of a window's client area, 32 bits a pixel, top-down.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace qzdrv {

class Bitmap
{
public:
    Bitmap() = default;
    Bitmap(int width, int height);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    bool Empty() const { return m_pixels.empty(); }

    // Pixels as COLORREF (red in the low byte); outside the picture: CLR_INVALID.
    COLORREF Pixel(int x, int y) const;
    void SetPixel(int x, int y, COLORREF color);

    // The number of pixels whose colour differs from `other` by more than
    // `tolerance` in any channel; a size mismatch counts every pixel.
    int CountDifferences(const Bitmap& other, int tolerance) const;

    bool SaveBmp(const std::string& path) const;
    bool SavePng(const std::string& path) const;

    // Rows of BGRX pixels, as GDI delivers them.
    uint32_t* Data() { return m_pixels.data(); }

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<uint32_t> m_pixels;
};

// True when every channel of the two colours differs by at most `tolerance`.
bool ColorNear(COLORREF a, COLORREF b, int tolerance);

// The pixels of a picture that are not (near) white: what is drawn on a
// white ground.
int CountInk(const Bitmap& picture);
// A picture was taken and nothing is drawn on its white.
bool ShowsBlank(const Bitmap& picture);

}  // namespace qzdrv
