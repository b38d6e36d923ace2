// The skin kit's push button on a window of its own: seven themes that look
// different, the checked state through the button messages, the caption by
// the window's alignment bits, icons released when replaced, and hyperlink
// clicks reaching each handler once.
#include "platform/skinkit/SkinButton.h"
#include "tests/driver/Bitmap.h"
#include "tests/driver/MessagePump.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using skinkit::CSkinButton;

const int kWidth = 120, kHeight = 40;

class SkinButtonTest : public ::testing::Test
{
protected:
    // The cursor is parked outside the parent, which covers 20 to 320 by 20 to 140, so the real
    // pointer does not make the button hot and change what Paint sees.
    void SetUp() override
    {
        ::SetCursorPos(1000, 700);
        ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "parent", WS_POPUP | WS_VISIBLE, 20, 20, 300, 120,
                                    nullptr, nullptr));
        ASSERT_TRUE(button.Create("Go", WS_CHILD | WS_VISIBLE | 0xF00, CRect(10, 10, 10 + kWidth, 10 + kHeight),
                                  &parent, 7756));
    }
    void TearDown() override
    {
        // Destroying the parent destroys the button's window with it; the pump then handles
        // messages still queued, so they do not run into the next test.
        parent.DestroyWindow();
        qzdrv::PumpMessages(10);
    }

    // The button painted into a bitmap of its own.
    qzdrv::Bitmap Paint()
    {
        qzdrv::Bitmap shot(kWidth, kHeight);
        BITMAPINFO info = {};
        // The negative height makes the rows run top down, so pixel (x, y) is at y * kWidth + x;
        // at 32 bits a row needs no padding.
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), kWidth, -kHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void* pBits = nullptr;
        const HDC hdc = ::CreateCompatibleDC(nullptr);
        const HBITMAP hBitmap = ::CreateDIBSection(hdc, &info, DIB_RGB_COLORS, &pBits, nullptr, 0);
        // The former bitmap is kept to be selected back below: a bitmap still selected into a DC
        // must not be deleted.
        const HGDIOBJ hOld = ::SelectObject(hdc, hBitmap);
        button.Paint(hdc);
        ::GdiFlush();
        // GDI may batch its drawing, so the bits are read only after the flush above.
        const auto* pixels = static_cast<const uint32_t*>(pBits);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                // The DIB holds 0x00RRGGBB while a COLORREF holds 0x00BBGGRR, so the channels are
                // taken apart and put together anew: 0x00C08040 gives RGB(0xC0, 0x80, 0x40).
                const uint32_t bgr = pixels[y * kWidth + x];
                shot.SetPixel(x, y, RGB(bgr >> 16 & 0xFF, bgr >> 8 & 0xFF, bgr & 0xFF));
            }
        ::SelectObject(hdc, hOld);
        ::DeleteObject(hBitmap);
        ::DeleteDC(hdc);
        return shot;
    }

    CWnd parent;
    CSkinButton button;
};

HICON SolidIcon(COLORREF color, int size, uint32_t alpha = 0xFF)
{
    // From the top byte down a pixel is alpha, red, green, blue: red at alpha 0x80 is 0x80FF0000.
    // The colour is not premultiplied.
    std::vector<uint32_t> pixels(static_cast<size_t>(size) * size,
                                 alpha << 24 | GetRValue(color) << 16 | GetGValue(color) << 8 | GetBValue(color));
    const HBITMAP hColor = ::CreateBitmap(size, size, 1, 32, pixels.data());
    const HBITMAP hMask = ::CreateBitmap(size, size, 1, 1, nullptr);
    ICONINFO info = {TRUE, 0, 0, hMask, hColor};
    // CreateIconIndirect copies both bitmaps, so they are deleted here; the icon itself passes to
    // the caller.
    const HICON hIcon = ::CreateIconIndirect(&info);
    ::DeleteObject(hColor);
    ::DeleteObject(hMask);
    return hIcon;
}

int CountNear(const qzdrv::Bitmap& shot, COLORREF color)
{
    int count = 0;
    for (int y = 0; y < shot.Height(); ++y)
        for (int x = 0; x < shot.Width(); ++x)
            count += qzdrv::ColorNear(shot.Pixel(x, y), color, 8);
    return count;
}

TEST_F(SkinButtonTest, SevenThemesLookDifferentAndOthersAreRefused)
{
    std::vector<qzdrv::Bitmap> shots;
    for (int theme = 0; theme < CSkinButton::kThemeCount; ++theme) {
        ASSERT_TRUE(button.SetTheme(theme));
        shots.push_back(Paint());
    }
    // Compares each pair once, 21 pairs for seven themes; more than 100 of the 4800 pixels have to
    // differ.
    for (size_t a = 0; a < shots.size(); ++a)
        for (size_t b = a + 1; b < shots.size(); ++b)
            EXPECT_GT(shots[a].CountDifferences(shots[b], 4), 100) << a << " and " << b;
    EXPECT_FALSE(button.SetTheme(7));
    EXPECT_FALSE(button.SetTheme(-1));
    // A refused number leaves the last accepted theme in place.
    EXPECT_EQ(button.GetTheme(), 6);
}

TEST_F(SkinButtonTest, TheCheckedStateGoesThroughTheButtonMessagesAndShows)
{
    const qzdrv::Bitmap normal = Paint();
    button.SendMessage(BM_SETCHECK, BST_CHECKED);
    EXPECT_EQ(button.SendMessage(BM_GETCHECK), BST_CHECKED);
    EXPECT_EQ(button.GetLook(), CSkinButton::lookChecked);
    EXPECT_GT(Paint().CountDifferences(normal, 4), 100);
    button.SendMessage(BM_SETCHECK, BST_UNCHECKED);
    EXPECT_EQ(button.SendMessage(BM_GETCHECK), BST_UNCHECKED);
    // Unchecking must restore the first picture exactly, with no pixel off.
    EXPECT_EQ(Paint().CountDifferences(normal, 0), 0);

    // The handler is called directly, so the real pointer stays where it is; a point outside the
    // client area ends the hot look.
    button.OnMouseMove(0, CPoint(5, 5));
    EXPECT_EQ(button.GetLook(), CSkinButton::lookHot);
    button.OnMouseMove(0, CPoint(-1, -1));
    EXPECT_EQ(button.GetLook(), CSkinButton::lookNormal);
    button.EnableWindow(FALSE);
    EXPECT_EQ(button.GetLook(), CSkinButton::lookDisabled);
}

// Where DrawText puts the caption in the same DC is where the button does.
TEST_F(SkinButtonTest, TheCaptionFollowsTheAlignmentBits)
{
    button.SetWindowText("MMMM");
    const struct
    {
        DWORD bits;
        bool right, top;
    } cases[] = {{0x600, true, true}, {0x900, false, false}, {0x500, false, true}};
    for (const auto& c : cases) {
        // The four old bits are cleared first; if they stayed they would mix with the new ones,
        // and left together with right means centred.
        button.ModifyStyle(0xF00, c.bits);
        const qzdrv::Bitmap shot = Paint();
        // Starts as an inverted box: if no pixel matches, left stays 120 and right 0, and the
        // assertion below fails instead of passing on nothing.
        int left = kWidth, top = kHeight, right = 0;
        // The outer three pixels on each side are left out, so that an edge drawn in a similar
        // colour does not count as caption.
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (qzdrv::ColorNear(shot.Pixel(x, y), ::GetSysColor(COLOR_BTNTEXT), 40) && x > 2 && y > 2 &&
                    x < kWidth - 3 && y < kHeight - 3) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                }
        ASSERT_LT(left, right) << c.bits;
        if (c.right)
            EXPECT_GT(right, kWidth - 16) << c.bits;
        else
            EXPECT_LT(left, 16) << c.bits;
        if (c.top)
            EXPECT_LT(top, 12) << c.bits;
        else
            EXPECT_GT(top, kHeight / 2) << c.bits;
    }
}

TEST_F(SkinButtonTest, ReplacedIconsAreReleasedAndTheImageShows)
{
    const HICON hFirst = SolidIcon(RGB(255, 0, 0), 16);
    const HICON hSecond = SolidIcon(RGB(0, 0, 255), 16);
    EXPECT_FALSE(button.SetIcon({16, 16}, nullptr, nullptr, TRUE));
    ASSERT_TRUE(button.SetIcon({16, 16}, hFirst, nullptr, TRUE));
    EXPECT_GE(CountNear(Paint(), RGB(255, 0, 0)), 200);
    ASSERT_TRUE(button.SetIcon({16, 16}, hSecond, nullptr, TRUE));
    ICONINFO info = {};
    // GetIconInfo fails on a destroyed handle, which is how the test sees that the button took
    // over the icon and freed it.
    EXPECT_FALSE(::GetIconInfo(hFirst, &info)) << "the replaced icon lives on";
    EXPECT_EQ(CountNear(Paint(), RGB(255, 0, 0)), 0);
    EXPECT_GE(CountNear(Paint(), RGB(0, 0, 255)), 200);
    button.ReleaseIcons(TRUE);
    EXPECT_FALSE(::GetIconInfo(hSecond, &info));
    EXPECT_EQ(CountNear(Paint(), RGB(0, 0, 255)), 0);
}

// Half alpha: every pixel the icon covers lies half way between the bare
// button's and the icon's colour.
TEST_F(SkinButtonTest, AnIconWithAlphaBlendsWithTheButton)
{
    // Without a caption, no text pixels mix with the blend.
    button.SetWindowTextA("");
    const qzdrv::Bitmap bare = Paint();
    ASSERT_TRUE(button.SetIcon({16, 16}, SolidIcon(RGB(255, 0, 0), 16, 0x80), nullptr, TRUE));
    const qzdrv::Bitmap shot = Paint();
    int covered = 0;
    int unblended = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const COLORREF under = bare.Pixel(x, y);
            if (shot.Pixel(x, y) == under)
                continue;
            ++covered;
            // Over a grey of 240 this expects (247, 120, 120). Alpha 0x80 is slightly more than
            // half of 255, so the comparison allows some tolerance.
            const COLORREF half = RGB((GetRValue(under) + 255) / 2, GetGValue(under) / 2, GetBValue(under) / 2);
            unblended += !qzdrv::ColorNear(shot.Pixel(x, y), half, 12);
        }
    EXPECT_GE(covered, 200);
    EXPECT_EQ(unblended, 0);
    EXPECT_EQ(CountNear(shot, RGB(255, 0, 0)), 0);
}

// The link sits alone on the caption's only line, centred: its middle is the
// button's.
TEST_F(SkinButtonTest, AHyperlinkClickReachesEachHandlerOnceAndIsNoButtonClick)
{
    button.SetWindowText("<Hyperlink>a<Bold>\"b\\</Bold>c</Hyperlink>");
    std::vector<std::string> clicked;
    const auto handler = [&](const skinkit::MarkupElement& link) {
        clicked.push_back(skinkit::CollectMarkupText(link));
    };
    button.EnableMarkup(TRUE);
    button.AddHyperlinkHandler(this, handler);
    // The second registration under the same owner must not add a second call.
    button.AddHyperlinkHandler(this, handler);
    Paint();
    const LPARAM middle = MAKELPARAM(kWidth / 2, kHeight / 2);
    button.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, middle);
    button.SendMessage(WM_LBUTTONUP, 0, middle);
    ASSERT_EQ(clicked.size(), 1u);
    EXPECT_EQ(clicked[0], "a\"b\\c");
    // No mouse capture may be left over from the press on the link.
    EXPECT_EQ(::GetCapture(), nullptr);
    // Beside the link the press is the button's.
    button.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
    button.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
    EXPECT_EQ(clicked.size(), 1u);
}

// Unparsable markup shows as the plain caption.
TEST_F(SkinButtonTest, UnparsableMarkupShowsPlain)
{
    button.SetWindowText("<Bold>open");
    const qzdrv::Bitmap plain = Paint();
    // Turning it on takes effect on the caption already set.
    button.EnableMarkup(TRUE);
    EXPECT_EQ(Paint().CountDifferences(plain, 0), 0);
    button.SetWindowText("<Bold>open</Bold>");
    // A caption that parses must look different, which shows that the equality above did not come
    // from markup being off.
    EXPECT_GT(Paint().CountDifferences(plain, 0), 0);
}

}  // namespace
