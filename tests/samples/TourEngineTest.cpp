// The Tour, as the build writes its data file, played as its reader plays
// it: a name typed on the first page greets them on the second, the fruit
// picked in the list is the one the greeting shows, a button's caption
// changes colour under the mouse, and the first page left alone moves on.
#include "tests/core/app/EngineStage.h"
#include "tests/driver/GuiDriver.h"
#include "tests/testpaths/TestPaths.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <string>

using namespace qzdrv;

namespace {

const DWORD kExitTimeoutMs = 20000;

// The pages' backgrounds (0xBBGGRR, as the Tour gives them).
const COLORREF kWelcome = 0xFFF0E0;
const COLORREF kLists = 0x60B040;
const COLORREF kDone = 0xE0E0E0;

// Where the Tour's objects are, in the view.
const RECT kGreeting = {20, 10, 460, 40};
const POINT kNameField = {30, 100};
const POINT kWelcomeNext = {80, 156};
const POINT kListsNext = {220, 216};
const POINT kDoneAgain = {80, 106};
const POINT kFruitList = {30, 60};
// The second page's Ask button; its caption is white on the button's face
// and pale yellow on the lighter face under the mouse.
const RECT kAsk = {20, 200, 140, 232};
const COLORREF kCaption = 0xFFFFFF;
const COLORREF kCaptionUnderMouse = 0x80FFFF;

std::string TourFile(const char* pszName)
{
    std::string path = TestPath(QZ_BUILD_DIR "/samples/Tour/") + pszName;
    for (char& c : path)
        c = c == '/' ? '\\' : c;
    return path;
}

// The Tour's files laid out beside the stage's Tour.exe as a published
// project: its data file, its button file and its sound.
void LayOutTour(const EngineStage& stage)
{
    ASSERT_TRUE(
        CopyFileA(TourFile("Quorvela/Tour.cdd").c_str(), stage.DataFile(EngineStage::inQuorvelaFolder).c_str(), FALSE));
    for (const char* pszFolder : {"Buttons", "Sounds"})
        CreateDirectoryA((stage.Folder() + "\\" + pszFolder).c_str(), nullptr);
    for (const char* pszFile : {"Buttons\\Next.btn", "Sounds\\Chime.wav"})
        ASSERT_TRUE(CopyFileA(TourFile(pszFile).c_str(), (stage.Folder() + "\\" + pszFile).c_str(), FALSE)) << pszFile;
}

HWND ControlAt(HWND view, POINT point)
{
    return ChildWindowFromPointEx(view, point, CWP_SKIPINVISIBLE);
}

COLORREF PageShown(HWND view)
{
    return CaptureClient(view).Pixel(470, 310);
}

bool ShowsPage(HWND view, COLORREF background)
{
    return PageShown(view) == background;
}

// Waits for the first page, or for the second where the first has moved on
// by itself already: on a loaded machine its three seconds can pass between
// two looks at the screen. The page shown; 0 after the timeout.
COLORREF WaitForTheFirstPageOrTheNext(HWND view)
{
    COLORREF shown = 0;
    const bool seen = WaitUntil([&] {
        shown = PageShown(view);
        return shown == kWelcome || shown == kLists;
    });
    return seen ? shown : 0;
}

// From the second page to the last, and from there back to the first: the
// click that brings it is the last thing done.
void BackToTheFirstPage(HWND view)
{
    Click(view, kListsNext.x, kListsNext.y);
    ASSERT_TRUE(WaitUntil([&] { return ShowsPage(view, kDone); }));
    Click(view, kDoneAgain.x, kDoneAgain.y);
}

// The pixels of the picture within the rectangle whose colour is near the
// colour.
int PixelsNear(const Bitmap& shot, const RECT& rect, COLORREF colour, int tolerance)
{
    int count = 0;
    for (int y = rect.top; y < rect.bottom; ++y) {
        for (int x = rect.left; x < rect.right; ++x)
            count += ColorNear(shot.Pixel(x, y), colour, tolerance) ? 1 : 0;
    }
    return count;
}

// How wide the greeting's white text is on the screen: from its leftmost
// to its rightmost pixel lighter than the page's red.
int GreetingInkWidth(const Bitmap& shot)
{
    int left = kGreeting.right;
    int right = kGreeting.left - 1;
    for (int y = kGreeting.top; y < kGreeting.bottom; ++y) {
        for (int x = kGreeting.left; x < kGreeting.right; ++x) {
            if (GetRValue(shot.Pixel(x, y)) > 0xA0) {
                left = x < left ? x : left;
                right = x > right ? x : right;
            }
        }
    }
    return right - left + 1;
}

// How wide the text is in the greeting's font (the label's Arial, 22
// pixels high): Wine replaces the fonts, so widths come from the system.
int TextWidth(const char* pszText)
{
    HDC dc = GetDC(nullptr);
    HFONT font = CreateFontA(-22, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "Arial");
    HGDIOBJ old = SelectObject(dc, font);
    SIZE size = {0, 0};
    GetTextExtentPoint32A(dc, pszText, static_cast<int>(strlen(pszText)), &size);
    SelectObject(dc, old);
    DeleteObject(font);
    ReleaseDC(nullptr, dc);
    return size.cx;
}

// The greeting shows the text and not the other: its width is the text's,
// give or take the glyphs' side bearings, and far from the other's.
void ExpectGreeting(const Bitmap& shot, const char* pszText, const char* pszOther)
{
    const int width = GreetingInkWidth(shot);
    EXPECT_NEAR(width, TextWidth(pszText), 4) << pszText;
    EXPECT_LT(std::abs(width - TextWidth(pszText)), std::abs(width - TextWidth(pszOther))) << pszText;
}

}  // namespace

TEST(Tour, TheNameTypedGreetsTheVisitorAndThePickedFruitShows)
{
    EngineStage stage("Tour");
    LayOutTour(stage);
    SetCursorPos(0, 0);
    Program engine = Program::Start(stage.Executable());
    HWND frame = WaitForWindow(engine.Pid(), nullptr, "Tour");
    ASSERT_NE(frame, nullptr);
    HWND view = FindChild(frame, nullptr, nullptr);
    ASSERT_NE(view, nullptr);

    // The first page moves on by itself unless the name field is clicked
    // first; on a slow machine it may have moved on already, and the
    // reader comes back to it through the last page.
    HWND field = nullptr;
    for (int attempt = 0; attempt < 4 && field == nullptr; ++attempt) {
        const COLORREF shown = WaitForTheFirstPageOrTheNext(view);
        ASSERT_NE(shown, 0u) << DescribeScreen(engine.Pid());
        if (shown == kLists) {
            ASSERT_NO_FATAL_FAILURE(BackToTheFirstPage(view));
            continue;
        }
        HWND control = ControlAt(view, kNameField);
        ASSERT_NE(control, view);
        Click(control, 5, 5);
        Settle(300);
        if (IsWindow(control) && IsWindowVisible(control) && ShowsPage(view, kWelcome))
            field = control;
    }
    ASSERT_NE(field, nullptr);
    // The masked field shows its placeholder in its empty places.
    EXPECT_EQ(WindowText(field), std::string(20, '_'));
    TypeText(field, "Wilhelmina");
    EXPECT_TRUE(WaitUntil([&] { return WindowText(field) == "Wilhelmina" + std::string(10, '_'); }))
        << WindowText(field);
    // It stays on the first page while the reader types.
    Settle(3500);
    Bitmap shot = CaptureClient(view);
    ASSERT_FALSE(shot.Empty());
    EXPECT_GT(PixelsNear(shot, {0, 0, 480, 320}, kWelcome, 2), 480 * 320 / 2);
    EXPECT_GT(PixelsNear(shot, {22, 92, 238, 114}, 0, 80), 30) << "the name in the field";

    Click(view, kWelcomeNext.x, kWelcomeNext.y);
    ASSERT_TRUE(WaitUntil([&] { return ShowsPage(view, kLists); }));
    Settle(300);
    shot = CaptureClient(view);
    EXPECT_GT(PixelsNear(shot, {0, 0, 480, 320}, kLists, 2), 480 * 320 / 4);
    ExpectGreeting(shot, "Hello Wilhelmina", "Hello visitor");

    // Under the mouse the button's caption takes a colour of its own, and
    // stays readable on the lighter face.
    EXPECT_GT(PixelsNear(shot, kAsk, kCaption, 40), 20);
    EXPECT_EQ(PixelsNear(shot, kAsk, kCaptionUnderMouse, 40), 0);
    HoverMouse(view, (kAsk.left + kAsk.right) / 2, (kAsk.top + kAsk.bottom) / 2);
    EXPECT_TRUE(WaitUntil([&] { return PixelsNear(CaptureClient(view), kAsk, kCaptionUnderMouse, 40) > 20; }));
    EXPECT_EQ(PixelsNear(CaptureClient(view), kAsk, kCaption, 40), 0);
    HoverMouse(view, 470, 300);

    HWND list = ControlAt(view, kFruitList);
    ASSERT_NE(list, view);
    const int height = static_cast<int>(SendMessageA(list, LB_GETITEMHEIGHT, 0, 0));
    ASSERT_GT(height, 0);
    Click(list, 20, height + height / 2);
    EXPECT_TRUE(WaitUntil([&] { return SendMessageA(list, LB_GETCURSEL, 0, 0) == 1; }));
    // The list control keeps its entries as wide texts.
    wchar_t entry[32] = {};
    SendMessageW(list, LB_GETTEXT, 1, reinterpret_cast<LPARAM>(entry));
    EXPECT_STREQ(entry, L"Pears");
    EXPECT_TRUE(WaitUntil([&] { return GreetingInkWidth(CaptureClient(view)) < TextWidth("Hello visitor"); }));
    Settle(300);
    shot = CaptureClient(view);
    ExpectGreeting(shot, "Pears", "Apples");
    EXPECT_GT(PixelsNear(shot, {0, 0, 480, 320}, kLists, 2), 480 * 320 / 4);

    // Back on the first page through the last one, and left alone there: it
    // moves on by itself after its three seconds, which start once the
    // click on the last page has brought it. (The screen may not show it in
    // between: see WaitForTheFirstPageOrTheNext.)
    ASSERT_NO_FATAL_FAILURE(BackToTheFirstPage(view));
    const DWORD clicked = GetTickCount();
    ASSERT_TRUE(WaitUntil([&] { return ShowsPage(view, kLists); }, 20000));
    const DWORD waited = GetTickCount() - clicked;
    EXPECT_GE(waited, 2500u);
    EXPECT_LE(waited, 10000u);

    PressCloseBox(frame);
    EXPECT_EQ(engine.WaitForExit(kExitTimeoutMs), 0);
}
