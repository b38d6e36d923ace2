/*
 * Loads pictures from files and memory into CISImageEx and checks the detected type, depth, size,
 * resolution and pixels, then conversion, resizing, cropping, copying and the handing over of
 * buffers. For a fixture, the expected pixels lie beside it as a raw .rgb or .rgba dump, which
 * MaxDifference compares byte by byte after converting the image to the same channel count. Small
 * images built with Allocate serve where the bytes can be written out in the test. Several tests
 * load more than once into one object, so a load has to replace or clear whatever the one before
 * it left.
 */
#include "ui/image/CISImageEx.h"
#include "tests/testpaths/TestPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::string Fixture(const std::string& name)
{
    return TestPath(QZ_IMAGE_FIXTURES) + "/" + name;
}

// Binary mode and stream-buffer iterators keep line ends, blanks and zero bytes as they are. A
// file that cannot be opened gives an empty vector, which MaxDifference then reports as a size
// mismatch.
std::vector<BYTE> ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<BYTE>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Largest difference between the image (converted to the reference's
// channel count) and ImageMagick's decode of the same file.
int MaxDifference(const CISImageEx& image, const std::string& referencePath, int channels)
{
    // The conversion goes into a second object, so the image under test keeps its depth and
    // palette for later checks.
    CISImageEx converted;
    const int rc = channels == 4 ? image.ConvertTo32BitInto(converted) : image.ConvertTo24BitInto(converted);
    if (rc != ISR_OK)
        return 1000 + rc;
    const std::vector<BYTE> reference = ReadBytes(referencePath);
    // The dumps have no padding between rows, and neither has the converted image, so the sizes
    // must agree exactly.
    const size_t size = static_cast<size_t>(converted.GetRowBytes()) * static_cast<size_t>(converted.GetHeight());
    // A byte pair can differ by 255 at most, so 999 stands out from any real difference and
    // exceeds every tolerance used here.
    if (reference.size() != size)
        return 999;
    int worst = 0;
    // The bytes are widened to int before the subtraction, so 10 against 250 gives 240 and does
    // not wrap around.
    for (size_t i = 0; i < size; ++i)
        worst = std::max(worst, std::abs(converted.GetPixelBuffer()[i] - reference[i]));
    return worst;
}

struct FixtureCase
{
    const char* name;
    int type;       // detected type code
    int bits;       // depth after loading
    int channels;   // of the reference decode: 3 rgb, 4 rgba
    int tolerance;  // lossy decoders and colour-space conversions differ by rounding
};

class LoadsFixture : public testing::TestWithParam<FixtureCase>
{};

TEST_P(LoadsFixture, WithTheDetectedTypeDepthAndPixels)
{
    const FixtureCase& c = GetParam();
    const std::string path = Fixture(c.name);
    // Detection alone must already fill in the size; it is compared further down with the size of
    // the fully loaded image.
    int width = -1, height = -1;
    EXPECT_EQ(CISImageEx::DetectFileTypeOfFile(path.c_str(), width, height), c.type);
    CISImageEx image;
    ASSERT_EQ(image.LoadFromFile(path.c_str(), TRUE, IFT_UNKNOWN, 0), ISR_OK);
    EXPECT_EQ(image.GetSourceType(), c.type);
    EXPECT_EQ(image.GetBits(), c.bits);
    EXPECT_EQ(image.GetWidth(), width);
    EXPECT_EQ(image.GetHeight(), height);
    EXPECT_STREQ(image.GetSourcePath(), path.c_str());
    // The dump's name is the whole fixture name plus a suffix, as in "rgb.bmp.rgb" or
    // "rgba.png.rgba".
    const std::string reference = path + (c.channels == 4 ? ".rgba" : ".rgb");
    EXPECT_LE(MaxDifference(image, reference, c.channels), c.tolerance);
}

// The entry "jpeg-named.png" is expected as a JPEG: the content decides the type before the
// extension does. The tolerance is 0 except for the JPEGs and two of the TIFFs.
INSTANTIATE_TEST_SUITE_P(
    Formats, LoadsFixture,
    testing::Values(FixtureCase{"rgb.bmp", IFT_BMP, 24, 3, 0}, FixtureCase{"pal8.bmp", IFT_BMP_8, 8, 3, 0},
                    FixtureCase{"rle8.bmp", IFT_BMP_8, 8, 3, 0}, FixtureCase{"mono.bmp", IFT_BMP_1, 1, 3, 0},
                    FixtureCase{"rgb.pcx", IFT_PCX, 24, 3, 0}, FixtureCase{"pal.pcx", IFT_PCX_8, 8, 3, 0},
                    FixtureCase{"rgb.tga", IFT_TGA, 24, 3, 0}, FixtureCase{"rle.tga", IFT_TGA, 24, 3, 0},
                    FixtureCase{"pal.tga", IFT_TGA_8, 8, 3, 0}, FixtureCase{"grey.tga", IFT_TGA_8, 8, 3, 0},
                    FixtureCase{"rgb.psd", IFT_PSD, 24, 3, 0}, FixtureCase{"grey.psd", IFT_PSD_8, 8, 3, 0},
                    FixtureCase{"colour.jpg", IFT_JPEG, 24, 3, 2}, FixtureCase{"grey.jpg", IFT_JPEG_8, 8, 3, 2},
                    FixtureCase{"jpeg-named.png", IFT_JPEG, 24, 3, 2}, FixtureCase{"a.gif", IFT_GIF, 8, 3, 0},
                    FixtureCase{"interlaced.gif", IFT_GIF, 8, 3, 0}, FixtureCase{"rgb.tif", IFT_TIFF, 24, 3, 0},
                    FixtureCase{"grey.tif", IFT_TIFF_8, 8, 3, 0}, FixtureCase{"pal.tif", IFT_TIFF_8, 8, 3, 1},
                    FixtureCase{"rgba.tif", IFT_TIFF_32, 32, 4, 1}, FixtureCase{"rgba.png", IFT_PNG_ALPHA, 32, 4, 0},
                    FixtureCase{"a.wbmp", IFT_WBMP, 8, 3, 0}),
    [](const testing::TestParamInfo<FixtureCase>& info) {
        // GoogleTest takes only letters, digits and underscores in a parameter name, and each name
        // once in a suite, so "jpeg-named.png" becomes "jpeg_named_png".
        std::string name = info.param.name;
        for (char& ch : name)
            if (!isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

TEST(CISImageEx, NewImageIsEmptyWithUnknownSourceAndNoTransparency)
{
    CISImageEx image;
    EXPECT_TRUE(image.IsEmpty());
    EXPECT_EQ(image.GetPixelBuffer(), nullptr);
    EXPECT_EQ(image.GetSourceType(), IFT_UNKNOWN);
    // Index 0 is a valid palette entry, so "no transparency" has to be -1.
    EXPECT_EQ(image.GetGifTransparentIndex(), -1);
    EXPECT_EQ(image.GetPngTransparency().index, -1);
    EXPECT_EQ(image.GetPngTransparency().colorType, -1);
    EXPECT_EQ(image.GetResolutionX(), 0);
}

TEST(CISImageEx, AllocateSizesRowsAndPalettePerDepth)
{
    const struct
    {
        // Nine pixels take 9 bits, rounded up to 2 bytes, or 9, 27 and 36 bytes. The 27 shows that
        // rows are not padded to a multiple of four, which the offsets computed in later tests
        // rely on.
        int bits, rowBytes, paletteCount;
    } cases[] = {{1, 2, 2}, {8, 9, 256}, {24, 27, 0}, {32, 36, 0}};
    for (const auto& c : cases) {
        CISImageEx image;
        ASSERT_EQ(image.Allocate(9, 4, c.bits), ISR_OK);
        EXPECT_EQ(image.GetRowBytes(), c.rowBytes) << c.bits;
        EXPECT_EQ(image.GetPaletteCount(), c.paletteCount) << c.bits;
    }
    CISImageEx image;
    EXPECT_EQ(image.Allocate(9, 4, 16), ISR_NO_IMAGE);
    // The size would be 70000 x 70000 x 4, about 19.6 billion bytes, which also overflows a 32-bit
    // product.
    EXPECT_NE(image.Allocate(70000, 70000, 32), ISR_OK);  // beyond a 32-bit process
    EXPECT_TRUE(image.IsEmpty());
}

TEST(CISImageEx, LoadFailuresLeaveTheImageEmpty)
{
    CISImageEx image;
    // Gives the object pixels first, so that being empty afterwards shows that the failed load
    // cleared it.
    ASSERT_EQ(image.Allocate(4, 4, 24), ISR_OK);
    EXPECT_EQ(image.LoadFromFile("", TRUE, IFT_UNKNOWN, 0), ISR_EMPTY_PATH);
    EXPECT_TRUE(image.IsEmpty());
    EXPECT_EQ(image.LoadFromFile(Fixture("missing.png").c_str(), TRUE, IFT_UNKNOWN, 0), ISR_NO_IMAGE);
    // A named type on a missing file is the kit's failure to open it.
    EXPECT_NE(image.LoadFromFile(Fixture("missing.png").c_str(), TRUE, IFT_PNG, 0), ISR_OK);
    // The path of a failed read is still recorded.
    const std::string jpeg = Fixture("colour.jpg");
    // A named type is not corrected by detection: the JPEG is read as a BMP and fails.
    EXPECT_NE(image.LoadFromFile(jpeg.c_str(), TRUE, IFT_BMP, 0), ISR_OK);
    EXPECT_TRUE(image.IsEmpty());
    EXPECT_STREQ(image.GetSourcePath(), jpeg.c_str());
}

TEST(CISImageEx, UnrecognisedContentFallsBackToTheExtensionOrToJpegFromMemory)
{
    CISImageEx image;
    const std::string path = Fixture("trailing.wbmp");
    // Detection does not recognise the content, but here the file name is known and its extension
    // settles the type.
    ASSERT_EQ(image.LoadFromFile(path.c_str(), TRUE, IFT_UNKNOWN, 0), ISR_OK);
    EXPECT_EQ(image.GetSourceType(), IFT_WBMP);

    const std::vector<BYTE> bytes = ReadBytes(path);
    int width = -1, height = -1;
    imgkit::KitSource source;
    source.OpenMemory(bytes.data(), bytes.size());
    // Without a name the last resort is JPEG. The width is set to 0 and does not keep its -1, so
    // detection writes the size even when it knows none.
    EXPECT_EQ(CISImageEx::DetectFileType(source, nullptr, width, height), IFT_JPEG);
    EXPECT_EQ(width, 0);
    // The guess names a type but cannot make the bytes a JPEG, so the load itself fails and leaves
    // the image empty.
    EXPECT_NE(image.LoadFromMemory(bytes.data(), static_cast<UINT>(bytes.size()), TRUE, IFT_UNKNOWN, 0), ISR_OK);
    EXPECT_TRUE(image.IsEmpty());
    EXPECT_STREQ(image.GetSourcePath(), "memory");
}

TEST(CISImageEx, LoadsFromMemoryLikeFromFile)
{
    const std::vector<BYTE> bytes = ReadBytes(Fixture("pal.tga"));
    CISImageEx image;
    ASSERT_EQ(image.LoadFromMemory(bytes.data(), static_cast<UINT>(bytes.size()), FALSE, IFT_UNKNOWN, 0), ISR_OK);
    EXPECT_EQ(image.GetSourceType(), IFT_TGA_8);
    EXPECT_STREQ(image.GetSourcePath(), "memory");
    EXPECT_LE(MaxDifference(image, Fixture("pal.tga.rgb"), 3), 0);
}

TEST(CISImageEx, PngAlphaIsKeptOnlyWhenAsked)
{
    CISImageEx image;
    const std::string path = Fixture("rgba.png");
    // Without alpha the same file is loaded at 24 bits and reported as IFT_PNG, so the source type
    // depends on the option as well as on the file.
    ASSERT_EQ(image.LoadFromFile(path.c_str(), FALSE, IFT_UNKNOWN, 0), ISR_OK);
    EXPECT_EQ(image.GetBits(), 24);
    EXPECT_EQ(image.GetSourceType(), IFT_PNG);
    ASSERT_EQ(image.LoadFromFile(path.c_str(), TRUE, IFT_UNKNOWN, 0), ISR_OK);
    EXPECT_EQ(image.GetBits(), 32);
    EXPECT_EQ(image.GetSourceType(), IFT_PNG_ALPHA);
}

TEST(CISImageEx, FaxTiffKeepsItsSizeAsOneBitAndIsSquaredAsGrey)
{
    CISImageEx fax;
    ASSERT_EQ(fax.LoadFromFile(Fixture("fax.tif").c_str(), TRUE, IFT_UNKNOWN, 0), ISR_OK);
    EXPECT_EQ(fax.GetSourceType(), IFT_TIFF_1);
    EXPECT_EQ(fax.GetBits(), 1);
    EXPECT_EQ(fax.GetWidth(), 1728);
    EXPECT_EQ(fax.GetHeight(), 1100);
    EXPECT_EQ(fax.GetResolutionX(), 204);
    EXPECT_EQ(fax.GetResolutionY(), 98);
    EXPECT_EQ(fax.GetResolutionUnit(), RESUNIT_PER_INCH);
    // Index 0 is white: a white pixel outside the drawn rectangle.
    EXPECT_EQ(fax.GetPixelBuffer()[0] & 0x80, 0);
    // The palette runs from white to black, so a set bit is a black pixel.
    EXPECT_EQ(fax.GetPalette()[0].r, 255);
    EXPECT_EQ(fax.GetPalette()[1].r, 0);
    // A row has 1728 / 8 = 216 bytes, and 300 / 8 is 37, so this is byte 200 * 216 + 37 = 43237.
    // It holds pixels 296 to 303 of row 200, all inside the black rectangle.
    const int blackByte = 200 * fax.GetRowBytes() + 300 / 8;
    EXPECT_EQ(fax.GetPixelBuffer()[blackByte], 0xFF);

    // Loaded as grey, the picture is stretched in height until both resolutions match; the one-bit
    // image above keeps its 1100 rows.
    CISImageEx grey;
    ASSERT_EQ(grey.LoadFromFile(Fixture("faxgrey.tif").c_str(), TRUE, IFT_UNKNOWN, 0), ISR_OK);
    EXPECT_EQ(grey.GetSourceType(), IFT_TIFF_8);
    EXPECT_EQ(grey.GetWidth(), 1728);
    EXPECT_EQ(grey.GetHeight(), 2289);  // 1100 / (98 / 204), truncated
}

TEST(CISImageEx, TiffPagesAreReadByIndex)
{
    CISImageEx image;
    const std::string path = Fixture("pages.tif");
    // Pages count from 0, so this is the second page.
    ASSERT_EQ(image.LoadFromFile(path.c_str(), TRUE, IFT_TIFF, 1), ISR_OK);
    EXPECT_EQ(image.GetWidth(), 8);
    EXPECT_EQ(image.GetTiffPage(), 1);
    EXPECT_EQ(image.GetPixelBuffer()[2], 255);  // blue
    // An index past the last page fails and also clears the page loaded before it.
    EXPECT_NE(image.LoadFromFile(path.c_str(), TRUE, IFT_TIFF, 2), ISR_OK);
    EXPECT_TRUE(image.IsEmpty());
}

TEST(CISImageEx, ResolutionComesFromTheFileOrDefaultsTo300)
{
    CISImageEx image;
    ASSERT_EQ(image.LoadFromFile(Fixture("rgb.tga").c_str(), TRUE, IFT_UNKNOWN, 0), ISR_OK);
    // Nothing usable in the file gives 300 with an unknown unit, so the unit tells the default
    // from a real 300 per inch.
    EXPECT_EQ(image.GetResolutionX(), 300);
    EXPECT_EQ(image.GetResolutionUnit(), RESUNIT_NONE_OR_UNKNOWN);
    ASSERT_EQ(image.LoadFromFile(Fixture("colour.jpg").c_str(), TRUE, IFT_UNKNOWN, 0), ISR_OK);
    EXPECT_EQ(image.GetResolutionX(), 72);
    EXPECT_EQ(image.GetResolutionUnit(), RESUNIT_PER_INCH);
}

TEST(CISImageEx, OnlyJpegBmpPngAndTiffOfTheListedDepthsTakeTheFilesResolution)
{
    const struct
    {
        const char* file;
        BOOL keepAlpha;
        int type;
        // One value serves for both axes, as the resolutions in these files are the same each way.
        double x;
        int unit;
    } cases[] = {
        {"rgba-dpi.png", FALSE, IFT_PNG, 28.34, RESUNIT_PER_CM},  // 2834 per metre
        {"rgba-dpi.png", TRUE, IFT_PNG_ALPHA, 300, RESUNIT_NONE_OR_UNKNOWN},
        {"rgba-dpi.tif", FALSE, IFT_TIFF_32, 300, RESUNIT_NONE_OR_UNKNOWN},
        {"mono-dpi.bmp", TRUE, IFT_BMP_1, 300, RESUNIT_NONE_OR_UNKNOWN},
    };
    for (const auto& c : cases) {
        // Adds the file and the alpha option to every failure message in the loop, as the checks
        // themselves do not print them.
        SCOPED_TRACE(c.file + std::string(c.keepAlpha ? " with alpha" : ""));
        CISImageEx image;
        ASSERT_EQ(image.LoadFromFile(Fixture(c.file).c_str(), c.keepAlpha, IFT_UNKNOWN, 0), ISR_OK);
        EXPECT_EQ(image.GetSourceType(), c.type);
        EXPECT_DOUBLE_EQ(image.GetResolutionX(), c.x);
        EXPECT_DOUBLE_EQ(image.GetResolutionY(), c.x);
        EXPECT_EQ(image.GetResolutionUnit(), c.unit);
    }
}

TEST(CISImageEx, GifKeepsItsTransparentIndexAndKeyedConversionUsesIt)
{
    CISImageEx image;
    ASSERT_EQ(image.LoadFromFile(Fixture("trans.gif").c_str(), TRUE, IFT_UNKNOWN, 0), ISR_OK);
    const int key = image.GetGifTransparentIndex();
    // Must stop the test here, because -1 would index before the palette on the next line.
    ASSERT_GE(key, 0);
    EXPECT_EQ(image.GetPalette()[key].a, 0);
    ASSERT_EQ(image.ConvertTo32BitKeyed(), ISR_OK);
    EXPECT_EQ(image.GetBits(), 32);
    // The image is 37 pixels wide, so this is pixel (8, 8): (8 * 37 + 8) * 4 = byte 1216.
    const BYTE* inside = image.GetPixelBuffer() + (8 * 37 + 8) * 4;  // in the transparent square
    EXPECT_EQ(inside[3], 0);
    // The red byte is still 255, so a transparent pixel loses its alpha but is not zeroed as a
    // whole.
    EXPECT_EQ(inside[0], 255);
    EXPECT_EQ(image.GetPixelBuffer()[3], 255);
}

TEST(CISImageEx, KeyedConversionOfAnOpaqueGifGoesThroughThePalette)
{
    CISImageEx image;
    ASSERT_EQ(image.LoadFromFile(Fixture("a.gif").c_str(), TRUE, IFT_UNKNOWN, 0), ISR_OK);
    // Confirms that there is no key, so the conversion below has to make each pixel opaque.
    ASSERT_EQ(image.GetGifTransparentIndex(), -1);
    ASSERT_EQ(image.ConvertTo32BitKeyed(), ISR_OK);
    for (int i = 0; i < image.GetWidth() * image.GetHeight(); ++i)
        ASSERT_EQ(image.GetPixelBuffer()[i * 4 + 3], 255) << i;
    // Opaque pixels take nothing from the white background on the way down to 24 bits, so the
    // match must be exact.
    EXPECT_LE(MaxDifference(image, Fixture("a.gif.rgb"), 3), 0);
}

// A 2 x 1 8-bit image of palette entries 0 and 1.
void TwoPixelImage(CISImageEx& image, CISImageEx::PaletteEntry first, CISImageEx::PaletteEntry second)
{
    ASSERT_EQ(image.Allocate(2, 1, 8), ISR_OK);
    // The two pixels name entries 0 and 1. Allocate made a full palette, so a test that depends on
    // the remaining entries has to fill them itself.
    image.GetPixelBuffer()[0] = 0;
    image.GetPixelBuffer()[1] = 1;
    image.GetPalette()[0] = first;
    image.GetPalette()[1] = second;
}

TEST(CISImageEx, To32BitsUsesPaletteAlphaOnlyWhenThePaletteHasSome)
{
    const struct
    {
        // With a nonzero alpha anywhere in the palette its values are used as they are, so the
        // first pixel is fully transparent. When all are zero they count as unset and both pixels
        // get 255.
        CISImageEx::PaletteEntry first, second;
        BYTE alpha0, alpha1;
    } cases[] = {
        {{10, 20, 30, 0}, {40, 50, 60, 128}, 0, 128},  // real alpha
        {{10, 20, 30, 0}, {40, 50, 60, 0}, 255, 255},  // all zero: opaque
    };
    for (const auto& c : cases) {
        CISImageEx image;
        TwoPixelImage(image, c.first, c.second);
        image.GetPalette()[2] = image.GetPalette()[255] = CISImageEx::PaletteEntry{};
        // The unused entries get alpha 0 as well, since a single nonzero one would make the
        // palette count as having alpha.
        for (int i = 2; i < 256; ++i)
            image.GetPalette()[i] = c.first;
        ASSERT_EQ(image.ConvertTo32Bit(), ISR_OK);
        // The entry is {10, 20, 30} and its third value comes out first: palette entries start
        // with blue, pixels with red.
        EXPECT_EQ(image.GetPixelBuffer()[0], 30);
        EXPECT_EQ(image.GetPixelBuffer()[3], c.alpha0);
        // Byte 7 is the alpha of the second pixel, 4 + 3.
        EXPECT_EQ(image.GetPixelBuffer()[7], c.alpha1);
    }
}

TEST(CISImageEx, To24BitsBlendsAlphaOntoWhite)
{
    CISImageEx image;
    ASSERT_EQ(image.Allocate(1, 1, 32), ISR_OK);
    const BYTE pixel[4] = {0, 0, 0, 128};
    std::copy(pixel, pixel + 4, image.GetPixelBuffer());
    ASSERT_EQ(image.ConvertTo24Bit(), ISR_OK);
    EXPECT_EQ(image.GetBits(), 24);
    // Black at alpha 128 over white leaves 255 * (255 - 128) / 255 = 127; the margin of 1 allows
    // for rounding.
    EXPECT_NEAR(image.GetPixelBuffer()[0], 127, 1);
}

TEST(CISImageEx, To8BitsDithersToAGivenPaletteOrQuantises)
{
    CISImageEx image;
    ASSERT_EQ(image.LoadFromFile(Fixture("rgb.bmp").c_str(), TRUE, IFT_UNKNOWN, 0), ISR_OK);
    const CISImageEx::PaletteEntry palette[2] = {{0, 0, 0, 0}, {255, 255, 255, 0}};
    CISImageEx twoColours;
    ASSERT_EQ(image.ConvertTo8BitInto(twoColours, palette, 2), ISR_OK);
    EXPECT_EQ(twoColours.GetPaletteCount(), 2);
    // The type tells where the picture came from and not its present depth, so it stays IFT_BMP
    // instead of becoming IFT_BMP_8.
    EXPECT_EQ(twoColours.GetSourceType(), IFT_BMP);
    for (int i = 0; i < twoColours.GetWidth() * twoColours.GetHeight(); ++i)
        ASSERT_LT(twoColours.GetPixelBuffer()[i], 2);
    EXPECT_EQ(image.GetBits(), 24);  // the source is left as it was

    // Without a palette one is worked out from the image. This call converts in place, unlike the
    // one above.
    ASSERT_EQ(image.ConvertTo8Bit(nullptr, 0), ISR_OK);
    EXPECT_EQ(image.GetBits(), 8);
    // Up to 256 colours stand in for the full range, so single bytes may be well off.
    EXPECT_LE(MaxDifference(image, Fixture("rgb.bmp.rgb"), 3), 80);
}

TEST(CISImageEx, OneBitConvertsUpThroughItsPalette)
{
    CISImageEx image;
    ASSERT_EQ(image.LoadFromFile(Fixture("mono.bmp").c_str(), TRUE, IFT_UNKNOWN, 0), ISR_OK);
    CISImageEx indices;
    ASSERT_EQ(image.ConvertTo8BitInto(indices, nullptr, 0), ISR_OK);
    // The result has a full 8-bit palette, although the source has just two entries.
    EXPECT_EQ(indices.GetPaletteCount(), 256);
    ASSERT_EQ(image.ConvertTo32Bit(), ISR_OK);
    EXPECT_LE(MaxDifference(image, Fixture("mono.bmp.rgb"), 3), 0);
}

TEST(CISImageEx, ConversionsOfAnEmptyImageGiveNoImage)
{
    CISImageEx image, target;
    // Each conversion must check for pixels before anything else, in place or into a target, and
    // so must copying and taking over.
    EXPECT_EQ(image.ConvertTo24Bit(), ISR_NO_IMAGE);
    EXPECT_EQ(image.ConvertTo32Bit(), ISR_NO_IMAGE);
    EXPECT_EQ(image.ConvertTo8Bit(nullptr, 0), ISR_NO_IMAGE);
    EXPECT_EQ(image.ConvertTo24BitInto(target), ISR_NO_IMAGE);
    EXPECT_EQ(image.CopyFrom(target), ISR_NO_IMAGE);
    EXPECT_EQ(image.TakeOver(target), ISR_NO_IMAGE);
}

TEST(CISImageEx, TakeOverMovesTheBufferAndCopyFromDuplicates)
{
    CISImageEx source;
    ASSERT_EQ(source.LoadFromFile(Fixture("pal8.bmp").c_str(), TRUE, IFT_UNKNOWN, 0), ISR_OK);
    CISImageEx copy;
    ASSERT_EQ(copy.CopyFrom(source), ISR_OK);
    EXPECT_NE(copy.GetPixelBuffer(), source.GetPixelBuffer());
    EXPECT_EQ(copy.GetSourceType(), IFT_BMP_8);
    EXPECT_EQ(copy.GetSourcePath(), source.GetSourcePath());
    // Remembered before the hand-over, since the source no longer has a buffer afterwards.
    const BYTE* pixels = source.GetPixelBuffer();
    CISImageEx taker;
    ASSERT_EQ(taker.TakeOver(source), ISR_OK);
    // The same address shows that the pixels moved without being copied, while CopyFrom above had
    // to give a different one.
    EXPECT_EQ(taker.GetPixelBuffer(), pixels);
    EXPECT_TRUE(source.IsEmpty());
    // Compared with the copy, because the source has been emptied.
    EXPECT_EQ(taker.GetPaletteCount(), copy.GetPaletteCount());
}

TEST(CISImageEx, ResizeToTheSameSizeCopiesAndAnEmptyImageGivesNoImage)
{
    CISImageEx image, target;
    // The direction is the reverse of the Convert...Into calls: here the argument is the source
    // and the object called on receives the result.
    EXPECT_EQ(target.ResizeInto(image, 10, 10, 0, FALSE), ISR_NO_IMAGE);
    EXPECT_EQ(image.Resize(10, 10, 0, FALSE), ISR_NO_IMAGE);
    ASSERT_EQ(image.LoadFromFile(Fixture("rgb.bmp").c_str(), TRUE, IFT_UNKNOWN, 0), ISR_OK);
    // 37 x 23 is the fixture's own size, so no filter may touch the pixels and all 2553 bytes must
    // match.
    ASSERT_EQ(target.ResizeInto(image, 37, 23, 0, FALSE), ISR_OK);
    EXPECT_EQ(0, memcmp(target.GetPixelBuffer(), image.GetPixelBuffer(), 37 * 23 * 3));
}

TEST(CISImageEx, ResizeKeepsDepthPaletteAndAttributes)
{
    const struct
    {
        const char* file;
        int bits;
        // Asking for grey turns the one-bit image into 8 bits; without it the image stays at one
        // bit.
        BOOL toGrey;
        int expectBits;
    } cases[] = {{"rgb.bmp", 24, FALSE, 24},
                 {"rgba.png", 32, FALSE, 32},
                 {"pal8.bmp", 8, FALSE, 8},
                 {"mono.bmp", 1, FALSE, 1},
                 {"mono.bmp", 1, TRUE, 8}};
    for (const auto& c : cases) {
        for (const int size : {11, 80}) {  // shrinking and enlarging
            CISImageEx image;
            ASSERT_EQ(image.LoadFromFile(Fixture(c.file).c_str(), TRUE, IFT_UNKNOWN, 0), ISR_OK);
            ASSERT_EQ(image.GetBits(), c.bits);
            const int type = image.GetSourceType();
            ASSERT_EQ(image.Resize(size, size / 2, 0, c.toGrey), ISR_OK) << c.file;
            EXPECT_EQ(image.GetWidth(), size);
            EXPECT_EQ(image.GetHeight(), size / 2);
            EXPECT_EQ(image.GetBits(), c.expectBits) << c.file;
            EXPECT_EQ(image.GetSourceType(), type);
            EXPECT_EQ(image.GetResolutionX(), 300);
            CISImageEx rgb;
            // Converting afterwards shows that depth, row size and palette still fit together
            // after the resize.
            ASSERT_EQ(image.ConvertTo24BitInto(rgb), ISR_OK);
        }
    }
}

TEST(CISImageEx, ResizeOfAFlatColourStaysThatColourInEveryMode)
{
    // Runs through the resize methods 0 to 18, each of which must answer ISR_OK.
    for (int method = 0; method <= 18; ++method) {
        CISImageEx image;
        ASSERT_EQ(image.Allocate(13, 7, 24), ISR_OK);
        for (int i = 0; i < 13 * 7; ++i) {
            image.GetPixelBuffer()[i * 3] = 200;
            image.GetPixelBuffer()[i * 3 + 1] = 100;
            image.GetPixelBuffer()[i * 3 + 2] = 50;
        }
        // From 13 x 7 to 5 x 9 shrinks one axis while enlarging the other; 29 x 9 enlarges both.
        for (const int width : {5, 29}) {
            CISImageEx resized;
            ASSERT_EQ(resized.ResizeInto(image, width, 9, method, FALSE), ISR_OK) << method;
            for (int i = 0; i < width * 9; ++i) {
                // In a flat image a filter averages equal values, so weights that do not add up to
                // one, or an edge mixed with something else, would move the 200.
                ASSERT_EQ(resized.GetPixelBuffer()[i * 3], 200) << method;
                ASSERT_EQ(resized.GetPixelBuffer()[i * 3 + 2], 50) << method;
            }
        }
    }
}

TEST(CISImageEx, CropTakesTheSameAreaWhicheverWayTheEdgesCome)
{
    CISImageEx source;
    ASSERT_EQ(source.LoadFromFile(Fixture("rgb.bmp").c_str(), TRUE, IFT_UNKNOWN, 0), ISR_OK);
    CISImageEx a, b;
    a.CopyFrom(source);
    b.CopyFrom(source);
    ASSERT_EQ(a.Crop(3, 4, 20, 15), ISR_OK);
    // The same corners in the opposite order; the edges have to be sorted before the size is
    // taken.
    ASSERT_EQ(b.Crop(20, 15, 3, 4), ISR_OK);
    // The right and bottom edges are not included: 20 - 3 = 17 columns and 15 - 4 = 11 rows.
    ASSERT_EQ(a.GetWidth(), 17);
    ASSERT_EQ(a.GetHeight(), 11);
    EXPECT_EQ(0, memcmp(a.GetPixelBuffer(), b.GetPixelBuffer(), 17 * 11 * 3));
    // The first cropped row starts at source pixel (3, 4), which is byte (4 * 37 + 3) * 3 = 453.
    EXPECT_EQ(0, memcmp(a.GetPixelBuffer(), source.GetPixelBuffer() + (4 * 37 + 3) * 3, 17 * 3));
}

TEST(CISImageEx, CropOfOneBitImagesShiftsTheBits)
{
    CISImageEx image;
    ASSERT_EQ(image.Allocate(16, 2, 1), ISR_OK);
    // Two bytes make a row, so the first row has four clear, eight set and four clear pixels, and
    // the second is blank.
    const BYTE rows[4] = {0x0F, 0xF0, 0x00, 0x00};
    std::copy(rows, rows + 4, image.GetPixelBuffer());
    ASSERT_EQ(image.Crop(4, 0, 12, 1), ISR_OK);
    EXPECT_EQ(image.GetWidth(), 8);
    // Pixels 4 to 11 lie across two bytes, so the low half of 0x0F and the high half of 0xF0 must
    // be joined into one 0xFF.
    EXPECT_EQ(image.GetPixelBuffer()[0], 0xFF);
}

TEST(CISImageEx, CropIsClippedToTheImage)
{
    CISImageEx image;
    EXPECT_EQ(image.Crop(0, 0, 1, 1), ISR_NO_IMAGE);
    ASSERT_EQ(image.Allocate(10, 10, 8), ISR_OK);
    // Left and top are raised to 0 and 5, right and bottom lowered to 10, which leaves 10 x 5.
    ASSERT_EQ(image.Crop(-5, 5, 50, 50), ISR_OK);
    EXPECT_EQ(image.GetWidth(), 10);
    EXPECT_EQ(image.GetHeight(), 5);
    // Nothing is left after clipping, which is an error and not an empty result.
    EXPECT_NE(image.Crop(20, 20, 30, 30), ISR_OK);
}

TEST(CISImageEx, PhotoCdReadsItsBaseImage)
{
    CISImageEx image;
    ASSERT_EQ(image.LoadFromFile(Fixture("photo.pcd").c_str(), TRUE, IFT_UNKNOWN, 0), ISR_OK);
    EXPECT_EQ(image.GetSourceType(), IFT_PCD);
    EXPECT_EQ(image.GetWidth(), 768);
    EXPECT_EQ(image.GetHeight(), 512);
    // Yellow at the top, navy at the bottom.
    const BYTE* top = image.GetPixelBuffer();
    const BYTE* bottom = top + 511 * image.GetRowBytes();
    // The bounds are loose, as they only need to tell yellow, with much red and little blue, from
    // navy. They would catch a picture that is upside down or has red and blue swapped.
    EXPECT_GT(top[0], 200);
    EXPECT_LT(top[2], 60);
    EXPECT_LT(bottom[0], 60);
    EXPECT_GT(bottom[2], 90);
}

TEST(GetImageFileSize, StoresTheSizeOnlyOnSuccess)
{
    // The preset -7 is no real size, so it shows that a failure leaves both variables alone. A
    // caller has to preset them in the same way to notice one.
    int width = -7, height = -7;
    GetImageFileSize(Fixture("missing.bmp").c_str(), width, height);
    EXPECT_EQ(width, -7);
    EXPECT_EQ(height, -7);
    GetImageFileSize(Fixture("rgb.tga").c_str(), width, height);
    EXPECT_EQ(width, 37);
    EXPECT_EQ(height, 23);
}

}  // namespace
