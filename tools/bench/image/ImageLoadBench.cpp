// Loads a large PNG and a large JPEG through the image class and decodes
// the same files with libpng and libjpeg directly, and prints the ratio of
// the times. The files are written first, into the current folder.
#include "ui/image/CISImageEx.h"

#include <png.h>

#include <chrono>
#include <csetjmp>
#include <cstdio>
#include <vector>

#include <jpeglib.h>

namespace {

// Compares the best time of the image class with that of the bare codec library for the same file.
// One generated picture is written as PNG and as JPEG; Compare then takes a direct decoder as a
// function pointer and times it in turn with the class. Both sides pass through Time, whose
// negative result for a failure ends that comparison. The two files are removed after both
// comparisons.
const int kWidth = 4000;
const int kHeight = 3000;
const int kRounds = 9;

// A picture with smooth areas and detail, so both codecs have work to do.
std::vector<unsigned char> MakePicture()
{
    std::vector<unsigned char> rgb(static_cast<size_t>(kWidth) * kHeight * 3);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            unsigned char* p = &rgb[(static_cast<size_t>(y) * kWidth + x) * 3];
            // Red ramps from 0 to 254 across the width, as 3999 * 255 / 4000 is 254. Green changes
            // from pixel to pixel. Blue ramps down the height with 0 to 16 added, and the cast
            // wraps what passes 255: 270 becomes 14.
            p[0] = static_cast<unsigned char>(x * 255 / kWidth);
            p[1] = static_cast<unsigned char>((x ^ y) & 0xFF);
            p[2] = static_cast<unsigned char>(y * 255 / kHeight + ((x * 7 + y * 13) % 17));
        }
    return rgb;
}

bool WritePng(const char* path, const std::vector<unsigned char>& rgb)
{
    std::FILE* file = std::fopen(path, "wb");
    if (!file)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // With no error callback given, libpng reports a failure in the calls below by jumping back
    // here with a nonzero value, so this branch does their cleanup.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, kWidth, kHeight, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < kHeight; ++y)
        png_write_row(png, &rgb[static_cast<size_t>(y) * kWidth * 3]);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return true;
}

bool WriteJpeg(const char* path, const std::vector<unsigned char>& rgb)
{
    std::FILE* file = std::fopen(path, "wb");
    if (!file)
        return false;
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    // The error handler has to be in place before the create call, which may already report
    // through it. The standard one ends the process on a fatal error, so false comes only from a
    // file that did not open.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = kWidth;
    info.image_height = kHeight;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults are chosen from in_color_space, so that is set before; the quality comes after,
    // or the defaults would replace it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 90, TRUE);
    jpeg_start_compress(&info, TRUE);
    // The library advances next_scanline with each row written, so it serves as both the loop's
    // counter and the row index.
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(&rgb[static_cast<size_t>(info.next_scanline) * kWidth * 3]);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::fclose(file);
    return true;
}

// Plain libpng: the file to RGB rows.
bool DecodePng(const char* path, std::vector<unsigned char>& out)
{
    std::FILE* file = std::fopen(path, "rb");
    if (!file)
        return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // Declared before setjmp so that a jump back from libpng does not skip its construction or
    // destructor.
    std::vector<png_bytep> rows;
    bool ok = false;
    if (!setjmp(png_jmpbuf(png))) {
        png_init_io(png, file);
        png_read_info(png, info);
        png_set_strip_16(png);
        png_set_expand(png);
        // Recomputes the row size after the two conversions requested above, so it must come
        // before png_get_rowbytes. For the 8-bit RGB file written here the stride is 4000 * 3 =
        // 12,000 bytes.
        png_read_update_info(png, info);
        const size_t stride = png_get_rowbytes(png, info);
        out.resize(stride * png_get_image_height(png, info));
        for (png_uint_32 y = 0; y < png_get_image_height(png, info); ++y)
            rows.push_back(&out[stride * y]);
        png_read_image(png, rows.data());
        // Set after the last decoding call, so a jump out of any earlier one leaves it false, and
        // both outcomes share the cleanup below.
        ok = true;
    }
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    return ok;
}

// Plain libjpeg: the file to RGB rows.
bool DecodeJpeg(const char* path, std::vector<unsigned char>& out)
{
    std::FILE* file = std::fopen(path, "rb");
    if (!file)
        return false;
    jpeg_decompress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);
    // Reading the header picks a default output colour space, so the choice goes after it and
    // before decompression starts, which also settles output_width and output_height for the
    // buffer.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    out.resize(static_cast<size_t>(info.output_width) * info.output_height * 3);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = &out[static_cast<size_t>(info.output_scanline) * info.output_width * 3];
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    std::fclose(file);
    return true;
}

// Milliseconds one load takes; negative when it fails.
template <typename Load>
double Time(Load load)
{
    const auto start = std::chrono::steady_clock::now();
    if (!load())
        return -1;
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    return took.count();
}

void Compare(const char* label, const char* path, bool (*direct)(const char*, std::vector<unsigned char>&))
{
    // Best of kRounds each, taken in turn so that both see the same load of
    // the machine; a fresh buffer every time, as the image class allocates
    // one per load.
    double plain = 1e30, viaClass = 1e30;
    for (int i = 0; i < kRounds; ++i) {
        // The buffer lives inside the timed call, so its allocation and release count, as do the
        // construction and destruction of the image object below.
        const double a = Time([&] {
            std::vector<unsigned char> pixels;
            return direct(path, pixels);
        });
        const double b = Time([&] {
            CISImageEx image;
            return image.LoadFromFile(path, TRUE, IFT_UNKNOWN, 0) == ISR_OK;
        });
        if (a < 0 || b < 0) {
            std::printf("%s: loading failed\n", label);
            return;
        }
        // Keeps the smallest time of each side: 40, 38 and 45 ms leave 38. The two minima may come
        // from different rounds, and the ratio is taken between them.
        plain = a < plain ? a : plain;
        viaClass = b < viaClass ? b : viaClass;
    }
    std::printf("%-5s %dx%d: library %.1f ms, image class %.1f ms, ratio %.3f\n", label, kWidth, kHeight, plain,
                viaClass, viaClass / plain);
}

}  // namespace

int main()
{
    const std::vector<unsigned char> picture = MakePicture();
    if (!WritePng("bench-large.png", picture) || !WriteJpeg("bench-large.jpg", picture)) {
        std::printf("cannot write the test files\n");
        return 1;
    }
    Compare("PNG", "bench-large.png", DecodePng);
    Compare("JPEG", "bench-large.jpg", DecodeJpeg);
    std::remove("bench-large.png");
    std::remove("bench-large.jpg");
    return 0;
}
