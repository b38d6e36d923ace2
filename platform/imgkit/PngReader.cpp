/*
 * Decodes PNG data held in memory through libpng and reports its size, palette, transparency and
 * resolution. Every entry point builds a PngDecoder of its own, and ReadHeader has to succeed
 * before pixels, palette or report are asked for. For a full read, ReadPixels chooses libpng's
 * conversions for the wanted depth, lets libpng write straight into the bitmap's rows, then fills
 * in palette and report. An error inside libpng jumps back to the setjmp of the running method,
 * which turns it into an error code.
 */
#include "platform/imgkit/PngReader.h"

#include "platform/imgkit/PixelConvert.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <vector>

namespace imgkit {

namespace {

constexpr size_t kMaxChunkBytes = 8u << 20;  // ancillary chunks bigger than this are refused

struct MemoryReader
{
    ByteSpan bytes;
    size_t pos = 0;
};

void ReadData(png_structp png, png_bytep out, size_t count)
{
    auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
    // pos never passes size, so this subtraction cannot wrap, while pos + count could. png_error
    // does not return, so the copy only runs for a request that fits.
    if (count > reader->bytes.size - reader->pos)
        png_error(png, "truncated");
    std::memcpy(out, reader->bytes.data + reader->pos, count);
    reader->pos += count;
}

void Silent(png_structp, png_const_charp) {}

void OnError(png_structp png, png_const_charp)
{
    // libpng must not be resumed after an error, so this jumps to the latest setjmp on this
    // structure; the 1 makes that setjmp take its error branch.
    png_longjmp(png, 1);
}

// One libpng read: the structures live as long as this object.
class PngDecoder
{
public:
    explicit PngDecoder(ByteSpan bytes) : m_reader{bytes, 0}
    {
        m_png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, Silent);
        if (m_png)
            m_info = png_create_info_struct(m_png);
    }
    ~PngDecoder() { png_destroy_read_struct(&m_png, &m_info, nullptr); }
    // A copy would destroy the same libpng structures twice, and libpng holds a pointer to the
    // m_reader inside the original object.
    PngDecoder(const PngDecoder&) = delete;
    PngDecoder& operator=(const PngDecoder&) = delete;

    int ReadHeader();
    int ReadPixels(int depth, KitBitmap& image);
    void FillPalette(KitBitmap& image) const;
    void FillReport(KitBitmap& image) const;

    png_uint_32 width = 0, height = 0;
    int bitDepth = 0, colorType = 0;

private:
    // True if the file's samples can be stored unconverted as indices: a 4-bit palette file
    // qualifies at depth 8 but not at depth 1.
    bool KeepsIndices(int depth) const
    {
        const bool single = colorType == PNG_COLOR_TYPE_PALETTE || colorType == PNG_COLOR_TYPE_GRAY;
        return single && bitDepth <= 8 && (depth == 8 || (depth == 1 && bitDepth == 1));
    }
    void SetTransforms(int depth);

    MemoryReader m_reader;
    png_structp m_png = nullptr;
    png_infop m_info = nullptr;
};

int PngDecoder::ReadHeader()
{
    // m_info is only created once m_png exists, so this test covers a failure of either.
    if (!m_info)
        return kErrNoMemory;
    if (m_reader.bytes.size < 8 || png_sig_cmp(m_reader.bytes.data, 0, 8))
        return kErrFormat;
    // ReadHeader and ReadPixels each set their own jump target, because jumping into a function
    // that has already returned is undefined.
    if (setjmp(png_jmpbuf(m_png)))
        return kErrFormat;
    png_set_read_fn(m_png, &m_reader, ReadData);
    // The limits have to be in place before png_read_info, which already parses the header and the
    // chunks ahead of the pixels.
    png_set_user_limits(m_png, kMaxDimension, kMaxDimension);
    png_set_chunk_malloc_max(m_png, kMaxChunkBytes);
    png_read_info(m_png, m_info);
    width = png_get_image_width(m_png, m_info);
    height = png_get_image_height(m_png, m_info);
    bitDepth = png_get_bit_depth(m_png, m_info);
    colorType = png_get_color_type(m_png, m_info);
    return CheckDimensions(width, height, 32);
}

void PngDecoder::SetTransforms(int depth)
{
    png_set_interlace_handling(m_png);
    if (KeepsIndices(depth)) {
        // Packing gives 1, 2 and 4-bit samples a byte each without scaling, so a 2-bit sample of 3
        // stays index 3. At depth 1 the rows stay packed.
        if (depth == 8)
            png_set_packing(m_png);
        return;
    }
    png_set_strip_16(m_png);
    png_set_palette_to_rgb(m_png);
    png_set_expand_gray_1_2_4_to_8(m_png);
    png_set_gray_to_rgb(m_png);
    if (depth == 32) {
        png_set_tRNS_to_alpha(m_png);
        png_set_add_alpha(m_png, 0xFF, PNG_FILLER_AFTER);
    } else {
        png_set_strip_alpha(m_png);
    }
}

int PngDecoder::ReadPixels(int depth, KitBitmap& image)
{
    const bool indices = KeepsIndices(depth);
    const int decodeBits = indices ? depth : depth == 32 ? 32 : 24;
    if (depth == 1 && !indices)
        return kErrUnsupported;
    if (int rc = image.Allocate(static_cast<int>(width), static_cast<int>(height), decodeBits))
        return rc;
    // Built before setjmp, so that an error jump cannot skip the vector's destructor.
    std::vector<png_bytep> rows(height);
    for (png_uint_32 y = 0; y < height; ++y)
        rows[y] = image.Row(static_cast<int>(y));
    if (setjmp(png_jmpbuf(m_png)))
        return kErrFormat;
    SetTransforms(depth);
    png_read_update_info(m_png, m_info);
    // libpng writes this many bytes through each row pointer, so a mismatch must be caught before
    // reading starts.
    if (png_get_rowbytes(m_png, m_info) != image.RowBytes())
        return kErrUnsupported;
    png_read_image(m_png, rows.data());
    FillPalette(image);
    FillReport(image);
    return kOk;
}

void PngDecoder::FillPalette(KitBitmap& image) const
{
    image.paletteCount = 0;
    png_colorp palette = nullptr;
    int count = 0;
    if (colorType == PNG_COLOR_TYPE_PALETTE && png_get_PLTE(m_png, m_info, &palette, &count)) {
        for (int i = 0; i < count && i < 256; ++i)
            image.palette[i] = PaletteEntry{palette[i].blue, palette[i].green, palette[i].red, 0};
        image.paletteCount = count;
    } else if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth <= 8) {
        SetGreyPalette(image, 1 << bitDepth);
    }
}

void PngDecoder::FillReport(KitBitmap& image) const
{
    PngTransparency& report = image.png;
    report = PngTransparency{};
    report.colorType = colorType;
    report.bitDepth = bitDepth;
    png_bytep alphas = nullptr;
    int count = 0;
    png_color_16p colour = nullptr;
    if (png_get_tRNS(m_png, m_info, &alphas, &count, &colour)) {
        if (colorType == PNG_COLOR_TYPE_PALETTE) {
            // Stops at the first fully transparent entry: alphas 255, 128, 0 give index 2, and the
            // half-transparent entry is passed over.
            for (int i = 0; i < count && report.index < 0; ++i)
                if (alphas[i] == 0)
                    report.index = i;
        } else if (colour) {
            const bool grey = colorType == PNG_COLOR_TYPE_GRAY;
            report.red = grey ? colour->gray : colour->red;
            report.green = grey ? colour->gray : colour->green;
            report.blue = grey ? colour->gray : colour->blue;
            if (grey && bitDepth <= 8)
                report.index = colour->gray;
        }
    }
    png_uint_32 x = 0, y = 0;
    int unit = 0;
    if (png_get_pHYs(m_png, m_info, &x, &y, &unit))
        image.resolution = FileResolution{static_cast<double>(x), static_cast<double>(y), unit};
}

}  // namespace

int QueryPng(ByteSpan bytes, ImageInfo& info)
{
    PngDecoder decoder(bytes);
    if (int rc = decoder.ReadHeader())
        return rc;
    // Samples per pixel by PNG colour type; the zeros stand at types PNG does not define. A 16-bit
    // RGBA file is type 6, so 16 x 4 = 64 bits.
    static const int channels[7] = {1, 0, 3, 1, 2, 0, 4};
    info.width = static_cast<int>(decoder.width);
    info.height = static_cast<int>(decoder.height);
    info.bits = decoder.bitDepth * channels[decoder.colorType & 7];
    info.kind = decoder.colorType;
    return kOk;
}

int QueryPngPalette(ByteSpan bytes, KitBitmap& image)
{
    PngDecoder decoder(bytes);
    if (int rc = decoder.ReadHeader())
        return rc;
    decoder.FillPalette(image);
    decoder.FillReport(image);
    return kOk;
}

int ReadPng(ByteSpan bytes, int depth, KitBitmap& image)
{
    image.Free();
    PngDecoder decoder(bytes);
    int rc = decoder.ReadHeader();
    if (rc == kOk)
        rc = decoder.ReadPixels(depth == 8 || depth == 1 ? depth : depth == 32 ? 32 : 24, image);
    // Gets the depth the caller asked for, which may differ from the decoded one: an RGB file read
    // at depth 8 arrives here with 24 bits.
    return FinishRead(rc, image, depth);
}

}  // namespace imgkit
