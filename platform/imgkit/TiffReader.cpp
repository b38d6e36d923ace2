/*
 * Reads one page of an in-memory TIFF through libtiff, whose file callbacks are served from a
 * MemoryFile. ReadPage picks one of three routes: packed grey or palette samples by scan line for
 * depths 1 and 8, 8-bit RGB or RGBA by scan line as stored, and libtiff's own RGBA conversion for
 * the rest. The route decides the bit count of the decoded image, and FinishRead then receives it
 * with the depth the caller asked for. The TIFF handle is valid only as long as its TiffFile
 * lives.
 */
#include "platform/imgkit/TiffReader.h"

#include "platform/imgkit/PixelConvert.h"

#include <tiffio.h>

#include <cstring>
#include <cstdarg>
#include <vector>

namespace imgkit {

namespace {

// The handle libtiff passes back to the callbacks. It refers to the caller's bytes without owning
// them, and pos may lie past their end after a seek.
struct MemoryFile
{
    ByteSpan bytes;
    uint64_t pos = 0;
};

tmsize_t ReadProc(thandle_t handle, void* out, tmsize_t size)
{
    auto* file = static_cast<MemoryFile*>(handle);
    // A position exactly at the end passes and reads 0 bytes. One beyond it is an error, which
    // also keeps the subtraction below from wrapping.
    if (size < 0 || file->pos > file->bytes.size)
        return -1;
    uint64_t count = file->bytes.size - file->pos;
    if (count > static_cast<uint64_t>(size))
        count = static_cast<uint64_t>(size);
    std::memcpy(out, file->bytes.data + file->pos, static_cast<size_t>(count));
    file->pos += count;
    return static_cast<tmsize_t>(count);
}

tmsize_t WriteProc(thandle_t, void*, tmsize_t)
{
    return -1;
}

toff_t SeekProc(thandle_t handle, toff_t offset, int whence)
{
    auto* file = static_cast<MemoryFile*>(handle);
    uint64_t base = whence == SEEK_CUR ? file->pos : whence == SEEK_END ? file->bytes.size : 0;
    // Tested before the addition, so that the sum cannot wrap round to a small position. Seeking
    // past the end is accepted here and fails at the next read.
    if (offset > UINT64_MAX - base)
        return static_cast<toff_t>(-1);
    file->pos = base + offset;
    return file->pos;
}

int CloseProc(thandle_t)
{
    // Nothing to release, as the bytes belong to the caller.
    return 0;
}
toff_t SizeProc(thandle_t handle)
{
    return static_cast<MemoryFile*>(handle)->bytes.size;
}
// The bytes are already in memory: libtiff reads strips straight from them
// instead of copying each into a buffer of its own.
int MapProc(thandle_t handle, void** base, toff_t* size)
{
    auto* file = static_cast<MemoryFile*>(handle);
    *base = const_cast<uint8_t*>(file->bytes.data);
    *size = file->bytes.size;
    // A result of 1 tells libtiff that the mapping succeeded; with 0 it would fall back to
    // ReadProc.
    return 1;
}
void UnmapProc(thandle_t, void*, toff_t) {}

// No single libtiff allocation (strip, tile, directory array) may exceed this.
constexpr tmsize_t kMaxLibtiffAllocation = 256 << 20;

// The kit reports through its results: libtiff's messages are dropped.
int DropMessage(TIFF*, void*, const char*, const char*, va_list)
{
    // A result of 1 marks the message as handled, which keeps libtiff from passing it on to its
    // global handlers.
    return 1;
}

// Owns the libtiff handle together with the MemoryFile behind it. libtiff keeps the address of
// m_file, so a copy would share a handle that still points into the first object and would close
// it twice.
class TiffFile
{
public:
    explicit TiffFile(ByteSpan bytes) : m_file{bytes, 0}
    {
        TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
        if (!options)
            return;
        // The limit and the handlers have to be set before the open, because opening already reads
        // the first directory.
        TIFFOpenOptionsSetMaxSingleMemAlloc(options, kMaxLibtiffAllocation);
        TIFFOpenOptionsSetErrorHandlerExtR(options, DropMessage, nullptr);
        TIFFOpenOptionsSetWarningHandlerExtR(options, DropMessage, nullptr);
        m_tiff = TIFFClientOpenExt("memory", "r", &m_file, ReadProc, WriteProc, SeekProc, CloseProc, SizeProc, MapProc,
                                   UnmapProc, options);
        // libtiff takes over what it needs during the open, so the options are freed whether or
        // not it succeeded.
        TIFFOpenOptionsFree(options);
    }
    ~TiffFile()
    {
        if (m_tiff)
            TIFFClose(m_tiff);
    }
    TiffFile(const TiffFile&) = delete;
    TiffFile& operator=(const TiffFile&) = delete;

    // Null when the options could not be allocated or the data could not be opened, so callers
    // test it first.
    TIFF* Get() const { return m_tiff; }

private:
    MemoryFile m_file;
    TIFF* m_tiff = nullptr;
};

// The default for photometric matters: ReadPageInfo ignores a missing tag, and such a page then
// counts as grey with white as zero.
struct PageInfo
{
    uint32_t width = 0, height = 0;
    uint16_t bitsPerSample = 1, samples = 1, photometric = PHOTOMETRIC_MINISWHITE, planar = PLANARCONFIG_CONTIG;
};

int ReadPageInfo(TIFF* tiff, PageInfo& page)
{
    if (!TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &page.width) || !TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &page.height))
        return kErrFormat;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_BITSPERSAMPLE, &page.bitsPerSample);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &page.samples);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_PLANARCONFIG, &page.planar);
    TIFFGetField(tiff, TIFFTAG_PHOTOMETRIC, &page.photometric);
    return CheckDimensions(page.width, page.height, 32);
}

bool IsGrey(const PageInfo& p)
{
    return p.photometric == PHOTOMETRIC_MINISWHITE || p.photometric == PHOTOMETRIC_MINISBLACK;
}

// Grey and palette pages in strips with one sample of up to 8 bits, read
// by scan line; everything else goes through libtiff's RGBA reader.
bool ReadsByScanline(TIFF* tiff, const PageInfo& p)
{
    // The bit test excludes sizes such as 3 or 6, whose samples can straddle two bytes;
    // ReadScanlines takes each sample out of a single byte.
    return !TIFFIsTiled(tiff) && p.samples == 1 && p.bitsPerSample <= 8 &&
           (p.bitsPerSample & (p.bitsPerSample - 1)) == 0 && (IsGrey(p) || p.photometric == PHOTOMETRIC_PALETTE);
}

int ReadScanlines(TIFF* tiff, const PageInfo& p, KitBitmap& image)
{
    std::vector<uint8_t> line(static_cast<size_t>(TIFFScanlineSize(tiff)));
    // The line buffer has the size libtiff reports, while the loops below go by width and bits per
    // sample. A buffer shorter than that would be read past its end.
    const size_t need = static_cast<size_t>(RowBytesFor(p.width * static_cast<uint64_t>(p.bitsPerSample), 1));
    if (line.size() < need)
        return kErrFormat;
    const int bits = p.bitsPerSample;
    const int max = (1 << bits) - 1;
    // Rows are read strictly in order, since libtiff cannot jump freely within a compressed strip.
    for (uint32_t y = 0; y < p.height; ++y) {
        if (TIFFReadScanline(tiff, line.data(), y, 0) < 0)
            return kErrTruncated;
        uint8_t* out = image.Row(static_cast<int>(y));
        if (image.Bits() == 1) {
            // Index 0 is white in the result, so bits with black as zero are inverted and bits
            // with white as zero are copied.
            for (size_t i = 0; i < image.RowBytes(); ++i)
                out[i] = p.photometric == PHOTOMETRIC_MINISBLACK ? static_cast<uint8_t>(~line[i]) : line[i];
            continue;
        }
        for (uint32_t x = 0; x < p.width; ++x) {
            const uint64_t bit = static_cast<uint64_t>(x) * static_cast<uint64_t>(bits);
            // The leftmost pixel sits in the high bits. With 4-bit samples, x = 3 starts at bit
            // 12, which is byte 1 with a shift of 8 - 4 - 4 = 0, its low half.
            int v = line[bit / 8] >> (8 - bits - static_cast<int>(bit % 8)) & max;
            // Grey is stretched to 0-255: a 4-bit 5 becomes 5 * 255 / 15 = 85, or 10 * 255 / 15 =
            // 170 when white is zero. Palette indices stay unscaled.
            if (IsGrey(p))
                v = (p.photometric == PHOTOMETRIC_MINISWHITE ? max - v : v) * 255 / max;
            out[x] = static_cast<uint8_t>(v);
        }
    }
    return kOk;
}

void FillPalette(TIFF* tiff, const PageInfo& p, KitBitmap& image)
{
    if (image.Bits() == 1) {
        image.palette[0] = PaletteEntry{255, 255, 255, 0};
        image.palette[1] = PaletteEntry{0, 0, 0, 0};
        image.paletteCount = 2;
        return;
    }
    uint16_t *red = nullptr, *green = nullptr, *blue = nullptr;
    // A palette page without a colour map gets the grey ramp, over indices that were not scaled.
    if (p.photometric != PHOTOMETRIC_PALETTE || !TIFFGetField(tiff, TIFFTAG_COLORMAP, &red, &green, &blue)) {
        SetGreyPalette(image, 256);
        return;
    }
    // The arrays from libtiff hold one entry per possible sample value, 16 at 4 bits, so reading
    // on to 255 would overrun them. Their values are 16 bits wide, of which the high byte is kept.
    for (int i = 0; i < 256; ++i)
        image.palette[i] = i < (1 << p.bitsPerSample)
                               ? PaletteEntry{static_cast<uint8_t>(blue[i] >> 8), static_cast<uint8_t>(green[i] >> 8),
                                              static_cast<uint8_t>(red[i] >> 8), 0}
                               : PaletteEntry{};
    image.paletteCount = 256;
}

// 8-bit RGB and RGBA in strips are read as stored: libtiff's RGBA reader
// would premultiply unassociated alpha.
bool IsPlainRgb(TIFF* tiff, const PageInfo& p)
{
    return !TIFFIsTiled(tiff) && p.photometric == PHOTOMETRIC_RGB && p.bitsPerSample == 8 &&
           (p.samples == 3 || p.samples == 4) && p.planar == PLANARCONFIG_CONTIG;
}

int ReadRgbScanlines(TIFF* tiff, const PageInfo& p, KitBitmap& image)
{
    if (int rc = image.Allocate(static_cast<int>(p.width), static_cast<int>(p.height), p.samples * 8))
        return rc;
    // libtiff writes a whole scan line straight into the image row, so the two sizes must agree
    // exactly.
    if (static_cast<uint64_t>(TIFFScanlineSize64(tiff)) != image.RowBytes())
        return kErrFormat;
    for (uint32_t y = 0; y < p.height; ++y)
        if (TIFFReadScanline(tiff, image.Row(static_cast<int>(y)), y, 0) < 0)
            return kErrTruncated;
    return kOk;
}

int ReadRgba(TIFF* tiff, const PageInfo& p, KitBitmap& image)
{
    if (int rc = image.Allocate(static_cast<int>(p.width), static_cast<int>(p.height), 32))
        return rc;
    auto* raster = reinterpret_cast<uint32_t*>(image.Pixels());
    // The image's own pixels serve as the raster, which saves a second buffer. The final 1 makes
    // libtiff stop at the first error instead of carrying on with a partly decoded image.
    if (!TIFFReadRGBAImageOriented(tiff, p.width, p.height, raster, ORIENTATION_TOPLEFT, 1))
        return kErrFormat;
    const size_t count = static_cast<size_t>(p.width) * p.height;
    // libtiff packs each pixel into a 32-bit word with red in the lowest byte. Rewriting it in
    // place gives the byte order R, G, B, A on any machine; v is fetched before its four bytes are
    // overwritten.
    for (size_t i = 0; i < count; ++i) {
        const uint32_t v = raster[i];
        uint8_t* out = image.Pixels() + i * 4;
        out[0] = static_cast<uint8_t>(TIFFGetR(v));
        out[1] = static_cast<uint8_t>(TIFFGetG(v));
        out[2] = static_cast<uint8_t>(TIFFGetB(v));
        out[3] = static_cast<uint8_t>(TIFFGetA(v));
    }
    return kOk;
}

void ReadResolution(TIFF* tiff, KitBitmap& image)
{
    float x = 0, y = 0;
    uint16_t unit = RESUNIT_INCH;
    // Both values are needed; if either is missing, image.resolution is left as it was.
    if (!TIFFGetField(tiff, TIFFTAG_XRESOLUTION, &x) || !TIFFGetField(tiff, TIFFTAG_YRESOLUTION, &y))
        return;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_RESOLUTIONUNIT, &unit);
    image.resolution = FileResolution{x, y, unit};
}

int ReadPage(TIFF* tiff, int depth, KitBitmap& image)
{
    PageInfo p;
    if (int rc = ReadPageInfo(tiff, p))
        return rc;
    const bool bilevel = depth == 1 && p.bitsPerSample == 1 && IsGrey(p);
    // Other pages are refused at depth 1 rather than reduced to black and white.
    if (depth == 1 && !bilevel)
        return kErrUnsupported;
    int rc;
    // On this route depth is 1 or 8 and doubles as the bit count of the image, by which
    // ReadScanlines and FillPalette tell packed bits from whole bytes.
    if ((bilevel || depth == 8) && ReadsByScanline(tiff, p)) {
        rc = image.Allocate(static_cast<int>(p.width), static_cast<int>(p.height), depth);
        if (rc == kOk)
            rc = ReadScanlines(tiff, p, image);
        FillPalette(tiff, p, image);
    } else if (IsPlainRgb(tiff, p)) {
        rc = ReadRgbScanlines(tiff, p, image);
    } else {
        rc = ReadRgba(tiff, p, image);
    }
    if (rc == kOk)
        ReadResolution(tiff, image);
    return rc;
}

}  // namespace

int QueryTiff(ByteSpan bytes, ImageInfo& info)
{
    TiffFile file(bytes);
    if (!file.Get())
        return kErrFormat;
    PageInfo p;
    if (int rc = ReadPageInfo(file.Get(), p))
        return rc;
    info.width = static_cast<int>(p.width);
    info.height = static_cast<int>(p.height);
    info.bits = p.bitsPerSample * p.samples;
    info.kind = p.photometric;
    return kOk;
}

int ReadTiff(ByteSpan bytes, int page, int depth, KitBitmap& image)
{
    image.Free();
    TiffFile file(bytes);
    if (!file.Get())
        return kErrFormat;
    // Pages count from 0. The range is tested before the cast, which would turn a negative page
    // into a large directory number.
    if (page < 0 || page > 0xFFFF || !TIFFSetDirectory(file.Get(), static_cast<tdir_t>(page)))
        return kErrNoPage;
    int rc = ReadPage(file.Get(), depth, image);
    return FinishRead(rc, image, depth);
}

}  // namespace imgkit
