// An off-screen 24-bit drawing surface over one area of a target device
// context: a memory context holding a DIB section, put back onto the target
// when the surface is destroyed (dithered to the palette on 8-bit screens).
// It lives for one paint. Drawing at logical point (x, y) lands on DIB pixel
// (x - area.left, y - area.top). When the area is empty or no memory context
// can be made the surface is invalid and draws straight into the target.
#pragma once

#include "platform/afxwin/CDC.h"

class CDIBSMemDC : public CDC
{
public:
    // area null: the target's clip box. Every caller passes copy back and
    // fill true, logical coordinates and top-down false.
    CDIBSMemDC(CDC* target, const CRect* area, CPalette* palette, BOOL copyBack, BOOL fillWithBackground,
               BOOL logicalCoordinates, BOOL topDown);
    ~CDIBSMemDC() override;

    // Blends a 32-bit image (rows top to bottom; red, green, blue, alpha)
    // with its alpha and the opacity into the surface at the logical point.
    BOOL BlendRGBA(const BYTE* rgba, int width, int height, POINT topLeft, BYTE opacity);
    // Copies the surface's pixels under the rectangle into a top-down red,
    // green, blue buffer of width x height.
    BOOL CopyToRGB(BYTE* rgb, int width, int height, POINT topLeft);

    BOOL IsValid() const { return m_valid; }
    const CRect& GetArea() const { return m_area; }

private:
    void Create(CDC* target, const CRect* area);
    BYTE* DibRow(int logicalY) const;
    void PutBackOnPaletteScreen();

    CDC* m_target;
    CPalette* m_palette;
    CRect m_area;
    BOOL m_valid = FALSE;
    BOOL m_copyBack;
    BOOL m_logical;
    BOOL m_topDown;
    HBITMAP m_dib = nullptr;
    BYTE* m_pixels = nullptr;
    BYTE* m_end = nullptr;
    int m_rowBytes = 0;
    HGDIOBJ m_oldBitmap = nullptr;
};
