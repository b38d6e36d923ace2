// A decoded image as the kit hands it out: packed top-down rows at 1, 8, 24
// (red, green, blue) or 32 (red, green, blue, alpha) bits per pixel, the
// palette of the low depths, and what the file said about its resolution and
// transparency. The pixel buffer comes from AllocBuffer and is released with
// FreeBuffer, also after Release hands it to another owner.
#pragma once

#include "platform/imgkit/KitTypes.h"

namespace imgkit {

uint8_t* AllocBuffer(uint64_t size);
void FreeBuffer(uint8_t* buffer);

// Resolution as the file stores it. unit is the format's own code: JPEG
// density unit (0 none, 1 inch, 2 cm), the BMP and PNG flag (1 per metre),
// TIFF resolution unit (1 none, 2 inch, 3 cm); -1 when the file has none.
struct FileResolution
{
    double x = 0;
    double y = 0;
    int unit = -1;
};

// What a PNG's header and tRNS chunk say; -1 where they say nothing.
struct PngTransparency
{
    int colorType = -1;
    int index = -1;                       // lowest fully transparent palette entry
    int red = -1, green = -1, blue = -1;  // transparent colour of grey/RGB images
    int bitDepth = -1;
};

class KitBitmap
{
public:
    KitBitmap() = default;
    KitBitmap(const KitBitmap&) = delete;
    KitBitmap& operator=(const KitBitmap&) = delete;
    KitBitmap(KitBitmap&& other) noexcept { *this = static_cast<KitBitmap&&>(other); }
    KitBitmap& operator=(KitBitmap&& other) noexcept;
    ~KitBitmap() { Free(); }
    // A bitmap over pixels that someone else owns: it never frees them.
    static KitBitmap View(uint8_t* pixels, int width, int height, int bits);

    // Frees, then allocates an uncleared buffer for the size; a kit result.
    int Allocate(int width, int height, int bits);
    void Free();
    // Hands the buffer to the caller, who frees it with FreeBuffer.
    uint8_t* Release();
    // Takes other's pixels, size, depth and palette (other is left empty);
    // what the file said about resolution and transparency stays.
    void TakePixels(KitBitmap& other);

    bool Empty() const { return m_pixels == nullptr; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int Bits() const { return m_bits; }
    size_t RowBytes() const { return static_cast<size_t>(RowBytesFor(m_width, m_bits)); }
    uint8_t* Pixels() { return m_pixels; }
    const uint8_t* Pixels() const { return m_pixels; }
    uint8_t* Row(int y) { return m_pixels + RowBytes() * static_cast<size_t>(y); }
    const uint8_t* Row(int y) const { return m_pixels + RowBytes() * static_cast<size_t>(y); }

    PaletteEntry palette[256];
    int paletteCount = 0;
    FileResolution resolution;
    PngTransparency png;
    int gifTransparentIndex = -1;

private:
    int m_width = 0;
    int m_height = 0;
    int m_bits = 0;
    uint8_t* m_pixels = nullptr;
    bool m_owned = true;
};

// A grey ramp of count entries from black to white, fourth bytes 0.
void SetGreyPalette(KitBitmap& image, int count);

}  // namespace imgkit
