// The slide show painting into a real off-screen surface: the cross-fade's
// blend of two slides, and the resize modes on a picture of four coloured
// quarters (a fixture of the page objects' tests).
#include "tests/ui/slideshow/SlideShowTestKit.h"
#include "ui/image/CDIBSMemDC.h"
#include "tests/testpaths/TestPaths.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A control whose slides "black" and "white" are 40 x 40 of that colour;
// other paths are read from their files.
class CColourCtrl : public CQZSlideShowCtrl
{
protected:
    BOOL LoadSlideImage(CISImageEx& image, const CString& strPath) override
    {
        if (strPath != "black" && strPath != "white")
            return CQZSlideShowCtrl::LoadSlideImage(image, strPath);
        if (image.Allocate(40, 40, 32) != ISR_OK)
            return FALSE;
        BYTE* pPixel = image.GetPixelBuffer();
        for (int i = 0; i < 40 * 40; ++i, pPixel += 4) {
            // Equal values in the three colour bytes make their order irrelevant, and the full
            // alpha leaves the fade as the only source of transparency.
            pPixel[0] = pPixel[1] = pPixel[2] = strPath == "black" ? 0 : 255;
            pPixel[3] = 255;
        }
        return TRUE;
    }
};

// The red, green, blue of pixels after painting the control into a
// 100 x 100 white page.
std::vector<COLORREF> PaintAndRead(CQZSlideShowCtrl& control, const std::vector<POINT>& points)
{
    const HDC hMemory = ::CreateCompatibleDC(nullptr);
    BITMAPINFO info{};
    // The negative height makes the bitmap top-down, with row 0 at the top of the page.
    info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 100, -100, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    void* pBits = nullptr;
    const HBITMAP hBitmap = ::CreateDIBSection(hMemory, &info, DIB_RGB_COLORS, &pBits, nullptr, 0);
    const HGDIOBJ hOld = ::SelectObject(hMemory, hBitmap);
    std::vector<COLORREF> colours;
    {
        // The block ends before any pixel is read, so the surface is already destroyed and its
        // painting must have reached the bitmap by then.
        CDC* pTarget = CDC::FromHandle(hMemory);
        // A new DIB section starts out black, so the white that the tests expect around the
        // control comes from this background colour.
        pTarget->SetBkColor(RGB(255, 255, 255));
        CRect area(0, 0, 100, 100);
        CDIBSMemDC surface(pTarget, &area, nullptr, TRUE, TRUE, FALSE, FALSE);
        control.Paint(nullptr, &surface);
    }
    for (const POINT& point : points)
        colours.push_back(::GetPixel(hMemory, point.x, point.y));
    ::SelectObject(hMemory, hOld);
    ::DeleteObject(hBitmap);
    ::DeleteDC(hMemory);
    return colours;
}

TEST(SlideShowPaint, HalfwayThroughAFadeTheOldSlideLiesOverTheNewOne)
{
    CManualClock clock;
    CColourCtrl control;
    control.SetClock(&clock);
    control.SetBorder(FALSE);
    control.SetRect({0, 0, 100, 100});
    // At natural size the 40 x 40 slide does not fill the control: it covers the point 50,50 and
    // leaves 5,5 as page.
    control.SetResizeMode(CQZSlideShowCtrl::resizeNatural);
    control.AddSlide("white", -1);
    control.AddSlide("black", -1);
    control.SetFade(TRUE);
    control.GoToSlide(0);
    // The alpha rises by 6 a tick (21 ticks give 126 below), so 43 ticks, 43 x 6 = 258, are enough
    // to pass 255 and show the first slide fully before the next one starts.
    for (int i = 0; i < 43; ++i)
        control.FadeTick();
    control.GoToSlide(1);
    // The manual clock runs no worker thread, so the commands queued by the change of slide are
    // carried out here, before the fade is stepped.
    control.GetThread().RunPendingCommands();
    for (int i = 0; i < 21; ++i)
        control.FadeTick();
    // At 126 for the new slide, the old one has 255 - 126 = 129 left.
    ASSERT_EQ(control.GetIncomingAlpha(), 126);
    // Black at 126 over the white page gives 129; white at 129 over that 192.
    EXPECT_EQ(PaintAndRead(control, {{50, 50}, {5, 5}}),
              (std::vector<COLORREF>{RGB(192, 192, 192), RGB(255, 255, 255)}));
}

TEST(SlideShowPaint, FittingShowsTheWholePictureAndNaturalSizeItsTopLeftPart)
{
    // One point in the middle of each quarter of the 100 x 100 page, in the order top left, top
    // right, bottom left, bottom right.
    const std::vector<POINT> quarters = {{25, 25}, {75, 25}, {25, 75}, {75, 75}};
    struct Case
    {
        int nMode;
        std::vector<COLORREF> colours;
    };
    const COLORREF red = RGB(255, 0, 0), green = RGB(0, 255, 0), blue = RGB(0, 0, 255), yellow = RGB(255, 255, 0);
    // Four reds at natural size mean that the red quarter alone reaches past 75 pixels both ways,
    // so nothing was scaled down or centred.
    const Case cases[] = {
        {CQZSlideShowCtrl::resizeFit, {red, green, blue, yellow}},
        {CQZSlideShowCtrl::resizeStretch, {red, green, blue, yellow}},
        {CQZSlideShowCtrl::resizeNatural, {red, red, red, red}},
    };
    for (const Case& c : cases) {
        // Declared before the control, the clock is destroyed after it, so the pointer given to
        // SetClock stays valid for the control's whole life.
        CManualClock clock;
        CQZSlideShowCtrl control;
        control.SetClock(&clock);
        control.SetBorder(FALSE);
        control.SetRect({0, 0, 100, 100});
        control.SetResizeMode(c.nMode);
        control.AddSlide(CString(TestPath(QZ_OBJECT_FIXTURES "/quadrants.png")), -1);
        control.GoToSlide(0);
        EXPECT_EQ(PaintAndRead(control, quarters), c.colours) << "mode " << c.nMode;
    }
}

TEST(SlideShowPaint, BackgroundAndBorderFrameTheSlideAndUnreadableFilesShowNone)
{
    const std::string files[] = {TestPath(QZ_OBJECT_FIXTURES "/notapicture.png"),
                                 TestPath(QZ_OBJECT_FIXTURES "/huge.png"), TestPath(QZ_OBJECT_FIXTURES "/missing.png")};
    for (const std::string& file : files) {
        CManualClock clock;
        CQZSlideShowCtrl control;
        control.SetClock(&clock);
        // The control spans 10 to 90, which puts 10,50 on its left border, 50,50 in its background
        // and 5,5 outside it on the page.
        control.SetRect({10, 10, 90, 90});
        control.SetBackground(TRUE);
        control.SetBackgroundColor(RGB(0, 0, 255));
        control.SetBorderColor(RGB(255, 0, 0));
        control.AddSlide(CString(file), -1);
        control.GoToSlide(0);
        // Blue in the middle shows that nothing was drawn over the background, while the border is
        // painted even without a picture.
        EXPECT_EQ(PaintAndRead(control, {{50, 50}, {10, 50}, {5, 5}}),
                  (std::vector<COLORREF>{RGB(0, 0, 255), RGB(255, 0, 0), RGB(255, 255, 255)}))
            << file;
    }
}

}  // namespace
