/*
 * Bridges the kit's images and Windows GDI in both directions. Drawing and bitmap creation turn an
 * image's packed red-green-blue rows into the 4-byte-aligned blue-green-red rows of a top-down
 * DIB. Metafile rendering and capture run the other way: GDI draws into a DibSurface, whose pixels
 * are then copied out into a 24-bit image. Images of 32 bits take a third path, which reads the
 * target's present pixels, blends over them and writes the result back. Code that touches a
 * surface's memory directly must flush GDI first.
 */
#include "platform/imgkit/KitGdi.h"

#include "platform/imgkit/KitSource.h"
#include "platform/imgkit/ByteReader.h"

#include <cstring>
#include <vector>

namespace imgkit {

namespace {

constexpr uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr size_t kPlaceableHeaderSize = 22;
// Metafile frames and extents are measured in hundredths of a millimetre, and an inch is 25.4 mm.
constexpr int kHimetricPerInch = 2540;

// A BITMAPINFO with room for 256 colours.
struct DibInfo
{
    BITMAPINFOHEADER header;
    RGBQUAD colours[256];
};

// Builds the header for an uncompressed DIB. GDI reads a negative biHeight as top-down, which lets
// row 0 of the buffer be the top row, as in the kit's images. The colour table starts zeroed;
// callers with paletted pixels fill it themselves.
DibInfo MakeInfo(int width, int height, int bits, bool topDown)
{
    DibInfo info{};
    info.header.biSize = sizeof(BITMAPINFOHEADER);
    info.header.biWidth = width;
    info.header.biHeight = topDown ? -height : height;
    info.header.biPlanes = 1;
    info.header.biBitCount = static_cast<WORD>(bits);
    info.header.biCompression = BI_RGB;
    return info;
}

// Rounds a row up to whole 32-bit words, as GDI requires: 5 pixels of 24 bits are 120 bits, (120 +
// 31) / 32 gives 4 words, so 16 bytes for 15 bytes of colour.
size_t DibStride(int width, int bits)
{
    return (static_cast<size_t>(width) * static_cast<size_t>(bits) + 31) / 32 * 4;
}

// The image's rows as a top-down DIB wants them: aligned to 4 bytes, colour
// as blue, green, red.
std::vector<uint8_t> DibRows(const KitBitmap& image)
{
    const size_t stride = DibStride(image.Width(), image.Bits());
    std::vector<uint8_t> rows(stride * static_cast<size_t>(image.Height()));
    for (int y = 0; y < image.Height(); ++y) {
        const uint8_t* in = image.Row(y);
        uint8_t* out = rows.data() + stride * static_cast<size_t>(y);
        // Rows of 1 and 8 bits hold palette indices, which need no reordering. RowBytes can be
        // shorter than the stride; the padding stays zero from the vector's construction.
        if (image.Bits() != 24) {
            std::memcpy(out, in, image.RowBytes());
            continue;
        }
        for (int x = 0; x < image.Width(); ++x, in += 3, out += 3) {
            out[0] = in[2];
            out[1] = in[1];
            out[2] = in[0];
        }
    }
    return rows;
}

// A memory context holding a top-down 24-bit DIB section.
class DibSurface
{
public:
    // Each step runs only if the one before it succeeded, so a failure leaves the later handles
    // null. Callers must test Ok() before using the surface.
    DibSurface(HDC reference, int width, int height) : m_width(width), m_height(height)
    {
        DibInfo info = MakeInfo(width, height, 24, true);
        m_dc = CreateCompatibleDC(reference);
        if (m_dc)
            m_bitmap =
                CreateDIBSection(m_dc, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &m_bits, nullptr, 0);
        if (m_bitmap)
            m_old = SelectObject(m_dc, m_bitmap);
    }
    ~DibSurface()
    {
        // The order matters: GDI does not delete a bitmap while it is selected into a device
        // context, so the old one goes back in first.
        if (m_old)
            SelectObject(m_dc, m_old);
        if (m_bitmap)
            DeleteObject(m_bitmap);
        if (m_dc)
            DeleteDC(m_dc);
    }
    DibSurface(const DibSurface&) = delete;
    DibSurface& operator=(const DibSurface&) = delete;

    bool Ok() const { return m_bits != nullptr && m_old != nullptr; }
    HDC Dc() const { return m_dc; }
    uint8_t* Row(int y) const
    {
        // The stride must be the one GDI uses for the section, hence DibStride and not width * 3.
        return static_cast<uint8_t*>(m_bits) + DibStride(m_width, 24) * static_cast<size_t>(y);
    }

    // The surface's pixels as red, green, blue into image.
    int CopyTo(KitBitmap& image) const
    {
        // GDI may batch drawing calls, so pending ones must finish before the section's memory is
        // read directly.
        GdiFlush();
        if (int rc = image.Allocate(m_width, m_height, 24))
            return rc;
        for (int y = 0; y < m_height; ++y) {
            const uint8_t* in = Row(y);
            uint8_t* out = image.Row(y);
            for (int x = 0; x < m_width; ++x, in += 3, out += 3) {
                out[0] = in[2];
                out[1] = in[1];
                out[2] = in[0];
            }
        }
        return kOk;
    }

private:
    int m_width;
    int m_height;
    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_old = nullptr;
    void* m_bits = nullptr;
};

// Composites in memory, since BitBlt itself ignores alpha: the background under the image is
// copied into a surface, each pixel is mixed there, and the surface is copied back to the same
// place.
int DrawRgba(HDC dc, const KitBitmap& image, int x, int y)
{
    DibSurface surface(dc, image.Width(), image.Height());
    if (!surface.Ok() || !BitBlt(surface.Dc(), 0, 0, image.Width(), image.Height(), dc, x, y, SRCCOPY))
        return kErrGdi;
    GdiFlush();
    for (int row = 0; row < image.Height(); ++row) {
        const uint8_t* in = image.Row(row);
        uint8_t* out = surface.Row(row);
        for (int col = 0; col < image.Width(); ++col, in += 4, out += 3)
            for (int c = 0; c < 3; ++c)
                out[c] = static_cast<uint8_t>((in[2 - c] * in[3] + out[c] * (255 - in[3]) + 127) / 255);
    }
    return BitBlt(dc, x, y, image.Width(), image.Height(), surface.Dc(), 0, 0, SRCCOPY) ? kOk : kErrGdi;
}

// Tells the three kinds apart by their first bytes: an enhanced metafile, a placeable one, and
// otherwise a plain Windows metafile. The older two are converted, so the result is an enhanced
// metafile handle in each case, or null. The caller deletes it.
HENHMETAFILE OpenMetafile(ByteSpan bytes)
{
    ByteReader in(bytes);
    if (in.U32LE() == 1 && bytes.size >= 44 && std::memcmp(bytes.data + 40, " EMF", 4) == 0)
        return SetEnhMetaFileBits(static_cast<UINT>(bytes.size), bytes.data);
    // The enhanced metafile test has consumed four bytes, so the key is read from the start again.
    in.Seek(0);
    if (in.U32LE() != kPlaceableKey)
        return SetWinMetaFileBits(static_cast<UINT>(bytes.size), bytes.data, nullptr, nullptr);
    // A placeable header gives the picture's extent in units per inch.
    in.U16LE();
    // Coordinates are signed 16-bit, so a picture may start left of or above its origin. The reads
    // depend on file order, which separate declarators keep.
    const int left = static_cast<int16_t>(in.U16LE()), top = static_cast<int16_t>(in.U16LE());
    const int right = static_cast<int16_t>(in.U16LE()), bottom = static_cast<int16_t>(in.U16LE());
    const int unitsPerInch = in.U16LE();
    if (!in.Ok() || unitsPerInch == 0 || bytes.size <= kPlaceableHeaderSize)
        return nullptr;
    // Converts units to hundredths of a millimetre: 720 units at 1440 per inch become 720 * 2540 /
    // 1440 = 1270, half an inch.
    METAFILEPICT picture{MM_ANISOTROPIC, (right - left) * kHimetricPerInch / unitsPerInch,
                         (bottom - top) * kHimetricPerInch / unitsPerInch, nullptr};
    return SetWinMetaFileBits(static_cast<UINT>(bytes.size - kPlaceableHeaderSize), bytes.data + kPlaceableHeaderSize,
                              nullptr, &picture);
}

}  // namespace

int DrawBitmap(HDC dc, const KitBitmap& image, int x, int y, HPALETTE palette)
{
    if (!dc || image.Empty())
        return kErrParam;
    if (image.Bits() == 32)
        return DrawRgba(dc, image, x, y);
    DibInfo info = MakeInfo(image.Width(), image.Height(), image.Bits(), true);
    if (image.Bits() <= 8) {
        for (int i = 0; i < 256; ++i)
            info.colours[i] = RGBQUAD{image.palette[i].b, image.palette[i].g, image.palette[i].r, 0};
        // Gives 2 or 256 entries, matching the depth.
        info.header.biClrUsed = 1u << image.Bits();
    }
    const std::vector<uint8_t> rows = DibRows(image);
    HPALETTE old = palette ? SelectPalette(dc, palette, FALSE) : nullptr;
    if (palette)
        RealizePalette(dc);
    const int lines = SetDIBitsToDevice(dc, x, y, static_cast<DWORD>(image.Width()), static_cast<DWORD>(image.Height()),
                                        0, 0, 0, static_cast<UINT>(image.Height()), rows.data(),
                                        reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS);
    // Puts the caller's palette back, whether or not the drawing succeeded.
    if (old)
        SelectPalette(dc, old, FALSE);
    return lines > 0 ? kOk : kErrGdi;
}

int ReadMetafile(const char* path, KitBitmap& image)
{
    image.Free();
    KitSource source;
    if (int rc = source.OpenFile(path))
        return rc;
    HENHMETAFILE metafile = OpenMetafile(source.Bytes());
    if (!metafile)
        return kErrFormat;
    ENHMETAHEADER header{};
    GetEnhMetaFileHeader(metafile, sizeof header, &header);
    HDC screen = GetDC(nullptr);
    const LONG dpiX = GetDeviceCaps(screen, LOGPIXELSX), dpiY = GetDeviceCaps(screen, LOGPIXELSY);
    // Frame size to pixels at the screen's resolution: 5080 hundredths of a millimetre at 96 dpi
    // are 5080 * 96 / 2540 = 192 pixels.
    const int64_t width = static_cast<int64_t>(header.rclFrame.right - header.rclFrame.left) * dpiX / kHimetricPerInch;
    const int64_t height = static_cast<int64_t>(header.rclFrame.bottom - header.rclFrame.top) * dpiY / kHimetricPerInch;
    // The limits are applied before the surface is created, counting 4 bytes per pixel although
    // the surface uses 3.
    int rc = width <= 0 || height <= 0
                 ? kErrFormat
                 : CheckDimensions(static_cast<uint64_t>(width), static_cast<uint64_t>(height), 32);
    if (rc == kOk) {
        DibSurface surface(screen, static_cast<int>(width), static_cast<int>(height));
        RECT area{0, 0, static_cast<LONG>(width), static_cast<LONG>(height)};
        // A metafile paints just what its records describe, so the white fill must come before it
        // is played.
        rc = surface.Ok() && FillRect(surface.Dc(), &area, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH))) &&
                     PlayEnhMetaFile(surface.Dc(), metafile, &area)
                 ? surface.CopyTo(image)
                 : kErrGdi;
    }
    ReleaseDC(nullptr, screen);
    DeleteEnhMetaFile(metafile);
    return rc;
}

int DCToRGB(HDC dc, int x, int y, int width, int height, KitBitmap& image)
{
    image.Free();
    if (!dc || width <= 0 || height <= 0)
        return kErrParam;
    if (int rc = CheckDimensions(static_cast<uint64_t>(width), static_cast<uint64_t>(height), 32))
        return rc;
    DibSurface surface(dc, width, height);
    if (!surface.Ok() || !BitBlt(surface.Dc(), 0, 0, width, height, dc, x, y, SRCCOPY))
        return kErrGdi;
    return surface.CopyTo(image);
}

// CBM_INIT makes GDI fill the new bitmap from rows during the call, so the temporary rows can go
// when the function returns.
HBITMAP MakeDDB(HDC dc, const KitBitmap& image)
{
    if (!dc || image.Empty() || image.Bits() != 24)
        return nullptr;
    DibInfo info = MakeInfo(image.Width(), image.Height(), 24, true);
    const std::vector<uint8_t> rows = DibRows(image);
    return CreateDIBitmap(dc, &info.header, CBM_INIT, rows.data(), reinterpret_cast<BITMAPINFO*>(&info),
                          DIB_RGB_COLORS);
}

}  // namespace imgkit
