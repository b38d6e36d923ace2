// The GDI side of the image class: the off-screen surface's blending and
// copy-back, drawing at a point, capture into RGB and shaped regions. Each
// test paints into a 24-bit DIB selected into a memory context, which stands
// for the window the page view paints.
#include "platform/afxwin/CClientDC.h"
#include "platform/imgkit/KitGdi.h"
#include "ui/image/CDIBSMemDC.h"
#include "ui/image/CISImageEx.h"
#include "ui/image/CQZCompatibleDC.h"
#include "ui/image/CShapedWindowRgn.h"
#include "tests/testpaths/TestPaths.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// A memory device context over a top-down 24-bit DIB: the paint target.
class Canvas
{
public:
    // The height in the bitmap header is negated so that row 0 lies first in memory and At can
    // index rows from the top.
    Canvas(int width, int height) : m_width(width), m_height(height)
    {
        dc.CreateCompatibleDC(nullptr);
        BITMAPINFO info{};
        info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), width, -height, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
        m_dib = CreateDIBSection(dc.GetSafeHdc(), &info, DIB_RGB_COLORS, &m_bits, nullptr, 0);
        // The bitmap that came with the DC is kept so that the destructor can put it back.
        m_old = SelectObject(dc.GetSafeHdc(), m_dib);
    }
    ~Canvas()
    {
        // GDI does not delete a bitmap that is still selected into a DC, so the old one goes back
        // first. The dc member is destroyed after this body and is still usable here.
        SelectObject(dc.GetSafeHdc(), m_old);
        DeleteObject(m_dib);
    }
    // Red, green, blue of a pixel.
    std::vector<int> At(int x, int y) const
    {
        // GDI may batch drawing calls, so they are flushed before the bits are read directly from
        // memory.
        GdiFlush();
        const BYTE* p =
            static_cast<const BYTE*>(m_bits) + static_cast<size_t>(y) * Stride() + static_cast<size_t>(x) * 3;
        // A 24-bit DIB stores blue, green, red, so the bytes are turned round here.
        return {p[2], p[1], p[0]};
    }
    void Fill(COLORREF colour) { dc.FillSolidRect(0, 0, m_width, m_height, colour); }
    // DIB rows are padded to a multiple of four bytes: a width of 5 needs 15 bytes and takes 16.
    size_t Stride() const { return (static_cast<size_t>(m_width) * 3 + 3) & ~size_t(3); }

    CDC dc;

private:
    int m_width, m_height;
    HBITMAP m_dib = nullptr;
    HGDIOBJ m_old = nullptr;
    void* m_bits = nullptr;
};

std::vector<int> Rgb(int r, int g, int b)
{
    return {r, g, b};
}

// One source pixel blended over a plain background. Colour channels are equal within a case, both
// in the background and in the source, so a single expected number serves for red, green and blue.
struct BlendCase
{
    COLORREF background;
    BYTE source[4];  // red, green, blue, alpha
    BYTE opacity;
    int expected;  // every channel
};

TEST(CDIBSMemDC, BlendArithmetic)
{
    // In the last case the difference is 100 and the alpha 64, so 100 + floor(64 x 100 / 256)
    // gives 125.
    const BlendCase cases[] = {
        {RGB(255, 255, 255), {0, 0, 0, 0}, 255, 255},    // alpha 0 leaves the pixel
        {RGB(255, 255, 255), {9, 9, 9, 255}, 255, 9},    // alpha 255 copies
        {RGB(255, 255, 255), {0, 0, 0, 128}, 255, 127},  // 255 + floor(128 x -255 / 256)
        {RGB(0, 0, 0), {255, 255, 255, 255}, 128, 126},  // C = 127: floor(127 x 255 / 256)
        {RGB(0, 0, 0), {255, 255, 255, 255}, 0, 0},      // opacity 0 draws nothing
        {RGB(100, 100, 100), {200, 200, 200, 64}, 255, 125},
    };
    for (const BlendCase& c : cases) {
        Canvas canvas(4, 4);
        // The canvas itself is not filled: the surface starts out in the target's background
        // colour, and that is what the pixel is blended over.
        canvas.dc.SetBkColor(c.background);
        {
            // The surface lives in an inner scope because the canvas may be read only after the
            // surface has gone and its contents have been copied back.
            CRect area(0, 0, 4, 4);
            CDIBSMemDC surface(&canvas.dc, &area, nullptr, TRUE, TRUE, FALSE, FALSE);
            ASSERT_TRUE(surface.IsValid());
            BYTE pixel[4] = {c.source[0], c.source[1], c.source[2], c.source[3]};
            ASSERT_TRUE(surface.BlendRGBA(pixel, 1, 1, POINT{1, 2}, c.opacity));
        }
        EXPECT_EQ(canvas.At(1, 2), Rgb(c.expected, c.expected, c.expected)) << c.expected;
        // Two pixels away from the blended one must still match each other.
        EXPECT_EQ(canvas.At(0, 0), canvas.At(3, 3));
    }
}

TEST(CDIBSMemDC, BlendsOnlyWhereTheImageOverlapsTheClipBox)
{
    Canvas canvas(6, 6);
    canvas.Fill(RGB(0, 0, 0));
    // Set after the fill, so the surface sees this blue whatever background colour the fill leaves
    // in the DC.
    canvas.dc.SetBkColor(RGB(0, 0, 128));
    // Alpha is 255 as well, so the image replaces what it covers instead of mixing with it.
    const std::vector<BYTE> white(4 * 4 * 4, 255);
    {
        CRect area(1, 1, 5, 5);
        CDIBSMemDC surface(&canvas.dc, &area, nullptr, TRUE, TRUE, FALSE, FALSE);
        // The image spans 3 to 6 in both directions and the area ends before 5, so just the 2 x 2
        // pixels from (3, 3) to (4, 4) are drawn. Being cut off, even completely as in the next
        // call, still counts as success.
        EXPECT_TRUE(surface.BlendRGBA(white.data(), 4, 4, POINT{3, 3}, 255));
        EXPECT_TRUE(surface.BlendRGBA(white.data(), 4, 4, POINT{20, 20}, 255));  // wholly outside
    }
    EXPECT_EQ(canvas.At(3, 3), Rgb(255, 255, 255));
    EXPECT_EQ(canvas.At(4, 4), Rgb(255, 255, 255));
    EXPECT_EQ(canvas.At(5, 5), Rgb(0, 0, 0));    // outside the area
    EXPECT_EQ(canvas.At(2, 2), Rgb(0, 0, 128));  // the area's background
}

TEST(CDIBSMemDC, AnEmptyAreaDrawsStraightIntoTheTarget)
{
    Canvas canvas(4, 4);
    canvas.Fill(RGB(10, 20, 30));
    CRect empty(2, 2, 2, 2);
    {
        CDIBSMemDC surface(&canvas.dc, &empty, nullptr, TRUE, TRUE, FALSE, FALSE);
        // IsValid reports whether there is an off-screen bitmap, not whether drawing works: the
        // calls below succeed on the target itself.
        EXPECT_FALSE(surface.IsValid());
        const BYTE pixel[4] = {255, 255, 255, 255};
        EXPECT_TRUE(surface.BlendRGBA(pixel, 1, 1, POINT{0, 0}, 255));
        // This lands on the pixel blended just before, so (1, 2, 3) is the colour that stays.
        surface.FillSolidRect(0, 0, 1, 1, RGB(1, 2, 3));
    }
    EXPECT_EQ(canvas.At(0, 0), Rgb(1, 2, 3));
    EXPECT_EQ(canvas.At(1, 1), Rgb(10, 20, 30));
}

TEST(CDIBSMemDC, CopyBackOffLeavesTheTargetAlone)
{
    Canvas canvas(4, 4);
    canvas.Fill(RGB(10, 20, 30));
    {
        CRect area(0, 0, 4, 4);
        CDIBSMemDC surface(&canvas.dc, &area, nullptr, FALSE, FALSE, FALSE, FALSE);
        surface.FillSolidRect(0, 0, 4, 4, RGB(200, 0, 0));
        std::vector<BYTE> rgb(4 * 4 * 3);
        // Reads the surface's own pixels, which shows that the red was drawn there although the
        // target never receives it.
        ASSERT_TRUE(surface.CopyToRGB(rgb.data(), 4, 4, POINT{0, 0}));
        EXPECT_EQ(rgb[0], 200);
        // Byte 47 is the last of 4 x 4 x 3 and holds the blue of pixel (3, 3); byte 0 is the red
        // of pixel (0, 0).
        EXPECT_EQ(rgb[47], 0);
    }
    EXPECT_EQ(canvas.At(2, 2), Rgb(10, 20, 30));
}

// The object printers move the surface's window origin so that a control
// paints from its own (0, 0) into its place.
TEST(CDIBSMemDC, AMovedWindowOriginShiftsWhatIsDrawn)
{
    Canvas canvas(8, 8);
    canvas.Fill(RGB(255, 255, 255));
    {
        CRect area(0, 0, 8, 8);
        CDIBSMemDC surface(&canvas.dc, &area, nullptr, TRUE, TRUE, FALSE, FALSE);
        // The window origin is subtracted from logical coordinates, so with (-3, -2) the point (0,
        // 0) lands on pixel (3, 2), and the 2 x 2 square covers (3, 2) to (4, 3).
        const CPoint old = surface.SetWindowOrg(-3, -2);
        surface.FillSolidRect(0, 0, 2, 2, RGB(200, 0, 0));
        // With the former origin back in place, the next fill at (0, 0) hits pixel (0, 0) again.
        surface.SetWindowOrg(old.x, old.y);
        surface.FillSolidRect(0, 0, 1, 1, RGB(0, 0, 200));
    }
    EXPECT_EQ(canvas.At(3, 2), Rgb(200, 0, 0));
    EXPECT_EQ(canvas.At(4, 3), Rgb(200, 0, 0));
    EXPECT_EQ(canvas.At(2, 2), Rgb(255, 255, 255));
    EXPECT_EQ(canvas.At(5, 4), Rgb(255, 255, 255));
    EXPECT_EQ(canvas.At(0, 0), Rgb(0, 0, 200));
}

// In logical coordinates the surface takes the target's mapping: a target
// that shows each logical unit as 2 x 2 pixels gets its drawing at that
// scale and place.
TEST(CDIBSMemDC, LogicalCoordinatesFollowTheTargetsMapping)
{
    Canvas canvas(8, 8);
    canvas.Fill(RGB(255, 255, 255));
    // The mode has to come first, because GDI ignores changes to the extents while a fixed mode
    // such as MM_TEXT is set.
    canvas.dc.SetMapMode(MM_ANISOTROPIC);
    canvas.dc.SetWindowExt(1, 1);
    canvas.dc.SetViewportExt(2, 2);
    {
        // Four logical units at two pixels each cover the whole 8 x 8 canvas.
        CRect area(0, 0, 4, 4);
        // The sixth argument is what turns on logical coordinates; the other tests pass FALSE
        // there and work in pixels.
        CDIBSMemDC surface(&canvas.dc, &area, nullptr, TRUE, TRUE, TRUE, FALSE);
        ASSERT_TRUE(surface.IsValid());
        // The unit square at logical (1, 1) becomes pixels 2 and 3 in both directions, so pixels 1
        // and 4 stay white.
        surface.FillSolidRect(1, 1, 1, 1, RGB(200, 0, 0));
    }
    canvas.dc.SetMapMode(MM_TEXT);
    EXPECT_EQ(canvas.At(2, 2), Rgb(200, 0, 0));
    EXPECT_EQ(canvas.At(3, 3), Rgb(200, 0, 0));
    EXPECT_EQ(canvas.At(1, 1), Rgb(255, 255, 255));
    EXPECT_EQ(canvas.At(4, 4), Rgb(255, 255, 255));
}

// The bitmap is the DC's for its life and free again afterwards: a bitmap
// can be selected into one DC at a time.
TEST(CQZCompatibleDC, HoldsTheBitmapForItsLifeOnly)
{
    CBitmap bitmap;
    // The bitmap is made compatible with the screen. A fresh memory DC holds a monochrome bitmap
    // and would yield a monochrome one.
    CClientDC screen(nullptr);
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screen, 4, 4));
    {
        CQZCompatibleDC memory(nullptr, &bitmap);
        ASSERT_NE(memory.GetSafeHdc(), nullptr);
        EXPECT_EQ(::GetCurrentObject(memory, OBJ_BITMAP), bitmap.GetSafeHandle());
        memory.FillSolidRect(0, 0, 4, 4, RGB(0, 200, 0));
    }
    CDC other;
    ASSERT_TRUE(other.CreateCompatibleDC(nullptr));
    // SelectObject returns null for a bitmap that another DC still holds, so a non-null result
    // proves that the first DC let go of it.
    const HGDIOBJ old = ::SelectObject(other, bitmap.GetSafeHandle());
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(other.GetPixel(1, 1), RGB(0, 200, 0));
    ::SelectObject(other, old);
}

TEST(CISImageEx, DrawAlphaTakesOnlyThirtyTwoBitImages)
{
    Canvas canvas(4, 4);
    canvas.Fill(RGB(0, 0, 0));
    CISImageEx image;
    ASSERT_EQ(image.Allocate(2, 2, 24), ISR_OK);
    // Two rows of two pixels take 12 bytes, as the image's rows carry no padding. The pixels are
    // white, so any drawing would show on the black canvas.
    std::fill(image.GetPixelBuffer(), image.GetPixelBuffer() + 12, 255);
    CRect area(0, 0, 4, 4);
    {
        CDIBSMemDC surface(&canvas.dc, &area, nullptr, TRUE, FALSE, FALSE, FALSE);
        // A wrong depth gives the same code as an image without pixels, which is tried next.
        EXPECT_EQ(image.DrawAlpha(surface, POINT{0, 0}, 255), ISR_NO_IMAGE);
        CISImageEx empty;
        EXPECT_EQ(empty.DrawAlpha(surface, POINT{0, 0}, 255), ISR_NO_IMAGE);
    }
    EXPECT_EQ(canvas.At(0, 0), Rgb(0, 0, 0));
}

TEST(CISImageEx, DrawPutsEveryDepthAtThePoint)
{
    // Each depth encodes the same two pixels, (10, 20, 30) and (40, 50, 60), so the checks below
    // are shared.
    for (int bits : {1, 8, 24, 32}) {
        Canvas canvas(5, 5);
        canvas.Fill(RGB(0, 0, 0));
        CISImageEx image;
        ASSERT_EQ(image.Allocate(2, 1, bits), ISR_OK);
        BYTE* p = image.GetPixelBuffer();
        // Palette entries are ordered blue, green, red, the reverse of the image's own pixel
        // bytes.
        image.GetPalette()[0] = CISImageEx::PaletteEntry{30, 20, 10, 0};
        image.GetPalette()[1] = CISImageEx::PaletteEntry{60, 50, 40, 0};
        if (bits == 1) {
            // The highest bit is the leftmost pixel: 0x40 is 01 followed by six zero bits.
            p[0] = 0x40;  // pixel 0 index 0, pixel 1 index 1
        } else if (bits == 8) {
            p[0] = 0;
            p[1] = 1;
        } else {
            const int step = bits / 8;
            for (int i = 0; i < 2; ++i) {
                p[i * step] = static_cast<BYTE>(10 + 30 * i);
                p[i * step + 1] = static_cast<BYTE>(20 + 30 * i);
                p[i * step + 2] = static_cast<BYTE>(30 + 30 * i);
                if (step == 4)
                    p[i * step + 3] = 255;
            }
        }
        ASSERT_EQ(image.Draw(canvas.dc.GetSafeHdc(), POINT{2, 3}, nullptr), ISR_OK) << bits;
        EXPECT_EQ(canvas.At(2, 3), Rgb(10, 20, 30)) << bits;
        EXPECT_EQ(canvas.At(3, 3), Rgb(40, 50, 60)) << bits;
        EXPECT_EQ(canvas.At(1, 3), Rgb(0, 0, 0)) << bits;
    }
}

// Stays within a byte up to x = 63, where it gives 252; a wider page would wrap round to 0.
BYTE GradientAt(int x)
{
    return static_cast<BYTE>(x * 4);
}

// Checks a captured page: the gradient of GradientAt with the PNG blended
// over it at `at` by the surface's arithmetic.
void ExpectBlendedPage(const imgkit::KitBitmap& shot, const CISImageEx& png, POINT at)
{
    for (int y = 0; y < shot.Height(); ++y)
        for (int x = 0; x < shot.Width(); ++x) {
            // Red rises while blue falls: column 10 is (40, 0, 215).
            int expected[3] = {GradientAt(x), 0, 255 - GradientAt(x)};
            const int ix = x - at.x, iy = y - at.y;
            if (ix >= 0 && iy >= 0 && ix < png.GetWidth() && iy < png.GetHeight()) {
                const BYTE* s = png.GetPixelBuffer() + (iy * png.GetWidth() + ix) * 4;
                for (int c = 0; c < 3; ++c) {
                    // The difference is negative where the source is darker than the page.
                    const int n = s[3] * (s[c] - expected[c]);
                    // Integer division truncates towards zero but the blend rounds down, so
                    // negative values are handled apart: -1 becomes -1, not 0. Alpha 255 has to
                    // copy, since 255 x 255 / 256 would reach only 254.
                    expected[c] = s[3] == 255 ? s[c] : expected[c] + (n >= 0 ? n / 256 : -((-n + 255) / 256));
                }
            }
            const BYTE* p = shot.Row(y) + x * 3;
            // A fatal check leaves this helper at the first wrong pixel, so a bad page gives one
            // message instead of thousands.
            ASSERT_EQ(Rgb(p[0], p[1], p[2]), Rgb(expected[0], expected[1], expected[2])) << x << "," << y;
        }
}

void PaintGradient(CDC& dc, int width, int height)
{
    for (int x = 0; x < width; ++x)
        dc.FillSolidRect(x, 0, 1, height, RGB(GradientAt(x), 0, 255 - GradientAt(x)));
}

// A page painted through the surface: a horizontal gradient background and
// a 32-bit PNG blended over it, put back on the target and read from it
// with the kit's DC capture, as the page view's screen capture does.
TEST(CDIBSMemDC, CapturedPageShowsThePngBlendedOverTheGradient)
{
    CISImageEx png;
    ASSERT_EQ(png.LoadFromFile((TestPath(QZ_IMAGE_FIXTURES) + "/rgba.png").c_str(), TRUE, IFT_UNKNOWN, 0), ISR_OK);
    // DrawAlpha refuses other depths, and ExpectBlendedPage steps through the pixels four bytes at
    // a time.
    ASSERT_EQ(png.GetBits(), 32);
    const int width = 64, height = 40;
    const POINT at{9, 7};
    Canvas canvas(width, height);
    // Black appears nowhere in the gradient, so a page that was not copied back cannot pass.
    canvas.Fill(RGB(0, 0, 0));
    {
        // Without a rectangle the surface covers the target's clip box, here the whole canvas.
        CDIBSMemDC surface(&canvas.dc, nullptr, nullptr, TRUE, TRUE, FALSE, FALSE);
        ASSERT_TRUE(surface.IsValid());
        PaintGradient(surface, width, height);
        ASSERT_EQ(png.DrawAlpha(surface, at, 255), ISR_OK);
    }
    imgkit::KitBitmap shot;
    ASSERT_EQ(imgkit::DCToRGB(canvas.dc.GetSafeHdc(), 0, 0, width, height, shot), imgkit::kOk);
    ExpectBlendedPage(shot, png, at);
}

// The same page painted by a real window in WM_PAINT, through a surface over
// the paint context's clip box, and read back from the window's DC.
struct PaintedPage
{
    // Borrowed: the image must outlive the window that paints it.
    const CISImageEx* png = nullptr;
    POINT at{0, 0};
};

LRESULT CALLBACK PageWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_PAINT)
        return DefWindowProcA(hwnd, message, wParam, lParam);
    // The test stores this pointer before it forces the first paint; painting earlier would
    // dereference null.
    auto* page = reinterpret_cast<PaintedPage*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(hwnd, &paint);
    {
        // The inner scope makes the surface copy itself back before EndPaint gives up the DC.
        CDIBSMemDC surface(CDC::FromHandle(dc), nullptr, nullptr, TRUE, TRUE, FALSE, FALSE);
        RECT client;
        GetClientRect(hwnd, &client);
        PaintGradient(surface, client.right, client.bottom);
        page->png->DrawAlpha(surface, page->at, 255);
    }
    EndPaint(hwnd, &paint);
    return 0;
}

TEST(CDIBSMemDC, AWindowPaintedThroughTheSurfaceShowsTheBlendedPage)
{
    CISImageEx png;
    ASSERT_EQ(png.LoadFromFile((TestPath(QZ_IMAGE_FIXTURES) + "/rgba.png").c_str(), TRUE, IFT_UNKNOWN, 0), ISR_OK);
    PaintedPage page{&png, POINT{9, 7}};
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = PageWindowProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "QzImagePageTest";
    RegisterClassA(&windowClass);
    // A popup without a border has a client area equal to its 64 x 40 size, and being topmost
    // keeps ordinary windows from covering the pixels that are read back.
    HWND hwnd = CreateWindowExA(WS_EX_TOPMOST, "QzImagePageTest", "", WS_POPUP | WS_VISIBLE, 0, 0, 64, 40, nullptr,
                                nullptr, windowClass.hInstance, nullptr);
    ASSERT_NE(hwnd, nullptr);
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&page));
    InvalidateRect(hwnd, nullptr, FALSE);
    // UpdateWindow sends WM_PAINT straight to the window procedure, so the page is painted on
    // return without a message loop.
    UpdateWindow(hwnd);
    HDC dc = GetDC(hwnd);
    imgkit::KitBitmap shot;
    // The result is checked only after the DC and the window are released, so a failed capture
    // does not leave the window behind.
    const int captured = imgkit::DCToRGB(dc, 0, 0, 64, 40, shot);
    ReleaseDC(hwnd, dc);
    DestroyWindow(hwnd);
    ASSERT_EQ(captured, imgkit::kOk);
    ExpectBlendedPage(shot, png, page.at);
}

// Metafiles are rendered at their natural size on white; from memory they
// give nothing.
TEST(CISImageEx, RendersEnhancedMetafilesFromFilesOnly)
{
    const std::string path = TestPath(QZ_BUILD_DIR) + "/tests/ui/image/red.emf";
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    const RECT frame{0, 0, 2540, 1270};  // 1 x 0.5 inch in 0.01 mm
    HDC recorder = CreateEnhMetaFileA(nullptr, path.c_str(), &frame, nullptr);
    ASSERT_NE(recorder, nullptr);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    // Measured in screen pixels: at 96 dpi the square runs from (24, 12) to (48, 24), clear of the
    // corner checked below.
    const RECT square{dpi / 4, dpi / 8, dpi / 2, dpi / 4};
    FillRect(recorder, &square, red);
    DeleteObject(red);
    // Closing the recorder completes the file; deleting the handle frees the metafile object but
    // leaves the file on disk.
    DeleteEnhMetaFile(CloseEnhMetaFile(recorder));

    CISImageEx image;
    ASSERT_EQ(image.LoadFromFile(path.c_str(), TRUE, IFT_UNKNOWN, 0), ISR_OK);
    EXPECT_EQ(image.GetSourceType(), IFT_EMF);
    EXPECT_EQ(image.GetBits(), 24);
    // The size follows from the frame and the screen resolution, with two pixels of slack for
    // rounding.
    EXPECT_NEAR(image.GetWidth(), dpi, 2);
    EXPECT_NEAR(image.GetHeight(), dpi / 2, 2);
    const BYTE* corner = image.GetPixelBuffer();
    EXPECT_EQ(Rgb(corner[0], corner[1], corner[2]), Rgb(255, 255, 255));

    // The middle of the red square: at 96 dpi this is row 18, column 36.
    const BYTE* inside = image.GetPixelBuffer() + (3 * dpi / 16) * image.GetRowBytes() + (3 * dpi / 8) * 3;
    EXPECT_EQ(Rgb(inside[0], inside[1], inside[2]), Rgb(255, 0, 0));

    std::vector<BYTE> bytes;
    {
        std::ifstream file(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    ASSERT_FALSE(bytes.empty());
    // The load reports success yet leaves the image empty, dropping the picture it held from the
    // file.
    EXPECT_EQ(image.LoadFromMemory(bytes.data(), static_cast<UINT>(bytes.size()), TRUE, IFT_EMF, 0), ISR_OK);
    EXPECT_TRUE(image.IsEmpty());
    DeleteFileA(path.c_str());
}

// --- Shaped regions --------------------------------------------------------

void FillImage(CISImageEx& image, int width, int height, BYTE r, BYTE g, BYTE b)
{
    // A failed assertion leaves just this helper, and the calling test carries on.
    ASSERT_EQ(image.Allocate(width, height, 24), ISR_OK);
    for (int i = 0; i < width * height; ++i) {
        image.GetPixelBuffer()[i * 3] = r;
        image.GetPixelBuffer()[i * 3 + 1] = g;
        image.GetPixelBuffer()[i * 3 + 2] = b;
    }
}

void SetPixel24(CISImageEx& image, int x, int y, BYTE r, BYTE g, BYTE b)
{
    BYTE* p = image.GetPixelBuffer() + (y * image.GetWidth() + x) * 3;
    p[0] = r;
    p[1] = g;
    p[2] = b;
}

TEST(CShapedWindowRgn, AnAllTransparentMaskLeavesNothingOpaque)
{
    CISImageEx mask;
    FillImage(mask, 10, 8, 255, 0, 255);
    CShapedWindowRgn shape;
    ASSERT_EQ(shape.CreateFromImage(mask, nullptr, RGB(255, 0, 255)), 1);
    ASSERT_NE(shape.GetRegion(), nullptr);
    CRect box;
    // The region object exists but holds no area, which is different from a null pointer.
    EXPECT_EQ(shape.GetRegion()->GetRgnBox(&box), NULLREGION);
    EXPECT_EQ(shape.GetTransparentRegion()->GetRgnBox(&box), SIMPLEREGION);
    EXPECT_EQ(box, CRect(0, 0, 10, 8));
}

TEST(CShapedWindowRgn, OnlyTheExactColourIsCutAway)
{
    CISImageEx mask;
    FillImage(mask, 4, 4, 255, 0, 255);
    // One step off in red and blue is enough to keep the pixel opaque.
    SetPixel24(mask, 1, 2, 254, 0, 254);
    CShapedWindowRgn shape;
    ASSERT_EQ(shape.CreateFromImage(mask, nullptr, RGB(255, 0, 255)), 1);
    EXPECT_TRUE(shape.GetRegion()->PtInRegion(1, 2));
    EXPECT_FALSE(shape.GetRegion()->PtInRegion(2, 2));
    EXPECT_TRUE(shape.GetTransparentRegion()->PtInRegion(2, 2));
}

TEST(CShapedWindowRgn, ATransparentStripeLeavesTwoRunsPerRow)
{
    CISImageEx mask;
    FillImage(mask, 100, 100, 0, 0, 0);
    for (int y = 0; y < 100; ++y)
        for (int x = 40; x < 60; ++x)
            SetPixel24(mask, x, y, 255, 255, 255);
    CShapedWindowRgn shape;
    ASSERT_EQ(shape.CreateFromImage(mask, nullptr, RGB(255, 255, 255)), 1);
    CRgn expected, right;
    // Region rectangles exclude their right and bottom edges, so this one covers columns 0 to 39.
    expected.CreateRectRgn(0, 0, 40, 100);
    right.CreateRectRgn(60, 0, 100, 100);
    expected.CombineRgn(&expected, &right, RGN_OR);
    EXPECT_TRUE(shape.GetRegion()->EqualRgn(&expected));
}

TEST(CShapedWindowRgn, AGivenSizeResizesTheMaskFirst)
{
    CISImageEx mask;
    FillImage(mask, 100, 80, 10, 10, 10);
    // Starting from 32 bits shows that the call changes the caller's mask: it comes back with 24
    // bits and in the new size.
    mask.ConvertTo32Bit();
    CShapedWindowRgn shape;
    const CSize size(50, 40);
    ASSERT_EQ(shape.CreateFromImage(mask, &size, RGB(0, 0, 0)), 1);
    EXPECT_EQ(mask.GetBits(), 24);
    EXPECT_EQ(mask.GetWidth(), 50);
    CRect box;
    shape.GetRegion()->GetRgnBox(&box);
    EXPECT_EQ(box, CRect(0, 0, 50, 40));
}

TEST(CShapedWindowRgn, ManyRunsAreCombinedFromSeveralRegionsIntoTheSameShape)
{
    // A checkerboard of 64 x 64 gives 2048 runs: more than one batch.
    CISImageEx mask;
    FillImage(mask, 64, 64, 0, 0, 0);
    CRgn expected;
    // CombineRgn needs an existing region as its destination, so the union starts from an empty
    // one.
    expected.CreateRectRgn(0, 0, 0, 0);
    // Odd rows start one column later, giving 32 single-pixel runs per row, none of which touches
    // another along the row.
    for (int y = 0; y < 64; ++y)
        for (int x = (y & 1); x < 64; x += 2) {
            SetPixel24(mask, x, y, 255, 255, 255);
            CRgn cell;
            cell.CreateRectRgn(x, y, x + 1, y + 1);
            expected.CombineRgn(&expected, &cell, RGN_OR);
        }
    CShapedWindowRgn shape;
    ASSERT_EQ(shape.CreateFromImage(mask, nullptr, RGB(0, 0, 0)), 1);
    EXPECT_TRUE(shape.GetRegion()->EqualRgn(&expected));
}

TEST(CShapedWindowRgn, ANullBitmapMakesNoRegion)
{
    EXPECT_EQ(CShapedWindowRgn::RegionFromBitmap(nullptr, RGB(0, 0, 0)), nullptr);
    CShapedWindowRgn shape;
    EXPECT_EQ(shape.GetRegion(), nullptr);
    CISImageEx empty;
    // An image without pixels yields 0, where a region that was made yields 1.
    EXPECT_EQ(shape.CreateFromImage(empty, nullptr, RGB(0, 0, 0)), 0);
}

}  // namespace
