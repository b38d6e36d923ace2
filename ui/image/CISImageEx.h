// The engine's one image type: a pixel buffer of 1, 8, 24 or 32 bits per
// pixel with its palette, resolution and the file type and path it came
// from. Rows run top to bottom without padding; 24 bits are red, green,
// blue and 32 bits red, green, blue, alpha. Every operation returns a result
// code (ImageResult), 0 on success; any code not listed there is the imaging
// kit's own, passed through.
#pragma once

#include "platform/afx/Afx.h"
#include "platform/imgkit/KitBitmap.h"
#include "platform/imgkit/KitSource.h"
#include "ui/image/ImageFileType.h"

#ifdef _WIN32
class CDIBSMemDC;
#endif

enum ImageResult {
    ISR_OK = 0,
    ISR_NO_MEMORY = 1,
    ISR_EMPTY_PATH = 2,
    ISR_NO_IMAGE = 5,  // no pixels, unknown type, or a depth the operation does not take
    ISR_BLEND_FAILED = 1001,
};

enum ResolutionUnit { RESUNIT_NONE_OR_UNKNOWN = 1, RESUNIT_PER_INCH = 2, RESUNIT_PER_CM = 3 };

class CISImageEx
{
public:
    typedef imgkit::PaletteEntry PaletteEntry;

    // Construction
    CISImageEx();
    virtual ~CISImageEx();
    CISImageEx(const CISImageEx&) = delete;
    CISImageEx& operator=(const CISImageEx&) = delete;

    // Releases the pixels; clears width, height, bits and palette count.
    virtual void Free();

    // Attributes
    BYTE* GetPixelBuffer() const { return m_pixels; }
    int GetRowBytes() const;
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    int GetBits() const { return m_bits; }
    int GetPaletteCount() const { return m_paletteCount; }
    const PaletteEntry* GetPalette() const { return m_palette; }
    PaletteEntry* GetPalette() { return m_palette; }
    int GetSourceType() const { return m_sourceType; }
    const CString& GetSourcePath() const { return m_sourcePath; }
    int GetTiffPage() const { return m_tiffPage; }
    double GetResolutionX() const { return m_resolutionX; }
    double GetResolutionY() const { return m_resolutionY; }
    int GetResolutionUnit() const { return m_resolutionUnit; }
    int GetGifTransparentIndex() const { return m_gifTransparentIndex; }
    const imgkit::PngTransparency& GetPngTransparency() const { return m_png; }
    bool IsEmpty() const { return m_pixels == nullptr; }

    // Frees, then allocates an uncleared buffer of the image's own.
    int Allocate(int width, int height, int bits);

    // Loading
    int LoadFromFile(LPCTSTR path, BOOL keepAlpha, int typeHint, int tiffPage);
    int LoadFromMemory(const void* data, UINT size, BOOL keepAlpha, int typeHint, int tiffPage);
    // IFT_UNKNOWN when the file cannot be opened.
    static int DetectFileTypeOfFile(LPCTSTR path, int& width, int& height);
    // By content; when the content says nothing, by the name's extension,
    // or JPEG without a name.
    static int DetectFileType(const imgkit::KitSource& source, LPCTSTR name, int& width, int& height);

    // Moving and copying
    int TakeOver(CISImageEx& other);
    void CopyAttributes(const CISImageEx& other);
    void CopyFormat(const CISImageEx& other);
    int CopyFrom(const CISImageEx& other);

    // Depth conversion: the ...Into forms leave this image unchanged.
    int ConvertTo8BitInto(CISImageEx& target, const PaletteEntry* palette, int paletteSize) const;
    int ConvertTo24BitInto(CISImageEx& target) const;
    int ConvertTo32BitInto(CISImageEx& target) const;
    int ConvertTo8Bit(const PaletteEntry* palette, int paletteSize);
    int ConvertTo24Bit();
    int ConvertTo32Bit();
    // 32 bits with the GIF transparent index made transparent.
    int ConvertTo32BitKeyed();

    // Geometry. Methods are the kit's resampling modes (0 as every caller).
    int ResizeInto(const CISImageEx& source, int width, int height, int method, BOOL oneBitToGrey);
    int Resize(int width, int height, int method, BOOL oneBitToGrey);
    // Edges may come in either order; the rectangle is clipped to the image.
    int Crop(int left, int top, int right, int bottom);

#ifdef _WIN32
    int Allocate(SIZE size, int bits)
    {
        return Allocate(size.cx, size.cy, bits);
    }
    int Resize(SIZE size, int method, BOOL oneBitToGrey)
    {
        return Resize(size.cx, size.cy, method, oneBitToGrey);
    }
    int Crop(const RECT& rect)
    {
        return Crop(rect.left, rect.top, rect.right, rect.bottom);
    }

    // Drawing, unscaled, with the top-left corner at the point.
    int Draw(HDC dc, POINT topLeft, HPALETTE palette) const;
    // Blends a 32-bit image with its alpha into the surface.
    int DrawAlpha(CDIBSMemDC& surface, POINT topLeft, BYTE opacity) const;
#endif

private:
    int ReadFromSource(const imgkit::KitSource& source, int type, BOOL keepAlpha, int tiffPage);
    int ReadByType(const imgkit::KitSource& source, int type, int tiffPage);
    void ReadResolution(const imgkit::FileResolution& file, int type);
    void AdoptKitBitmap(imgkit::KitBitmap& bitmap, int type);
    int SquarePixels();
    int ResizePixels(const CISImageEx& source, int method);

    double m_resolutionX = 0;
    double m_resolutionY = 0;
    int m_resolutionUnit = 0;
    int m_width = 0;
    int m_height = 0;
    int m_bits = 0;
    int m_paletteCount = 0;
    PaletteEntry m_palette[256];
    int m_sourceType = IFT_UNKNOWN;
    CString m_sourcePath;
    int m_tiffPage = 0;
    // From the kit's AllocBuffer, whoever allocated it.
    BYTE* m_pixels = nullptr;
    int m_gifTransparentIndex = -1;
    imgkit::PngTransparency m_png;
};

// Loads the file (alpha kept, type from content) and gives its size; on
// failure width and height are left as they are.
void GetImageFileSize(LPCTSTR path, int& width, int& height);
