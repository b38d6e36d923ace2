// The video window over the system's own filter graph, on movies written at
// build time: damaged and missing files fail cleanly everywhere; the 2-second
// red-then-blue movie is played where the system's graph can play it, and
// the test says so when it cannot.
#include "objects/CDirectShowWnd.h"
#include "platform/afxwin/AfxWin.h"
#include "tests/driver/GuiDriver.h"
#include "tests/driver/MessagePump.h"
#include "ui/image/CISImageEx.h"
#include "tests/testpaths/TestPaths.h"

#include <objbase.h>

#include <gtest/gtest.h>

#include <string>

namespace {

using qzdrv::PumpMessages;

class SystemGraph : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ::CoInitialize(nullptr);
        CDirectShowWnd::SetGraphFactory(nullptr);
        ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "player", WS_POPUP | WS_VISIBLE, 0, 0, 320, 240, nullptr,
                                    nullptr));
        ASSERT_TRUE(video.CreateIn(&parent));
        video.MoveWindow(0, 0, 320, 240);
    }
    void TearDown() override
    {
        video.ReleaseGraph();
        video.DestroyWindow();
        parent.DestroyWindow();
        ::CoUninitialize();
    }
    static std::string Movie(const char* pszName) { return TestPath(QZ_VIDEO_FIXTURES "/") + pszName; }

    CWnd parent;
    CDirectShowWnd video;
};

TEST_F(SystemGraph, FilesThatAreNoMoviesFailWithAText)
{
    for (const char* name : {"missing.avi", "text.avi"}) {
        EXPECT_FALSE(video.OpenFile(Movie(name).c_str())) << name;
        EXPECT_FALSE(video.GetLastErrorText().IsEmpty()) << name;
        EXPECT_FALSE(video.HasGraph()) << name;
        RecordProperty(name, video.GetLastErrorText().GetString());
    }
}

// Whatever the graph makes of a damaged movie, it neither crashes nor hangs
// the window.
void PlayBriefly(CDirectShowWnd& video, const std::string& path)
{
    if (!video.OpenFile(path.c_str())) {
        ::testing::Test::RecordProperty(path, video.GetLastErrorText().GetString());
        return;
    }
    long width = 0;
    long height = 0;
    video.GetVideoSize(width, height);
    video.Play();
    const DWORD start = ::GetTickCount();
    while (::GetTickCount() - start < 500)
        PumpMessages();
    video.ReleaseGraph();
}

TEST_F(SystemGraph, ATruncatedMovieEndsCleanly)
{
    PlayBriefly(video, Movie("truncated.avi"));
}

TEST_F(SystemGraph, AHugeFrameSizeEndsCleanly)
{
    PlayBriefly(video, Movie("huge.avi"));
}

TEST_F(SystemGraph, AZeroFrameSizeEndsCleanly)
{
    PlayBriefly(video, Movie("zero.avi"));
}

// The 64 x 48 movie of two seconds plays to its end, where the graph
// renders it; what the graph's current-image call answers is recorded.
void PlayToTheEnd(CDirectShowWnd& video, const std::string& path)
{
    if (!video.OpenFile(path.c_str()))
        GTEST_SKIP() << "the system's graph does not render the movie: " << video.GetLastErrorText().GetString();
    long width = 0;
    long height = 0;
    video.GetVideoSize(width, height);
    EXPECT_EQ(width, 64);
    EXPECT_EQ(height, 48);
    EXPECT_NEAR(video.GetDuration(), 2.0, 0.05);
    ASSERT_TRUE(video.Play());
    const DWORD start = ::GetTickCount();
    qzdrv::Moment finished;
    EXPECT_TRUE(qzdrv::WaitUntil(
        [&] {
            PumpMessages();
            return video.IsFinished() != FALSE;
        },
        finished));
    // The two seconds, as far as the test's looks can tell them.
    ::testing::Test::RecordProperty("finished after ms", static_cast<int>(finished.seen - start));
    EXPECT_GT(static_cast<LONG>(finished.seen - start), 500);
    EXPECT_LT(static_cast<LONG>(finished.notYet - start), 3500);
    CISImageEx frame;
    ::testing::Test::RecordProperty("current image", video.GetCurrentImage(frame) ? "answered" : "refused");
}

TEST_F(SystemGraph, TheMoviePlaysToItsEndWhereTheGraphCanPlayIt)
{
    PlayToTheEnd(video, Movie("red-blue.avi"));
}

TEST_F(SystemGraph, TheMotionJpegMoviePlaysToItsEndWhereTheGraphCanPlayIt)
{
    PlayToTheEnd(video, Movie("red-blue-mjpeg.avi"));
}

}  // namespace
