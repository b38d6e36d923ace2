// A paint target for the GDI tests of this folder: a memory DC over a
// top-down 24-bit DIB, read back pixel by pixel.
#pragma once

#include "platform/afxwin/CDC.h"

#include <cstddef>

// Keeps the bitmap selected into dc for its whole life: tests draw through dc and read back with
// At. Copying is deleted because two copies would delete the same bitmap.
class PaintCanvas
{
public:
    PaintCanvas(int width, int height, COLORREF fill) : m_width(width)
    {
        dc.CreateCompatibleDC(nullptr);
        BITMAPINFO info{};
        // The negative height puts the top row first in memory, so At can use y as it is.
        info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), width, -height, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
        m_dib = CreateDIBSection(dc.GetSafeHdc(), &info, DIB_RGB_COLORS, &m_bits, nullptr, 0);
        m_old = SelectObject(dc.GetSafeHdc(), m_dib);
        dc.FillSolidRect(0, 0, width, height, fill);
    }
    ~PaintCanvas()
    {
        // A bitmap must not be deleted while a DC holds it, so the former one is selected back
        // first.
        SelectObject(dc.GetSafeHdc(), m_old);
        DeleteObject(m_dib);
    }
    PaintCanvas(const PaintCanvas&) = delete;
    PaintCanvas& operator=(const PaintCanvas&) = delete;

    COLORREF At(int x, int y) const
    {
        // GDI may hold drawing calls back in a batch; they must be finished before the bits are
        // read directly.
        GdiFlush();
        const BYTE* p =
            static_cast<const BYTE*>(m_bits) + static_cast<size_t>(y) * Stride() + static_cast<size_t>(x) * 3;
        // A 24-bit DIB stores each pixel as blue, green, red.
        return RGB(p[2], p[1], p[0]);
    }

    CDC dc;

private:
    // DIB rows are padded to a multiple of four bytes: a width of 10 needs 30 bytes and takes 32.
    size_t Stride() const { return (static_cast<size_t>(m_width) * 3 + 3) & ~size_t(3); }

    int m_width;
    HBITMAP m_dib = nullptr;
    HGDIOBJ m_old = nullptr;
    void* m_bits = nullptr;
};
