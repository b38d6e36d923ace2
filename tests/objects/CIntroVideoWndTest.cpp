// The intro and splash window in-process: what ends each kind's wait (a
// skip, the time, the window's end, the Flash movie's "quit"), content that
// cannot be shown ending it at once, and the content rectangle by layout.
#include "objects/CIntroVideoWnd.h"
#include "platform/afxwin/COccManager.h"
#include "tests/platform/afxwin/fakecontrols/FakeControls.h"
#include "tests/testpaths/TestPaths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

namespace {

// What a timer does while the window waits.
std::function<void()> g_onTimer;

void CALLBACK RunOnTimer(HWND, UINT, UINT_PTR id, DWORD)
{
    ::KillTimer(nullptr, id);
    if (g_onTimer)
        g_onTimer();
}

// Runs `action` after `ms` from inside the window's wait.
void After(UINT ms, std::function<void()> action)
{
    g_onTimer = std::move(action);
    ::SetTimer(nullptr, 0, ms, RunOnTimer);
}

std::string TempFile(const char* name)
{
    char folder[MAX_PATH] = {};
    ::GetTempPathA(MAX_PATH, folder);
    return std::string(folder) + name;
}

// A 24-bit bitmap file of the size, all black.
std::string WritePicture(int width, int height)
{
    const std::string path = TempFile("intro_wnd_test.bmp");
    const int stride = (width * 3 + 3) & ~3;
    BITMAPFILEHEADER header = {};
    BITMAPINFOHEADER info = {};
    info.biSize = sizeof(info);
    info.biWidth = width;
    info.biHeight = height;
    info.biPlanes = 1;
    info.biBitCount = 24;
    header.bfType = 0x4D42;
    header.bfOffBits = sizeof(header) + sizeof(info);
    header.bfSize = header.bfOffBits + stride * height;
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(&header), sizeof(header));
    out.write(reinterpret_cast<const char*>(&info), sizeof(info));
    out.write(std::string(static_cast<size_t>(stride) * height, '\0').data(), stride * height);
    return path;
}

class IntroVideoWndTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(SUCCEEDED(::OleInitialize(nullptr)));
        AfxEnableControlContainer();
        m_window = std::make_unique<CIntroVideoWnd>();
        m_window->m_bClickToSkip = FALSE;
    }
    void TearDown() override
    {
        g_onTimer = nullptr;
        m_window.reset();
        ::OleUninitialize();
    }
    void Create(int kind, const std::string& file)
    {
        m_window->m_nKind = kind;
        m_window->m_strFile = file.c_str();
        ASSERT_TRUE(m_window->CreateEx(0, nullptr, "intro", WS_POPUP, CRect(0, 0, 200, 150), nullptr, 0));
    }
    // The milliseconds Start took.
    ULONGLONG TimedStart()
    {
        const ULONGLONG start = ::GetTickCount64();
        m_window->Start();
        return ::GetTickCount64() - start;
    }

    std::unique_ptr<CIntroVideoWnd> m_window;
};

TEST_F(IntroVideoWndTest, AnImageWaitsForItsSkipItsTimeOrItsWindow)
{
    const std::string picture = WritePicture(64, 48);
    const struct
    {
        const char* what;
        BOOL skip;
        BOOL timeLimit;
        UINT message;
    } cases[] = {
        {"click", TRUE, FALSE, WM_LBUTTONDOWN},
        {"key", TRUE, FALSE, WM_KEYDOWN},
        {"close", FALSE, FALSE, WM_CLOSE},
    };
    for (const auto& c : cases) {
        m_window = std::make_unique<CIntroVideoWnd>();
        m_window->m_bClickToSkip = c.skip;
        Create(CIntroVideoWnd::kindImage, picture);
        HWND hwnd = m_window->GetSafeHwnd();
        bool visible = false;
        const UINT message = c.message;
        After(200, [hwnd, message, &visible] {
            visible = ::IsWindowVisible(hwnd) != FALSE;
            ::PostMessageA(hwnd, message, 0, 0);
        });
        EXPECT_LT(TimedStart(), 5000u) << c.what;
        EXPECT_TRUE(visible) << c.what;
    }
    ::DeleteFileA(picture.c_str());
}

// Without skipping a click reaches the window and the time ends the wait:
// after more than the second, well before two.
TEST_F(IntroVideoWndTest, TheTimeLimitEndsAnImageAndClicksAreDispatched)
{
    const std::string picture = WritePicture(64, 48);
    m_window->m_bTimeLimit = TRUE;
    m_window->m_nTimeLimit = 1;
    Create(CIntroVideoWnd::kindImage, picture);
    HWND hwnd = m_window->GetSafeHwnd();
    After(100, [hwnd] { ::PostMessageA(hwnd, WM_LBUTTONDOWN, 0, 0); });
    const ULONGLONG took = TimedStart();
    EXPECT_GT(took, 1000u);
    EXPECT_LT(took, 2000u);
    ::DeleteFileA(picture.c_str());
}

// A picture that does not load, a movie that cannot be opened and a Flash
// movie without a player end Start at once, without a limit or a skip.
TEST_F(IntroVideoWndTest, ContentThatCannotBeShownEndsAtOnce)
{
    const std::string text = TempFile("intro_wnd_test.txt");
    std::ofstream(text) << "no picture, no movie";
    for (int kind : {0 + CIntroVideoWnd::kindImage, 0 + CIntroVideoWnd::kindVideo, 0 + CIntroVideoWnd::kindFlash, 7}) {
        m_window = std::make_unique<CIntroVideoWnd>();
        m_window->m_bClickToSkip = FALSE;
        Create(kind, text);
        EXPECT_LT(TimedStart(), 3000u) << kind;
        EXPECT_FALSE(::IsWindowVisible(m_window->GetSafeHwnd())) << kind;
    }
    ::DeleteFileA(text.c_str());
}

// The intro's own Flash control ends the wait on its FSCommand "QUIT".
TEST_F(IntroVideoWndTest, AFlashMovieEndsOnItsQuitCommand)
{
    FakeControls fakes(TestPath(QZ_FAKE_CONTROLS_DLL).c_str());
    ASSERT_TRUE(fakes.Loaded());
    Create(CIntroVideoWnd::kindFlash, TempFile("intro.swf"));
    HWND hwnd = m_window->GetSafeHwnd();
    bool hadControl = false;
    After(200, [&] {
        hadControl = ::GetDlgItem(hwnd, CIntroVideoWnd::kFlashControlId) != nullptr;
        fakes.Command("raise|150|S:other|S:");
        fakes.Command("raise|150|S:QUIT|S:");
    });
    EXPECT_LT(TimedStart(), 5000u);
    EXPECT_TRUE(hadControl);
    EXPECT_TRUE(m_window->m_bQuit);
    EXPECT_EQ(::GetDlgItem(hwnd, CIntroVideoWnd::kFlashControlId), nullptr);
}

// Layout 0 halves the content and centres it, 3 fills the window, 4 takes
// the content size fields; a Flash movie without a player has those.
TEST_F(IntroVideoWndTest, TheContentRectangleFollowsTheLayout)
{
    m_window->m_nContentWidth = 640;
    m_window->m_nContentHeight = 480;
    Create(CIntroVideoWnd::kindFlash, TempFile("missing.swf"));
    m_window->MoveWindow(0, 0, 1000, 800);
    const struct
    {
        int layout;
        CRect rect;
    } cases[] = {
        {CIntroVideoWnd::layoutHalf, CRect(340, 280, 660, 520)},
        {CIntroVideoWnd::layoutOwnSize, CRect(180, 160, 820, 640)},
        {CIntroVideoWnd::layoutDouble, CRect(-140, -80, 1140, 880)},
        {CIntroVideoWnd::layoutWindow, CRect(0, 0, 1000, 800)},
        {CIntroVideoWnd::layoutContentSize, CRect(180, 160, 820, 640)},
    };
    for (const auto& c : cases) {
        m_window->m_nLayoutMode = c.layout;
        const CRect rect = m_window->GetContentRect();
        EXPECT_EQ(c.rect, rect) << c.layout;
    }
}

TEST(IntroVideoWnd, SecondsAreClamped)
{
    EXPECT_EQ(0, CIntroVideoWnd::ClampSeconds(std::nan("")));
    EXPECT_EQ(0, CIntroVideoWnd::ClampSeconds(-5));
    EXPECT_EQ(2, CIntroVideoWnd::ClampSeconds(2.9));
    EXPECT_EQ(CIntroVideoWnd::kMaxSeconds, CIntroVideoWnd::ClampSeconds(1e300));
}

}  // namespace
