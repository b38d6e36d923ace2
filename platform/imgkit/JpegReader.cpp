/*
 * Decodes a JPEG held in memory through libjpeg, whose errors come back as result codes by way of
 * longjmp. JpegDecoder ties the decompressor to an object: ReadHeader must succeed before
 * ReadPixels, because the latter sizes everything from the parsed header. QueryJpeg stops after
 * the header, while ReadJpeg goes on to the pixels and passes the result and the wanted depth to
 * FinishRead.
 */
#include "platform/imgkit/JpegReader.h"

#include "platform/imgkit/PixelConvert.h"

#include <climits>
#include <csetjmp>
#include <cstdio>
#include <vector>

#include <jerror.h>
#include <jpeglib.h>

namespace imgkit {

namespace {

// libjpeg's own working memory (coefficient buffers of progressive files)
// stays below this; beyond it the read fails instead of allocating.
constexpr long kMaxLibjpegMemory = 256l << 20;

// base has to stay the first member: libjpeg only knows a pointer to it, and OnError casts that
// back to the whole struct.
struct ErrorManager
{
    jpeg_error_mgr base;
    jmp_buf jump;
};

void OnError(j_common_ptr info)
{
    longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}

// Data that ends early is a failure, not a grey lower half.
void OnMessage(j_common_ptr info, int level)
{
    // Other warnings about damaged data are passed over and decoding goes on.
    if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF)
        OnError(info);
}

// One libjpeg read: the decompressor lives as long as this object.
class JpegDecoder
{
public:
    explicit JpegDecoder(ByteSpan bytes) : m_bytes(bytes)
    {
        // jpeg_std_error fills in the default handlers, so the two replacements come after it; the
        // memory manager exists only once jpeg_create_decompress has run.
        m_info.err = jpeg_std_error(&m_errors.base);
        m_errors.base.error_exit = OnError;
        m_errors.base.emit_message = OnMessage;
        jpeg_create_decompress(&m_info);
        m_info.mem->max_memory_to_use = kMaxLibjpegMemory;
    }
    ~JpegDecoder() { jpeg_destroy_decompress(&m_info); }
    JpegDecoder(const JpegDecoder&) = delete;
    JpegDecoder& operator=(const JpegDecoder&) = delete;

    int ReadHeader();
    int ReadPixels(int depth, KitBitmap& image);

    jpeg_decompress_struct m_info{};

private:
    ErrorManager m_errors{};
    ByteSpan m_bytes;
};

int JpegDecoder::ReadHeader()
{
    if (m_bytes.size < 2 || m_bytes.size > ULONG_MAX)
        return kErrFormat;
    if (setjmp(m_errors.jump))
        return kErrFormat;
    jpeg_mem_src(&m_info, m_bytes.data, static_cast<unsigned long>(m_bytes.size));
    jpeg_read_header(&m_info, TRUE);
    // Checked at 32 bits, the widest output, whatever depth is read later.
    return CheckDimensions(m_info.image_width, m_info.image_height, 32);
}

bool IsCmyk(J_COLOR_SPACE space)
{
    return space == JCS_CMYK || space == JCS_YCCK;
}

int JpegDecoder::ReadPixels(int depth, KitBitmap& image)
{
    const bool cmyk = IsCmyk(m_info.jpeg_color_space);
    // A CMYK file asked for at depth 8 still leaves this method with 24 bits.
    const bool grey = depth == 8 && !cmyk;
    // CMYK decodes four bytes a pixel, turned into RGB row by row.
    std::vector<JSAMPLE> inkRow(cmyk ? static_cast<size_t>(m_info.image_width) * 4 : 0);
    if (int rc =
            image.Allocate(static_cast<int>(m_info.image_width), static_cast<int>(m_info.image_height), grey ? 8 : 24))
        return rc;
    // ReadHeader's jump target died with its return, so a new one is set. inkRow and the image
    // buffer are made before it, so a jump back skips no destructor.
    if (setjmp(m_errors.jump))
        return kErrFormat;
    m_info.out_color_space = cmyk ? JCS_CMYK : grey ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_start_decompress(&m_info);
    while (m_info.output_scanline < m_info.output_height) {
        const int y = static_cast<int>(m_info.output_scanline);
        JSAMPROW row = cmyk ? inkRow.data() : image.Row(y);
        if (jpeg_read_scanlines(&m_info, &row, 1) != 1)
            return kErrTruncated;
        if (!cmyk)
            continue;
        // Adobe writes CMYK inverted: 255 is no ink.
        uint8_t* out = image.Row(y);
        // Each colour is scaled by the black value: 200 with black 128 gives 200 * 128 / 255 =
        // 100, and black 0 gives 0 for all three.
        for (size_t x = 0; x < m_info.image_width; ++x)
            for (size_t c = 0; c < 3; ++c)
                out[x * 3 + c] = static_cast<uint8_t>(inkRow[x * 4 + c] * inkRow[x * 4 + 3] / 255);
    }
    jpeg_finish_decompress(&m_info);
    if (grey)
        SetGreyPalette(image, 256);
    // Without a JFIF marker the density fields are just libjpeg's defaults, so resolution is left
    // as it was.
    if (m_info.saw_JFIF_marker)
        image.resolution = FileResolution{static_cast<double>(m_info.X_density), static_cast<double>(m_info.Y_density),
                                          m_info.density_unit};
    return kOk;
}

}  // namespace

int QueryJpeg(ByteSpan bytes, ImageInfo& info)
{
    JpegDecoder decoder(bytes);
    if (int rc = decoder.ReadHeader())
        return rc;
    info.width = static_cast<int>(decoder.m_info.image_width);
    info.height = static_cast<int>(decoder.m_info.image_height);
    // One component gives 8, three give 24 and four give 32.
    info.bits = decoder.m_info.num_components * 8;
    info.kind = decoder.m_info.jpeg_color_space;
    return kOk;
}

int ReadJpeg(ByteSpan bytes, int depth, KitBitmap& image)
{
    image.Free();
    JpegDecoder decoder(bytes);
    int rc = decoder.ReadHeader();
    if (rc == kOk)
        rc = decoder.ReadPixels(depth, image);
    return FinishRead(rc, image, depth);
}

}  // namespace imgkit
