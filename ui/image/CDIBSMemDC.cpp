/*
 * Draws off-screen into a DIB section and moves pixels between it and plain byte buffers. The
 * constructor settles the area and makes the bitmap through Create, then shifts the window origin
 * so that drawing code keeps the target's coordinates; the destructor puts the result back. In
 * between, BlendRGBA and CopyToRGB bypass GDI and address the DIB memory through DibRow, so they
 * flush GDI first and test each row against m_pixels and m_end.
 */
#include "ui/image/CDIBSMemDC.h"

#include "ui/image/CISImageEx.h"

namespace {

// d + floor(weight x (s - d) / 256), the blend step of every channel.
BYTE Mix(int d, int s, int weight)
{
    // Integer division truncates toward zero, so a negative product is rounded down by hand: d 10,
    // s 9 and weight 1 give n = -1 and the result 9, where plain division would leave 10.
    const int n = weight * (s - d);
    return static_cast<BYTE>(d + (n >= 0 ? n / 256 : -((-n + 255) / 256)));
}

// Rounds an edge out to a multiple of the window extent, truncating toward
// zero like the division it stands on.
LONG WidenDown(LONG v, int cx)
{
    // With cx 10, 25 becomes 20 and -25 becomes -30; zero and negative multiples still move a full
    // step, 0 to -10.
    return v <= 0 ? cx * (v / cx - 1) : cx * (v / cx);
}
LONG WidenUp(LONG v, int cx)
{
    // The mirror case: with cx 10, 25 becomes 30, -25 becomes -20, and a positive multiple such as
    // 20 still moves on to 30.
    return v <= 0 ? cx * (v / cx) : cx * (v / cx + 1);
}

}  // namespace

CDIBSMemDC::CDIBSMemDC(CDC* target, const CRect* area, CPalette* palette, BOOL copyBack, BOOL fillWithBackground,
                       BOOL logicalCoordinates, BOOL topDown)
    : m_target(target), m_palette(palette), m_copyBack(copyBack), m_logical(logicalCoordinates), m_topDown(topDown)
{
    Create(target, area);
    if (!m_valid) {
        if (target)
            AttachTemporary(target->GetSafeHdc());
        return;
    }
    // Must come before the fill, which takes the area in logical coordinates: its top left corner
    // now falls on pixel (0, 0).
    SetWindowOrg(m_area.left, m_area.top);
    if (fillWithBackground)
        FillSolidRect(&m_area, target->GetBkColor());
}

void CDIBSMemDC::Create(CDC* target, const CRect* area)
{
    if (!target)
        return;
    if (area)
        m_area = *area;
    else
        target->GetClipBox(&m_area);
    m_area.NormalizeRect();
    if (m_area.IsRectEmpty() || !CreateCompatibleDC(target))
        return;
    if (!area && target->GetMapMode() != MM_TEXT)
        m_area.InflateRect(2, 2);
    const int cx = target->GetWindowExt().cx;
    if (cx != 1 && cx >= 2) {
        m_area.left = WidenDown(m_area.left, cx);
        m_area.top = WidenDown(m_area.top, cx);
        m_area.right = WidenUp(m_area.right, cx);
        m_area.bottom = WidenUp(m_area.bottom, cx);
    }
    // In MM_TEXT a logical unit is a pixel, so the flag is dropped; BlendRGBA and CopyToRGB refuse
    // a surface that keeps it.
    if (m_logical && target->GetMapMode() == MM_TEXT)
        m_logical = FALSE;
    CRect device = m_area;
    if (m_logical)
        target->LPtoDP(&device);
    device.NormalizeRect();
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = device.Width();
    // A negative height asks Windows for a DIB whose first row in memory is the top one; DibRow
    // has to follow the same choice.
    info.bmiHeader.biHeight = m_topDown ? -device.Height() : device.Height();
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    m_dib = ::CreateDIBSection(GetSafeHdc(), &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    // The memory context is given up here so that the constructor can attach the target's handle
    // instead.
    if (!m_dib) {
        DeleteDC();
        return;
    }
    m_pixels = static_cast<BYTE*>(bits);
    // DIB rows are padded to four bytes: 5 pixels take 15 bytes, and (120 + 31) / 8 = 18 with the
    // low two bits cleared gives 16.
    m_rowBytes = ((device.Width() * 24 + 31) / 8) & ~3;
    m_end = m_pixels + static_cast<size_t>(device.Height()) * static_cast<size_t>(m_rowBytes);
    m_oldBitmap = ::SelectObject(GetSafeHdc(), m_dib);
    if (m_logical) {
        SetMapMode(target->GetMapMode());
        const CSize window = target->GetWindowExt(), viewport = target->GetViewportExt();
        SetWindowExt(window.cx, window.cy);
        SetViewportExt(viewport.cx, viewport.cy);
    }
    // Set last, so that each earlier return leaves the surface invalid.
    m_valid = TRUE;
}

CDIBSMemDC::~CDIBSMemDC()
{
    if (!m_valid) {
        // The attached handle belongs to the target and must be let go before the base class is
        // destroyed.
        DetachTemporary();
        return;
    }
    // Source and destination of the copy share the area's coordinates because of the shifted
    // window origin. The old bitmap is selected again before the deletion, since GDI does not
    // delete a bitmap that is still selected.
    if (m_target && m_target->GetDeviceCaps(BITSPIXEL) == 8)
        PutBackOnPaletteScreen();
    else if (m_target && m_copyBack && m_pixels)
        m_target->BitBlt(m_area.left, m_area.top, m_area.Width(), m_area.Height(), this, m_area.left, m_area.top,
                         SRCCOPY);
    ::SelectObject(GetSafeHdc(), m_oldBitmap);
    ::DeleteObject(m_dib);
}

// A 256-colour screen gets the picture dithered to the palette, whatever
// the copy-back flag says.
void CDIBSMemDC::PutBackOnPaletteScreen()
{
    CISImageEx image;
    if (image.Allocate(m_area.Width(), m_area.Height(), 24) != ISR_OK ||
        !CopyToRGB(image.GetPixelBuffer(), m_area.Width(), m_area.Height(), m_area.TopLeft()))
        return;
    CISImageEx::PaletteEntry entries[256];
    PALETTEENTRY colours[256]{};
    if (m_palette) {
        m_palette->GetPaletteEntries(0, 256, colours);
        for (int i = 0; i < 256; ++i)
            entries[i] = CISImageEx::PaletteEntry{colours[i].peBlue, colours[i].peGreen, colours[i].peRed, 0};
    }
    // With no palette given, the null entries make the conversion build a palette from the picture
    // itself.
    if (image.ConvertTo8Bit(m_palette ? entries : nullptr, 256) == ISR_OK)
        image.Draw(m_target->GetSafeHdc(), m_area.TopLeft(), m_palette ? HPALETTE(*m_palette) : nullptr);
}

// The DIB row that shows logical row y of the area.
BYTE* CDIBSMemDC::DibRow(int logicalY) const
{
    const int row = logicalY - m_area.top;
    // In a bottom-up DIB of height 50 with area top 100, row 100 is stored as row 49 and row 149
    // as row 0.
    const int stored = m_topDown ? row : m_area.Height() - 1 - row;
    return m_pixels + static_cast<ptrdiff_t>(stored) * m_rowBytes;
}

BOOL CDIBSMemDC::BlendRGBA(const BYTE* rgba, int width, int height, POINT topLeft, BYTE opacity)
{
    if (opacity == 0)
        return TRUE;
    if (!rgba)
        return FALSE;
    // An invalid surface counts as success only if its area is empty, when there was nothing to
    // draw on.
    if (!m_valid || !m_pixels)
        return m_area.IsRectEmpty();
    if (m_logical)
        return FALSE;
    CRect clip;
    GetClipBox(&clip);
    clip.NormalizeRect();
    CRect visible(topLeft.x, topLeft.y, topLeft.x + width, topLeft.y + height);
    if (!visible.IntersectRect(&visible, &clip) || !visible.IntersectRect(&visible, &m_area))
        return TRUE;
    ::GdiFlush();
    const size_t imageRowBytes = static_cast<size_t>(width) * 4;
    const BYTE* imageEnd = rgba + imageRowBytes * static_cast<size_t>(height);
    // Each row is tested before it is touched; a FALSE from here can leave lower rows already
    // blended.
    for (int y = visible.bottom - 1; y >= visible.top; --y) {
        const BYTE* s = rgba + imageRowBytes * static_cast<size_t>(y - topLeft.y) +
                        static_cast<size_t>(visible.left - topLeft.x) * 4;
        BYTE* d = DibRow(y) + static_cast<ptrdiff_t>(visible.left - m_area.left) * 3;
        if (s < rgba || s + visible.Width() * 4 > imageEnd || d < m_pixels || d + visible.Width() * 3 > m_end)
            return FALSE;
        for (int x = 0; x < visible.Width(); ++x, s += 4, d += 3) {
            const int a = s[3];
            // Alpha 200 at opacity 128 weighs 100. Full opacity skips the scaling, which would
            // turn 200 into 199.
            const int weight = opacity == 255 ? a : a * opacity / 256;
            // Opaque pixels are copied, because Mix with weight 255 would take 0 only to 254 for a
            // source of 255. The DIB stores blue first, the image red first.
            if (opacity == 255 && a == 255) {
                d[0] = s[2];
                d[1] = s[1];
                d[2] = s[0];
                continue;
            }
            d[0] = Mix(d[0], s[2], weight);
            d[1] = Mix(d[1], s[1], weight);
            d[2] = Mix(d[2], s[0], weight);
        }
    }
    return TRUE;
}

BOOL CDIBSMemDC::CopyToRGB(BYTE* rgb, int width, int height, POINT topLeft)
{
    if (!rgb || m_logical || !m_valid || !m_pixels)
        return FALSE;
    // Buffer pixels outside the area are left as they were, and a rectangle wholly outside it
    // still returns TRUE.
    CRect visible(topLeft.x, topLeft.y, topLeft.x + width, topLeft.y + height);
    if (!visible.IntersectRect(&visible, &m_area))
        return TRUE;
    ::GdiFlush();
    const size_t rowBytes = static_cast<size_t>(width) * 3;
    const BYTE* rgbEnd = rgb + rowBytes * static_cast<size_t>(height);
    for (int y = visible.bottom - 1; y >= visible.top; --y) {
        BYTE* out =
            rgb + rowBytes * static_cast<size_t>(y - topLeft.y) + static_cast<size_t>(visible.left - topLeft.x) * 3;
        const BYTE* in = DibRow(y) + static_cast<ptrdiff_t>(visible.left - m_area.left) * 3;
        if (out < rgb || out + visible.Width() * 3 > rgbEnd || in < m_pixels || in + visible.Width() * 3 > m_end)
            return FALSE;
        for (int x = 0; x < visible.Width(); ++x, in += 3, out += 3) {
            out[0] = in[2];
            out[1] = in[1];
            out[2] = in[0];
        }
    }
    return TRUE;
}
