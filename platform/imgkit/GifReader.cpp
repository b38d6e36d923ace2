/*
 * Decodes the first frame of a GIF held in memory onto a canvas the size of its logical screen.
 * GifFile opens giflib over the bytes, which ReadFunc serves from a MemoryReader. ReadFrame then
 * calls FindFirstImage, sizes and fills the canvas, sets the palette and lets DecodeFrame copy the
 * rows in; this order matters, because giflib reads the stream strictly forward. QueryGif stops
 * after the opening.
 */
#include "platform/imgkit/GifReader.h"

#include "platform/imgkit/PixelConvert.h"

#include <gif_lib.h>

#include <cstring>
#include <vector>

namespace imgkit {

namespace {

// An LZW code of at least one bit stands for at most 4096 pixels.
constexpr uint64_t kMaxPixelsPerByte = 4096 * 8;

struct MemoryReader
{
    ByteSpan bytes;
    size_t pos = 0;
};

int ReadFunc(GifFileType* gif, GifByteType* out, int count)
{
    auto* reader = static_cast<MemoryReader*>(gif->UserData);
    size_t n = reader->bytes.size - reader->pos;
    if (count < 0)
        return 0;
    // Near the end of the data fewer bytes than asked, or 0, are returned, which giflib takes as a
    // failed read.
    if (n > static_cast<size_t>(count))
        n = static_cast<size_t>(count);
    std::memcpy(out, reader->bytes.data + reader->pos, n);
    reader->pos += n;
    return static_cast<int>(n);
}

// Owns the giflib handle for one read. giflib keeps the address of m_reader, so the object must
// stay where it was built; a copy would also close the handle twice.
class GifFile
{
public:
    explicit GifFile(ByteSpan bytes) : m_reader{bytes, 0}
    {
        int error = 0;
        m_gif = DGifOpen(&m_reader, ReadFunc, &error);
    }
    ~GifFile()
    {
        int error = 0;
        if (m_gif)
            DGifCloseFile(m_gif, &error);
    }
    GifFile(const GifFile&) = delete;
    GifFile& operator=(const GifFile&) = delete;

    GifFileType* Get() const { return m_gif; }
    size_t Remaining() const { return m_reader.bytes.size - m_reader.pos; }

private:
    MemoryReader m_reader;
    GifFileType* m_gif = nullptr;
};

// Skips extensions up to the first image descriptor, noting the transparent
// index of a graphic control extension on the way.
int FindFirstImage(GifFileType* gif, int& transparent)
{
    transparent = -1;
    for (;;) {
        GifRecordType type;
        if (DGifGetRecordType(gif, &type) == GIF_ERROR)
            return kErrTruncated;
        if (type == IMAGE_DESC_RECORD_TYPE)
            return DGifGetImageDesc(gif) == GIF_ERROR ? kErrTruncated : kOk;
        if (type == TERMINATE_RECORD_TYPE)
            return kErrFormat;
        if (type != EXTENSION_RECORD_TYPE)
            continue;
        int code = 0;
        GifByteType* block = nullptr;
        if (DGifGetExtension(gif, &code, &block) == GIF_ERROR)
            return kErrTruncated;
        // block[0] is the length, bit 0 of block[1] the transparency flag and block[4] the index:
        // 04 01 0A 00 05 makes index 5 transparent.
        if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4 && (block[1] & 1))
            transparent = block[4];
        // The sub-blocks have to be drained before giflib can find the next record type; block
        // turns null after the last one.
        while (block)
            if (DGifGetExtensionNext(gif, &block) == GIF_ERROR)
                return kErrTruncated;
    }
}

void FillPalette(const ColorMapObject* map, KitBitmap& image)
{
    if (!map) {
        SetGreyPalette(image, 256);
        return;
    }
    // The count follows the bit depth, so a 3-bit map gives 8 entries; those past ColorCount are
    // zeroed.
    image.paletteCount = 1 << map->BitsPerPixel;
    for (int i = 0; i < image.paletteCount; ++i)
        image.palette[i] = i < map->ColorCount
                               ? PaletteEntry{map->Colors[i].Blue, map->Colors[i].Green, map->Colors[i].Red, 0}
                               : PaletteEntry{};
}

int DecodeFrame(GifFile& file, KitBitmap& image)
{
    GifFileType* gif = file.Get();
    const GifImageDesc& d = gif->Image;
    if (d.Width <= 0 || d.Height <= 0 ||
        CheckDimensions(static_cast<uint64_t>(d.Width), static_cast<uint64_t>(d.Height), 8))
        return kErrFormat;
    std::vector<GifPixelType> line(static_cast<size_t>(d.Width));
    // Interlaced frames store rows in four passes.
    static const int start[4] = {0, 4, 2, 1}, step[4] = {8, 8, 4, 2};
    // With 10 interlaced rows the passes fetch 0 and 8, then 4, then 2 and 6, then the odd rows.
    const int passes = d.Interlace ? 4 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        for (int y = d.Interlace ? start[pass] : 0; y < d.Height; y += d.Interlace ? step[pass] : 1) {
            // Rows outside the canvas are decoded too, since the compressed stream can only be
            // read in sequence; they are dropped just below.
            if (DGifGetLine(gif, line.data(), d.Width) == GIF_ERROR)
                return kErrTruncated;
            const int64_t row = static_cast<int64_t>(d.Top) + y;
            if (row >= image.Height())
                continue;
            for (int x = 0; x < d.Width && static_cast<int64_t>(d.Left) + x < image.Width(); ++x)
                image.Row(static_cast<int>(row))[d.Left + x] = line[static_cast<size_t>(x)];
        }
    }
    return kOk;
}

int ReadFrame(ByteSpan bytes, KitBitmap& image)
{
    GifFile file(bytes);
    GifFileType* gif = file.Get();
    // Signature and screen descriptor take 13 bytes, so less than that counts as truncated.
    if (!gif)
        return bytes.size < 13 ? kErrTruncated : kErrFormat;
    int transparent = -1;
    if (int rc = FindFirstImage(gif, transparent))
        return rc;
    // The logical screen, or the frame itself when the screen is empty.
    const int width = gif->SWidth > 0 ? gif->SWidth : gif->Image.Width;
    const int height = gif->SHeight > 0 ? gif->SHeight : gif->Image.Height;
    if (width <= 0 || height <= 0)
        return kErrFormat;
    // Tested before the allocation, so that a tiny file can't claim a huge canvas: 1000 x 1000
    // pixels need at least 31 bytes still unread.
    if (static_cast<uint64_t>(width) * static_cast<uint64_t>(height) > file.Remaining() * kMaxPixelsPerByte)
        return kErrTruncated;
    if (int rc = image.Allocate(width, height, 8))
        return rc;
    // Canvas not covered by the frame shows the transparent index if there is one, which ReadGif
    // gives alpha 0 at depth 32.
    const int background = transparent >= 0 ? transparent : gif->SBackGroundColor;
    std::memset(image.Pixels(), background, image.RowBytes() * static_cast<size_t>(height));
    FillPalette(gif->Image.ColorMap ? gif->Image.ColorMap : gif->SColorMap, image);
    image.gifTransparentIndex = transparent;
    return DecodeFrame(file, image);
}

}  // namespace

int QueryGif(ByteSpan bytes, ImageInfo& info)
{
    GifFile file(bytes);
    GifFileType* gif = file.Get();
    if (!gif)
        return bytes.size < 13 ? kErrTruncated : kErrFormat;
    const ColorMapObject* map = gif->SColorMap;
    info.width = gif->SWidth;
    info.height = gif->SHeight;
    info.bits = map ? map->BitsPerPixel : 8;
    info.kind = -1;
    return kOk;
}

int ReadGif(ByteSpan bytes, int depth, KitBitmap& image)
{
    image.Free();
    int rc = ReadFrame(bytes, image);
    // All 256 entries are set, not just the first paletteCount, so higher indices get an alpha
    // too.
    if (rc == kOk && depth == 32) {
        // Alpha comes from the palette's fourth byte: opaque but for the key.
        for (int i = 0; i < 256; ++i)
            image.palette[i].a = i == image.gifTransparentIndex ? 0 : 255;
    }
    return FinishRead(rc, image, depth);
}

}  // namespace imgkit
