/*
 * Loads, converts, resizes, crops and draws one picture whose pixel buffer the object owns. A load
 * first settles a type code, from the caller's hint or from the bytes and the name, and that code
 * picks both the reader and the depth of the result. The in-place conversions, Resize and Crop
 * build their result in a temporary image and move it in with TakeOver, so an error while building
 * leaves the old picture as it was. Kit functions see an image through ViewOf, which borrows the
 * buffer; the image must therefore outlive its view and not be reallocated meanwhile.
 */
#include "ui/image/CISImageEx.h"

#include "platform/imgkit/BmpReader.h"
#include "platform/imgkit/FormatGuess.h"
#include "platform/imgkit/GifReader.h"
#include "platform/imgkit/JpegReader.h"
#include "platform/imgkit/PcdReader.h"
#include "platform/imgkit/PcxReader.h"
#include "platform/imgkit/PixelConvert.h"
#include "platform/imgkit/PngReader.h"
#include "platform/imgkit/PsdReader.h"
#include "platform/imgkit/Quantizer.h"
#include "platform/imgkit/Resampler.h"
#include "platform/imgkit/TgaReader.h"
#include "platform/imgkit/TiffReader.h"
#include "platform/imgkit/WbmpReader.h"

#ifdef _WIN32
#include "platform/imgkit/KitGdi.h"
#include "ui/image/CDIBSMemDC.h"
#endif

#include <cmath>
#include <cstring>
#include <utility>

using imgkit::KitBitmap;
using imgkit::KitSource;

namespace {

// Where a file says nothing about its resolution.
constexpr double kDefaultResolution = 300;
// TIFF pixels whose height and width differ by more than this share are
// made square on load (fax pages).
constexpr double kMaxPixelAspectDeviation = 0.25;

// The image's pixels and palette as a kit bitmap that never frees them.
KitBitmap ViewOf(const CISImageEx& image)
{
    KitBitmap view = KitBitmap::View(image.GetPixelBuffer(), image.GetWidth(), image.GetHeight(), image.GetBits());
    // The palette is copied, unlike the pixels: a change to view.palette does not reach the image
    // unless it is copied back.
    std::memcpy(view.palette, image.GetPalette(), sizeof view.palette);
    view.paletteCount = image.GetPaletteCount();
    return view;
}

bool IsSupportedDepth(int bits)
{
    return bits == 1 || bits == 8 || bits == 24 || bits == 32;
}

bool IsMetafile(int type)
{
    return type == IFT_WMF || type == IFT_EMF;
}

int TypeOfGuess(imgkit::KitFormat format)
{
    using imgkit::KitFormat;
    switch (format) {
    case KitFormat::Bmp: return IFT_BMP;
    case KitFormat::Gif: return IFT_GIF;
    case KitFormat::Jpeg: return IFT_JPEG;
    case KitFormat::Png: return IFT_PNG;
    case KitFormat::Pcx: return IFT_PCX;
    case KitFormat::Tiff: return IFT_TIFF;
    case KitFormat::Wmf: return IFT_WMF;
    case KitFormat::Emf: return IFT_EMF;
    case KitFormat::Psd: return IFT_PSD;
    case KitFormat::Wbmp: return IFT_WBMP;
    case KitFormat::Tga: return IFT_TGA;
    case KitFormat::Pcd: return IFT_PCD;
    case KitFormat::Unknown: break;
    }
    return IFT_UNKNOWN;
}

// The lower-depth code of a format from what its header announces.
int RefineType(int type, const imgkit::ImageInfo& info)
{
    const bool low = info.bits <= 8;
    switch (type) {
    case IFT_JPEG: return low ? IFT_JPEG_8 : type;
    // Depths between 1 and 8 go up to the 8-bit code, so a 4-bit BMP is read as IFT_BMP_8.
    case IFT_BMP: return !low ? type : info.bits == 1 ? IFT_BMP_1 : IFT_BMP_8;
    case IFT_PCX: return low ? IFT_PCX_8 : type;
    case IFT_PNG:
        // Colour types 6 (RGBA) and 4 (grey and alpha) carry alpha.
        if (info.kind == 6 || info.kind == 4)
            return IFT_PNG_ALPHA;
        // Alpha has been ruled out by now. Of the remaining low-depth pictures only palette (3)
        // and grey (0) ones keep a low-depth code; others stay IFT_PNG and are read at 24 bits.
        if (info.bits == 1)
            return IFT_PNG_1;
        return low && (info.kind == 3 || info.kind == 0) ? IFT_PNG_8 : type;
    case IFT_TIFF:
        if (info.bits == 32)
            return IFT_TIFF_32;
        return !low ? type : info.bits == 1 ? IFT_TIFF_1 : IFT_TIFF_8;
    case IFT_TGA: return low ? IFT_TGA_8 : type;
    case IFT_PSD: return info.kind == 0 || info.kind == 1 || info.kind == 2 || info.kind == 8 ? IFT_PSD_8 : type;
    default: return type;
    }
}

int QueryByType(imgkit::ByteSpan bytes, int type, imgkit::ImageInfo& info)
{
    switch (type) {
    case IFT_JPEG: return imgkit::QueryJpeg(bytes, info);
    case IFT_BMP: return imgkit::QueryBmp(bytes, info);
    case IFT_PCX: return imgkit::QueryPcx(bytes, info);
    case IFT_PNG: return imgkit::QueryPng(bytes, info);
    case IFT_TIFF: return imgkit::QueryTiff(bytes, info);
    case IFT_TGA: return imgkit::QueryTga(bytes, info);
    case IFT_PSD: return imgkit::QueryPsd(bytes, info);
    case IFT_WBMP: return imgkit::QueryWbmp(bytes, info);
    case IFT_GIF: return imgkit::QueryGif(bytes, info);
    case IFT_PCD: return imgkit::QueryPcd(bytes, info);
    // Metafiles end here too, so DetectFileType leaves their code unrefined and reports their size
    // as 0 x 0.
    default: return imgkit::kErrUnsupported;
    }
}

}  // namespace

CISImageEx::CISImageEx() = default;

CISImageEx::~CISImageEx()
{
    CISImageEx::Free();
}

// Frees the pixels and zeroes size, depth and palette count, nothing else. Palette entries,
// resolution, path, source type and transparency data stay from the previous picture until
// something overwrites them.
void CISImageEx::Free()
{
    imgkit::FreeBuffer(m_pixels);
    m_pixels = nullptr;
    m_width = m_height = m_bits = m_paletteCount = 0;
}

int CISImageEx::GetRowBytes() const
{
    return static_cast<int>(imgkit::RowBytesFor(static_cast<uint64_t>(m_width), m_bits));
}

// Drops the old picture before checking the request, so a failure leaves the image empty. The
// palette entries are not set here; whoever allocates a 1- or 8-bit image has to fill them.
int CISImageEx::Allocate(int width, int height, int bits)
{
    Free();
    if (!IsSupportedDepth(bits))
        return ISR_NO_IMAGE;
    if (width < 0 || height < 0)
        return imgkit::kErrParam;
    // Comes before the byte count is multiplied out, so that the product is formed only for
    // accepted sizes.
    if (int rc = imgkit::CheckDimensions(static_cast<uint64_t>(width), static_cast<uint64_t>(height), bits))
        return rc;
    m_pixels =
        imgkit::AllocBuffer(imgkit::RowBytesFor(static_cast<uint64_t>(width), bits) * static_cast<uint64_t>(height));
    if (!m_pixels)
        return ISR_NO_MEMORY;
    m_width = width;
    m_height = height;
    m_bits = bits;
    // One bit gives 2 entries, eight bits 256, and 24 or 32 bits none.
    m_paletteCount = bits <= 8 ? 1 << bits : 0;
    return ISR_OK;
}

// Loading ---------------------------------------------------------------

int CISImageEx::LoadFromFile(LPCTSTR path, BOOL keepAlpha, int typeHint, int tiffPage)
{
    Free();
    if (!path || !*path)
        return ISR_EMPTY_PATH;
    KitSource source;
    const int opened = source.OpenFile(path);
    int type = typeHint;
    if (type == IFT_UNKNOWN) {
        int width = 0, height = 0;
        // Without a hint, a file that cannot be opened and one of unknown type both end as
        // ISR_NO_IMAGE; with a hint the open error itself is returned further down.
        type = opened == imgkit::kOk ? DetectFileType(source, path, width, height) : IFT_UNKNOWN;
        if (type == IFT_UNKNOWN)
            return ISR_NO_IMAGE;
    }
    // The plain code has the same PNG read at 24 bits, without an alpha channel.
    if (!keepAlpha && type == IFT_PNG_ALPHA)
        type = IFT_PNG;
    if (IsMetafile(type)) {
#ifdef _WIN32
        KitBitmap bitmap;
        // The kit renders metafiles from the path, not from the opened source, so this branch
        // comes before the open result is checked.
        const int rc = imgkit::ReadMetafile(path, bitmap);
        if (rc == imgkit::kOk) {
            AdoptKitBitmap(bitmap, type);
            m_sourcePath = path;
            m_tiffPage = 0;
        }
        return rc;
#else
        return imgkit::kErrUnsupported;  // metafiles are rendered by GDI
#endif
    }
    if (opened != imgkit::kOk)
        return opened;
    const int rc = ReadByType(source, type, tiffPage);
    // Recorded whatever the outcome; the return value tells whether a picture was read.
    m_sourcePath = path;
    return rc;
}

int CISImageEx::LoadFromMemory(const void* data, UINT size, BOOL keepAlpha, int typeHint, int tiffPage)
{
    Free();
    KitSource source;
    if (int rc = source.OpenMemory(data, size))
        return rc;
    int type = typeHint;
    if (type == IFT_UNKNOWN) {
        int width = 0, height = 0;
        // There is no name to fall back on, so bytes without a known signature are tried as JPEG.
        type = DetectFileType(source, nullptr, width, height);
        if (type == IFT_UNKNOWN)
            return ISR_NO_IMAGE;
    }
    if (!keepAlpha && type == IFT_PNG_ALPHA)
        type = IFT_PNG;
    // Metafiles are rendered from files only: from memory nothing is read.
    const int rc = IsMetafile(type) ? ISR_OK : ReadByType(source, type, tiffPage);
    // After a metafile the result is ISR_OK while the image stays empty, so success here does not
    // imply pixels.
    m_sourcePath = "memory";
    return rc;
}

int CISImageEx::DetectFileTypeOfFile(LPCTSTR path, int& width, int& height)
{
    KitSource source;
    // On this return width and height keep the caller's values; once the file is open, they are
    // set in every case, to 0 if the header cannot be read.
    if (source.OpenFile(path) != imgkit::kOk)
        return IFT_UNKNOWN;
    return DetectFileType(source, path, width, height);
}

int CISImageEx::DetectFileType(const KitSource& source, LPCTSTR name, int& width, int& height)
{
    int type = TypeOfGuess(imgkit::GuessFormat(source.Bytes()));
    // The content outranks the name: JPEG data in a file called picture.png is still read as JPEG.
    // The extension counts only when the bytes are not recognised.
    if (type == IFT_UNKNOWN)
        type = name ? ImageTypeFromExtension(name) : IFT_JPEG;
    imgkit::ImageInfo info;
    const bool known = QueryByType(source.Bytes(), type, info) == imgkit::kOk;
    if (known)
        type = RefineType(type, info);
    width = known ? info.width : 0;
    height = known ? info.height : 0;
    return type;
}

// The number passed to a reader is the depth wanted, so the type code alone decides the format of
// the pixels. On a reader's error this image is not touched; the loading methods have emptied it
// beforehand.
int CISImageEx::ReadByType(const KitSource& source, int type, int tiffPage)
{
    const imgkit::ByteSpan bytes = source.Bytes();
    KitBitmap bitmap;
    int rc;
    switch (type) {
    case IFT_JPEG: rc = imgkit::ReadJpeg(bytes, 24, bitmap); break;
    case IFT_JPEG_8: rc = imgkit::ReadJpeg(bytes, 8, bitmap); break;
    case IFT_BMP: rc = imgkit::ReadBmp(bytes, 24, bitmap); break;
    case IFT_BMP_8: rc = imgkit::ReadBmp(bytes, 8, bitmap); break;
    case IFT_BMP_1: rc = imgkit::ReadBmp(bytes, 1, bitmap); break;
    case IFT_PCX: rc = imgkit::ReadPcx(bytes, 24, bitmap); break;
    case IFT_PCX_8: rc = imgkit::ReadPcx(bytes, 8, bitmap); break;
    case IFT_PNG: rc = imgkit::ReadPng(bytes, 24, bitmap); break;
    case IFT_PNG_8: rc = imgkit::ReadPng(bytes, 8, bitmap); break;
    case IFT_PNG_1: rc = imgkit::ReadPng(bytes, 1, bitmap); break;
    case IFT_PNG_ALPHA: rc = imgkit::ReadPng(bytes, 32, bitmap); break;
    case IFT_TIFF: rc = imgkit::ReadTiff(bytes, tiffPage, 24, bitmap); break;
    case IFT_TIFF_8: rc = imgkit::ReadTiff(bytes, tiffPage, 8, bitmap); break;
    case IFT_TIFF_1: rc = imgkit::ReadTiff(bytes, tiffPage, 1, bitmap); break;
    case IFT_TIFF_32: rc = imgkit::ReadTiff(bytes, tiffPage, 32, bitmap); break;
    case IFT_TGA: rc = imgkit::ReadTga(bytes, 24, bitmap); break;
    case IFT_TGA_8: rc = imgkit::ReadTga(bytes, 8, bitmap); break;
    case IFT_PSD: rc = imgkit::ReadPsd(bytes, 24, bitmap); break;
    case IFT_PSD_8: rc = imgkit::ReadPsd(bytes, 8, bitmap); break;
    case IFT_WBMP: rc = imgkit::ReadWbmp(bytes, 8, bitmap); break;
    case IFT_PCD: rc = imgkit::ReadPcd(bytes, 24, bitmap); break;
    case IFT_GIF: rc = imgkit::ReadGif(bytes, 8, bitmap); break;
    default: return ISR_NO_IMAGE;
    }
    if (rc != imgkit::kOk) {
        imgkit::SetLastError(rc);
        return rc;
    }
    // A low-depth PNG can name one palette entry as its transparent colour. Its alpha becomes 0,
    // which a later conversion to 32 bits can carry into the pixels, and in a grey PNG (colour
    // type 0) the entry also turns black.
    if (type == IFT_PNG_8 && bitmap.png.index >= 0 && bitmap.png.index < 256) {
        imgkit::PaletteEntry& key = bitmap.palette[bitmap.png.index];
        key.a = 0;
        if (bitmap.png.colorType == 0)
            key.r = key.g = key.b = 0;
    }
    ReadResolution(bitmap.resolution, type);
    AdoptKitBitmap(bitmap, type);
    const bool tiff = type == IFT_TIFF || type == IFT_TIFF_8 || type == IFT_TIFF_1 || type == IFT_TIFF_32;
    m_tiffPage = tiff ? tiffPage : 0;
    // Only 24- and 8-bit TIFFs are squared. This comes last because SquarePixels needs the
    // resolution and the adopted pixels together.
    if (type != IFT_TIFF && type != IFT_TIFF_8)
        return ISR_OK;
    const int squared = SquarePixels();
    if (squared != ISR_OK)
        Free();  // a failed load leaves no image
    return squared;
}

void CISImageEx::AdoptKitBitmap(KitBitmap& bitmap, int type)
{
    // Whatever buffer the image still holds is freed first, since the pointer is overwritten
    // below.
    Free();
    m_width = bitmap.Width();
    m_height = bitmap.Height();
    m_bits = bitmap.Bits();
    std::memcpy(m_palette, bitmap.palette, sizeof m_palette);
    m_paletteCount = bitmap.paletteCount;
    m_gifTransparentIndex = bitmap.gifTransparentIndex;
    m_png = bitmap.png;
    // Release passes ownership of the buffer to this image, so the bitmap no longer frees it.
    m_pixels = bitmap.Release();
    m_sourceType = type;
}

void CISImageEx::ReadResolution(const imgkit::FileResolution& file, int type)
{
    // These defaults stand when the file gives no resolution, and also for types without a case
    // below, such as IFT_PNG_ALPHA and IFT_TIFF_32.
    m_resolutionX = m_resolutionY = kDefaultResolution;
    m_resolutionUnit = RESUNIT_NONE_OR_UNKNOWN;
    if (file.unit < 0)
        return;
    switch (type) {
    case IFT_JPEG:
    case IFT_JPEG_8:
        m_resolutionUnit = file.unit == 1   ? RESUNIT_PER_INCH
                           : file.unit == 2 ? RESUNIT_PER_CM
                                            : RESUNIT_NONE_OR_UNKNOWN;
        break;
    case IFT_BMP:
    case IFT_BMP_8:
    case IFT_PNG:
    case IFT_PNG_8:
    case IFT_PNG_1:
        // 2835 pixels per metre become 28.35 per centimetre. With another unit the two numbers are
        // stored as they are and the unit stays unknown.
        if (file.unit == 1) {  // pixels per metre
            m_resolutionX = file.x / 100;
            m_resolutionY = file.y / 100;
            m_resolutionUnit = RESUNIT_PER_CM;
            return;
        }
        break;
    case IFT_TIFF:
    case IFT_TIFF_8:
    case IFT_TIFF_1:
        m_resolutionUnit = file.unit == 2   ? RESUNIT_PER_INCH
                           : file.unit == 3 ? RESUNIT_PER_CM
                                            : RESUNIT_NONE_OR_UNKNOWN;
        break;
    default: return;
    }
    m_resolutionX = file.x;
    m_resolutionY = file.y;
}

int CISImageEx::SquarePixels()
{
    // Equal resolutions mean square pixels already; a zero X resolution is turned away because it
    // divides next.
    if (m_resolutionX == m_resolutionY || m_resolutionX == 0)
        return ISR_OK;
    const double ratio = m_resolutionY / m_resolutionX;
    if (ratio == 0 || std::fabs(1 - ratio) <= kMaxPixelAspectDeviation)
        return ISR_OK;
    // A page of 1728 x 1100 at 204 by 98 has the ratio 0.48, which is 0.52 away from 1, so its
    // height becomes 1100 / 0.48, cut to 2289 rows. The width does not change.
    const double height = m_height / ratio;
    if (height < 1 || height > imgkit::kMaxDimension)
        return imgkit::kErrTooLarge;
    return Resize(m_width, static_cast<int>(height), 0, FALSE);
}

// Moving and copying ----------------------------------------------------------

int CISImageEx::TakeOver(CISImageEx& other)
{
    // The old picture goes first, so taking over an empty image leaves this one empty as well.
    Free();
    if (other.IsEmpty() || &other == this)
        return ISR_NO_IMAGE;
    // The buffer is moved, not copied, and the null left behind keeps other.Free() below from
    // releasing it. Path and TIFF page are not taken, so an in-place conversion keeps the ones
    // this object already has.
    m_pixels = std::exchange(other.m_pixels, nullptr);
    m_width = other.m_width;
    m_height = other.m_height;
    m_bits = other.m_bits;
    std::memcpy(m_palette, other.m_palette, sizeof m_palette);
    m_paletteCount = other.m_paletteCount;
    m_sourceType = other.m_sourceType;
    m_resolutionX = other.m_resolutionX;
    m_resolutionY = other.m_resolutionY;
    m_resolutionUnit = other.m_resolutionUnit;
    m_gifTransparentIndex = other.m_gifTransparentIndex;
    m_png = other.m_png;
    other.Free();
    return ISR_OK;
}

void CISImageEx::CopyAttributes(const CISImageEx& other)
{
    m_resolutionX = other.m_resolutionX;
    m_resolutionY = other.m_resolutionY;
    m_resolutionUnit = other.m_resolutionUnit;
    m_sourcePath = other.m_sourcePath;
    m_tiffPage = other.m_tiffPage;
    m_sourceType = other.m_sourceType;
    m_gifTransparentIndex = other.m_gifTransparentIndex;
    m_png = other.m_png;
}

void CISImageEx::CopyFormat(const CISImageEx& other)
{
    std::memcpy(m_palette, other.m_palette, sizeof m_palette);
    m_paletteCount = other.m_paletteCount;
    // Only the number changes, not the buffer: the caller must have allocated this image at the
    // depth of the other one.
    m_bits = other.m_bits;
    CopyAttributes(other);
}

int CISImageEx::CopyFrom(const CISImageEx& other)
{
    // Stops here because Allocate would free the very pixels to be copied.
    if (&other == this)
        return other.IsEmpty() ? ISR_NO_IMAGE : ISR_OK;
    if (other.IsEmpty()) {
        Free();
        return ISR_NO_IMAGE;
    }
    if (int rc = Allocate(other.m_width, other.m_height, other.m_bits))
        return rc;
    std::memcpy(m_pixels, other.m_pixels, static_cast<size_t>(GetRowBytes()) * static_cast<size_t>(m_height));
    CopyFormat(other);
    return ISR_OK;
}

// Depth conversion ---------------------------------------------------------

int CISImageEx::ConvertTo8BitInto(CISImageEx& target, const PaletteEntry* palette, int paletteSize) const
{
    if (IsEmpty() || &target == this)
        return ISR_NO_IMAGE;
    // An 8-bit image is copied with its own palette; the palette passed in is not applied to it.
    if (m_bits == 8)
        return target.CopyFrom(*this);
    if (m_bits == 32) {  // no caller reduces RGBA to a palette
        target.Free();
        return ISR_NO_IMAGE;
    }
    KitBitmap converted;
    int rc;
    // One-bit pictures are unpacked without looking for colours. Others are dithered to the given
    // palette, its size held to 2 to 256 (0 counts as 2, 300 as 256), or reduced to a palette of
    // up to 256 colours made from the picture.
    if (m_bits == 1)
        rc = imgkit::Unpack1To8(ViewOf(*this), converted);
    else if (palette)
        rc = imgkit::DitherToPalette(ViewOf(*this), palette,
                                     paletteSize < 2     ? 2
                                     : paletteSize > 256 ? 256
                                                         : paletteSize,
                                     converted);
    else
        rc = imgkit::QuantizeRGB(ViewOf(*this), 256, converted);
    if (rc != imgkit::kOk) {
        target.Free();
        return rc;
    }
    target.AdoptKitBitmap(converted, m_sourceType);
    if (m_bits == 1)
        target.m_paletteCount = 256;
    // Has to follow AdoptKitBitmap, which has just replaced the transparency data with those of
    // the converted bitmap.
    target.CopyAttributes(*this);
    return ISR_OK;
}

int CISImageEx::ConvertTo24BitInto(CISImageEx& target) const
{
    if (IsEmpty() || &target == this)
        return ISR_NO_IMAGE;
    if (m_bits == 24)
        return target.CopyFrom(*this);
    // One-bit images take two steps, to 8 bits and from there to 24, so only 8-bit palettes need
    // expanding below.
    if (m_bits == 1) {
        CISImageEx grey;
        if (int rc = ConvertTo8BitInto(grey, nullptr, 0))
            return rc;
        return grey.ConvertTo24BitInto(target);
    }
    if (int rc = target.Allocate(m_width, m_height, 24))
        return rc;
    // The view shares the target's buffer, so the blend below writes straight into the target.
    // PaletteToRGB fills a bitmap of its own, whose pixels are copied over afterwards.
    KitBitmap out = ViewOf(target);
    int rc;
    if (m_bits == 32) {  // onto white
        std::memset(target.m_pixels, 255, static_cast<size_t>(target.GetRowBytes()) * static_cast<size_t>(m_height));
        rc = imgkit::BlendRGBAOntoRGB(ViewOf(*this), out);
    } else {
        KitBitmap expanded;
        rc = imgkit::PaletteToRGB(ViewOf(*this), expanded);
        if (rc == imgkit::kOk)
            std::memcpy(target.m_pixels, expanded.Pixels(), expanded.RowBytes() * static_cast<size_t>(m_height));
    }
    if (rc != imgkit::kOk) {
        target.Free();
        return rc;
    }
    target.m_paletteCount = 0;
    target.CopyAttributes(*this);
    return ISR_OK;
}

int CISImageEx::ConvertTo32BitInto(CISImageEx& target) const
{
    if (IsEmpty() || &target == this)
        return ISR_NO_IMAGE;
    if (m_bits == 32)
        return target.CopyFrom(*this);
    if (m_bits == 1) {
        CISImageEx rgb;
        if (int rc = ConvertTo24BitInto(rgb))
            return rc;
        return rgb.ConvertTo32BitInto(target);
    }
    KitBitmap source = ViewOf(*this);
    KitBitmap converted;
    int rc;
    if (m_bits == 24) {
        rc = imgkit::RGBToRGBA(source, converted, 255);
    } else {
        // Palettes without alpha (every fourth byte 0, or each equal to its
        // colour's bytes) become opaque.
        bool allZero = true, allEqual = true;
        // A grey entry such as 10, 10, 10 with alpha 10 fits the second pattern. One entry that
        // breaks both patterns, for example a key with alpha 0 among entries with alpha 255, keeps
        // all alphas as they are. The correction goes into the view's palette, so this image's own
        // palette is unchanged.
        for (int i = 0; i < m_paletteCount; ++i) {
            const PaletteEntry& e = source.palette[i];
            allZero = allZero && e.a == 0;
            allEqual = allEqual && e.b == e.g && e.g == e.r && e.r == e.a;
        }
        if (allZero || allEqual)
            for (auto& e : source.palette)
                e.a = 255;
        rc = imgkit::PaletteToRGBA(source, converted);
    }
    if (rc != imgkit::kOk) {
        target.Free();
        return rc;
    }
    target.AdoptKitBitmap(converted, m_sourceType);
    target.m_paletteCount = 0;
    target.CopyAttributes(*this);
    return ISR_OK;
}

int CISImageEx::ConvertTo8Bit(const PaletteEntry* palette, int paletteSize)
{
    if (IsEmpty())
        return ISR_NO_IMAGE;
    if (m_bits == 8)
        return ISR_OK;
    CISImageEx converted;
    // The result is built aside, so an error here leaves the picture at its old depth.
    if (int rc = ConvertTo8BitInto(converted, palette, paletteSize))
        return rc;
    return TakeOver(converted);
}

int CISImageEx::ConvertTo24Bit()
{
    if (IsEmpty())
        return ISR_NO_IMAGE;
    if (m_bits == 24)
        return ISR_OK;
    CISImageEx converted;
    if (int rc = ConvertTo24BitInto(converted))
        return rc;
    return TakeOver(converted);
}

int CISImageEx::ConvertTo32Bit()
{
    if (IsEmpty())
        return ISR_NO_IMAGE;
    if (m_bits == 32)
        return ISR_OK;
    CISImageEx converted;
    if (int rc = ConvertTo32BitInto(converted))
        return rc;
    return TakeOver(converted);
}

int CISImageEx::ConvertTo32BitKeyed()
{
    if (m_bits == 32)
        return ISR_OK;
    // Without a usable key index the ordinary conversion applies. An empty image also goes this
    // way, since its depth is 0, and gets ISR_NO_IMAGE from there.
    if (m_bits != 8 || m_gifTransparentIndex < 0 || m_gifTransparentIndex > 255)
        return ConvertTo32Bit();
    CISImageEx keyed;
    if (int rc = keyed.Allocate(m_width, m_height, 32))
        return rc;
    for (int y = 0; y < m_height; ++y) {
        // Rows follow one another without padding: m_width bytes each for the indices, four times
        // as many for the result.
        const BYTE* in = m_pixels + static_cast<size_t>(y) * static_cast<size_t>(m_width);
        BYTE* out = keyed.m_pixels + static_cast<size_t>(y) * static_cast<size_t>(m_width) * 4;
        for (int x = 0; x < m_width; ++x, out += 4) {
            // Pixels with the key index become white with alpha 0; the rest take their palette
            // colour at alpha 255, whatever alpha the palette entry holds.
            const bool key = in[x] == m_gifTransparentIndex;
            const PaletteEntry& e = m_palette[in[x]];
            out[0] = key ? 255 : e.r;
            out[1] = key ? 255 : e.g;
            out[2] = key ? 255 : e.b;
            out[3] = key ? 0 : 255;
        }
    }
    keyed.m_paletteCount = 0;
    keyed.CopyAttributes(*this);
    return TakeOver(keyed);
}

// Geometry -------------------------------------------------------------------

int CISImageEx::ResizeInto(const CISImageEx& source, int width, int height, int method, BOOL oneBitToGrey)
{
    // Resize works through a temporary; allocating here would free the source's pixels before they
    // were read.
    if (&source == this)
        return Resize(width, height, method, oneBitToGrey);
    if (source.IsEmpty())
        return ISR_NO_IMAGE;
    // An unchanged size is a plain copy, so a 1-bit picture stays 1-bit here even when grey was
    // asked for.
    if (width == source.m_width && height == source.m_height)
        return CopyFrom(source);
    const int bits = oneBitToGrey && source.m_bits == 1 ? 8 : source.m_bits;
    if (int rc = Allocate(width, height, bits)) {
        Free();
        return rc;
    }
    if (int rc = ResizePixels(source, method)) {
        Free();
        return rc;
    }
    m_sourceType = source.m_sourceType;
    // The resolution is not scaled with the size; only its fraction is cut off, so 28.35 becomes
    // 28.
    m_resolutionX = std::trunc(source.m_resolutionX);
    m_resolutionY = std::trunc(source.m_resolutionY);
    m_resolutionUnit = source.m_resolutionUnit;
    m_gifTransparentIndex = source.m_gifTransparentIndex;
    m_png = source.m_png;
    return ISR_OK;
}

// The kit's resampling mode for the source's depth and direction: 1- and
// 8-bit images get the area and nearest-pixel modes that keep their
// palette, and enlarging never asks for a shrink-only mode.
int CISImageEx::ResizePixels(const CISImageEx& source, int method)
{
    // Growth in one direction is enough: 100 x 100 to 120 x 50 counts as enlarging.
    const bool enlarging = m_width > source.m_width || m_height > source.m_height;
    const KitBitmap in = ViewOf(source);
    KitBitmap out = ViewOf(*this);
    int rc;
    if (source.m_bits == 1 && m_bits == 1) {
        // Methods 14 and 16 pass, 15 becomes 14, and others become 16, which is also forced when
        // enlarging.
        int mode = method == 14 || method == 16 ? method : method == 15 ? 14 : 16;
        int threshold = 192;
        if (enlarging) {
            mode = 16;
        } else {
            // The threshold depends on which bit value is rarer. In a 100 x 100 picture with 3000
            // bits set, 3000 is less than 7000 and 64 is used; from 5000 set bits on it is 192.
            const uint64_t set = imgkit::CountSetBits(in);
            const uint64_t total = static_cast<uint64_t>(source.m_width) * static_cast<uint64_t>(source.m_height);
            threshold = set < total - set ? 64 : 192;
        }
        rc = imgkit::Resample1Bit(in, out, mode, threshold);
        std::memcpy(m_palette, source.m_palette, sizeof m_palette);
        m_paletteCount = source.m_paletteCount;
    } else if (source.m_bits == 1) {
        const int mode = method > 16 ? 16 : method == 15 ? 14 : method;
        rc = imgkit::Resample1BitToGrey(in, out, mode);
        // The grey palette is fetched from the view, because the view has only a copy of this
        // image's palette.
        std::memcpy(m_palette, out.palette, sizeof m_palette);
        m_paletteCount = 256;
    } else if (source.m_bits == 8) {
        // Methods 14, 16 and 18 pass and 15 becomes 14; the others, such as the 0 that
        // SquarePixels passes, become 16.
        int mode = method < 14 || method > 18 || method == 17 ? 16 : method == 15 ? 14 : method;
        if (enlarging && mode == 14)
            mode = 16;
        // The transparent index goes along to the resampler, -1 meaning none. A valid GIF index is
        // preferred to the PNG one.
        int mask = -1;
        if (source.m_gifTransparentIndex >= 0 && source.m_gifTransparentIndex <= 255)
            mask = source.m_gifTransparentIndex;
        else if (source.m_png.index >= 0 && source.m_png.index < 256)
            mask = source.m_png.index;
        rc = imgkit::ResamplePaletted(in, out, mode, mask);
        std::memcpy(m_palette, source.m_palette, sizeof m_palette);
        m_paletteCount = source.m_paletteCount;
    } else {
        // Colour images keep the caller's method, except that 14 and 15 become 17 when enlarging.
        const int mode = enlarging && (method == 14 || method == 15) ? 17 : method;
        rc = imgkit::ResampleColour(in, out, mode);
    }
    return rc;
}

int CISImageEx::Resize(int width, int height, int method, BOOL oneBitToGrey)
{
    CISImageEx resized;
    // An error leaves the current picture and size in place.
    if (int rc = resized.ResizeInto(*this, width, height, method, oneBitToGrey))
        return rc;
    return TakeOver(resized);
}

int CISImageEx::Crop(int left, int top, int right, int bottom)
{
    if (IsEmpty())
        return ISR_NO_IMAGE;
    // Corners may come in either order; swapped ones are put right before clamping.
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
    // Only pixels of the image can be taken.
    left = left < 0 ? 0 : left;
    top = top < 0 ? 0 : top;
    right = right > m_width ? m_width : right;
    bottom = bottom > m_height ? m_height : bottom;
    // With an image 100 wide, -10 to 40 is cut to 0 to 40, while 120 to 150 becomes 120 to 100 and
    // ends here with the picture unchanged.
    if (right <= left || bottom <= top)
        return imgkit::kErrParam;
    CISImageEx cropped;
    if (int rc = cropped.Allocate(right - left, bottom - top, m_bits))
        return rc;
    // Allocate was given the same depth, so the format copied here matches the new buffer. It also
    // brings the palette, which CopyRect could only reach in a view's copy.
    cropped.CopyFormat(*this);
    KitBitmap out = ViewOf(cropped);
    if (int rc = imgkit::CopyRect(ViewOf(*this), left, top, out))
        return rc;
    return TakeOver(cropped);
}

#ifdef _WIN32
int CISImageEx::Draw(HDC dc, POINT topLeft, HPALETTE palette) const
{
    if (IsEmpty())
        return ISR_NO_IMAGE;
    const int rc = imgkit::DrawBitmap(dc, ViewOf(*this), topLeft.x, topLeft.y, palette);
    // The failure is stored with the kit as well as returned, as ReadByType does for a reader's
    // error.
    if (rc != imgkit::kOk)
        imgkit::SetLastError(rc);
    return rc;
}

int CISImageEx::DrawAlpha(CDIBSMemDC& surface, POINT topLeft, BYTE opacity) const
{
    // Only 32-bit pictures qualify, because BlendRGBA reads four bytes per pixel; others have to
    // be converted first.
    if (IsEmpty() || m_bits != 32)
        return ISR_NO_IMAGE;
    return surface.BlendRGBA(m_pixels, m_width, m_height, topLeft, opacity) ? ISR_OK : ISR_BLEND_FAILED;
}
#endif

void GetImageFileSize(LPCTSTR path, int& width, int& height)
{
    CISImageEx image;
    // The whole picture is loaded, so a TIFF squared on load reports its new height. On failure
    // width and height keep the caller's values, which should therefore be set beforehand.
    if (image.LoadFromFile(path, TRUE, IFT_UNKNOWN, 0) != ISR_OK)
        return;
    width = image.GetWidth();
    height = image.GetHeight();
}
