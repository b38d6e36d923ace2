// The DirectShow video window over the fake graph: the order in which it
// builds and lets go of a graph, failures at each step, the transport and
// its events, seeking, volume, frames, full screen and the result texts.
#include "objects/CDirectShowWnd.h"
#include "objects/CQuorvelaVideoObject.h"
#include "platform/afxwin/AfxWin.h"
#include "tests/driver/MessagePump.h"
#include "tests/objects/FakeObjectHost.h"
#include "tests/objects/video/FakeFilterGraph.h"
#include "ui/image/CISImageEx.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using qzdrv::PumpMessages;

// The parent and the video window are real windows; only the graph behind them is fake. A call
// goes from the window to CFakeFilterGraph, which logs it, while the owner's events end up as runs
// recorded by the host. Tests therefore read the outcome from graph.log and from Events().
class DirectShowWnd : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The factory has to be in place before the first OpenFile, which asks it for a graph.
        CFakeFilterGraph::Install({&graph});
        ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "player", WS_POPUP | WS_VISIBLE, 0, 0, 320, 240, nullptr,
                                    nullptr));
        ASSERT_TRUE(video.CreateIn(&parent));
        video.MoveWindow(0, 0, 320, 240);
        owner.m_strObjectName = "Movie";
        // Each script is the name of its own event, so the list of scripts the host ran reads as
        // the list of events raised.
        for (const char* event : {"On Play", "On Pause", "On Stop", "On Finish"})
            owner.m_events.FindEvent(event)->m_strScript = event;
    }
    // The graph is released while the video window and the factory still exist. A test may already
    // have released it, so ReleaseGraph must also cope with having none.
    void TearDown() override
    {
        video.ReleaseGraph();
        if (::IsWindow(video.GetSafeHwnd()))
            video.DestroyWindow();
        parent.DestroyWindow();
        CFakeFilterGraph::Uninstall();
    }

    // The scripts the owner's events ran, in order.
    std::vector<std::string> Events() const
    {
        std::vector<std::string> events;
        for (const FakeObjectHost::Run& run : host.m_runs)
            events.push_back(run.script);
        return events;
    }

    // Members are destroyed in reverse order, so owner and video go first, while graph and host
    // are still there for them. Keep host and graph above the objects that use them.
    FakeObjectHost host;
    CFakeFilterGraph graph;
    CWnd parent;
    CDirectShowWnd video;
    CQuorvelaVideoObject owner;
};

TEST_F(DirectShowWnd, BuildsTheGraphInOrderAndLetsItGoInOrder)
{
    ASSERT_TRUE(video.OpenFile("C:\\movies\\intro.avi"));
    EXPECT_EQ(graph.strRendered, L"C:\\movies\\intro.avi");
    // The whole log is compared, so an additional logged call fails the test just as a missing or
    // swapped one does. SetWindowPosition writes no log entry, which is why the placement is
    // checked through rcWindow below.
    const std::vector<std::string> built = {"Create",
                                            "RenderFile",
                                            "QueryInterface IMediaControl",
                                            "QueryInterface IMediaEventEx",
                                            "QueryInterface IMediaSeeking",
                                            "QueryInterface IVideoWindow",
                                            "QueryInterface IBasicAudio",
                                            "QueryInterface IBasicVideo",
                                            "put_MessageDrain",
                                            "SetNotifyWindow",
                                            "put_Visible false",
                                            "put_WindowStyle",
                                            "put_Owner",
                                            "put_Visible true",
                                            "SetWindowForeground",
                                            "put_Volume 0"};
    EXPECT_EQ(graph.log, built);
    EXPECT_EQ(graph.hNotifyWindow, reinterpret_cast<OAHWND>(video.GetSafeHwnd()));
    EXPECT_EQ(graph.nNotifyMessage, static_cast<LONG>(WM_QZ_GRAPHEVENT));
    const RECT whole = {0, 0, 320, 240};
    EXPECT_TRUE(::EqualRect(&graph.rcWindow, &whole));

    // Clearing the log leaves only the calls of the release to compare. The notify window is taken
    // away and the picture hidden before the owner is dropped.
    graph.log.clear();
    video.ReleaseGraph();
    const std::vector<std::string> released = {"Stop", "SetNotifyWindow none", "put_Visible false", "put_Owner none"};
    EXPECT_EQ(graph.log, released);
    // The factory adds one reference and the six answered queries add one each. A count of 1 means
    // all seven came back and only the test's own is left.
    EXPECT_EQ(graph.nRefs, 1) << "every reference given back";
    EXPECT_FALSE(video.HasGraph());
}

// Each step that fails ends the build with its text and leaves no graph.
TEST_F(DirectShowWnd, AFailingStepLeavesNoGraphAndItsText)
{
    struct Case
    {
        HRESULT hrRender;
        const char* pszRefused;
        HRESULT hrPutOwner;
        const char* pszText;
    };
    // Each row makes one step fail: the render, one interface query or put_Owner. A refused
    // interface answers E_NOINTERFACE, hence the 0x80004002 in those six texts, whichever
    // interface it was.
    const Case cases[] = {
        {VFW_E_CANNOT_RENDER, "", S_OK, "No combination of filters could be found to render the stream. (0x80040218)"},
        {VFW_E_UNSUPPORTED_STREAM, "", S_OK, "Cannot play back the file: the format is not supported. (0x80040265)"},
        {S_OK, "IMediaControl", S_OK, "Unknown Error. (0x80004002)"},
        {S_OK, "IMediaEventEx", S_OK, "Unknown Error. (0x80004002)"},
        {S_OK, "IMediaSeeking", S_OK, "Unknown Error. (0x80004002)"},
        {S_OK, "IVideoWindow", S_OK, "Unknown Error. (0x80004002)"},
        {S_OK, "IBasicAudio", S_OK, "Unknown Error. (0x80004002)"},
        {S_OK, "IBasicVideo", S_OK, "Unknown Error. (0x80004002)"},
        {S_OK, "", VFW_E_NOT_FOUND, "An object or name was not found. (0x80040216)"},
    };
    for (const Case& c : cases) {
        // A new graph for each case starts with a clean reference count. It dies at the end of the
        // pass while the factory still points to it, so the next Install has to come before the
        // next OpenFile.
        CFakeFilterGraph failing;
        failing.hrRender = c.hrRender;
        failing.refused = {c.pszRefused};
        failing.hrPutOwner = c.hrPutOwner;
        CFakeFilterGraph::Install({&failing});
        EXPECT_FALSE(video.OpenFile("movie.avi")) << c.pszText;
        EXPECT_EQ(std::string(video.GetLastErrorText()), c.pszText);
        EXPECT_EQ(failing.nRefs, 1) << c.pszText;
        EXPECT_FALSE(video.HasGraph());
    }
    // A null entry makes the factory itself fail with E_FAIL, which is the 0x80004005 in the text.
    // It also replaces the pointer to the last graph of the loop.
    CFakeFilterGraph::Install({nullptr});
    EXPECT_FALSE(video.OpenFile("movie.avi"));
    EXPECT_EQ(std::string(video.GetLastErrorText()), "Unknown Error. (0x80004005)");
}

TEST_F(DirectShowWnd, TransportRaisesEachChangeOnce)
{
    // Events are raised on the owner object, so without this link the host would record no runs.
    video.m_pOwnerObject = &owner;
    ASSERT_TRUE(video.OpenFile("movie.avi"));
    EXPECT_TRUE(video.Stop(TRUE)) << "a stopped graph stops without an event";
    EXPECT_TRUE(video.Play());
    EXPECT_TRUE(video.Play()) << "a running graph plays on without an event";
    // The numbers are those of FILTER_STATE: 0 stopped, 1 paused, 2 running.
    EXPECT_EQ(video.GetState(), 2);
    EXPECT_TRUE(video.Pause());
    EXPECT_TRUE(video.Pause());
    EXPECT_EQ(video.GetState(), 1);
    // Positions count units of 100 nanoseconds, so this is 5 seconds into the movie and the rewind
    // below has something to undo.
    graph.nPosition = 50000000;
    EXPECT_TRUE(video.Stop(TRUE));
    EXPECT_EQ(video.GetState(), 0);
    EXPECT_EQ(graph.nPosition, 0) << "stopping rewinds";
    EXPECT_EQ(Events(), (std::vector<std::string>{"On Play", "On Pause", "On Stop"}));
    EXPECT_EQ(host.m_runs[0].location, "Page1 -> Movie -> On Play");
    EXPECT_EQ(host.m_runs[0].prefix, "local this=\"Movie\";");
    // Play and Pause were each called twice, yet the graph saw one call of each: the window
    // answers the repeat itself.
    EXPECT_EQ(graph.Count("Run"), 1);
    EXPECT_EQ(graph.Count("Pause"), 1);

    // The fake logs the failing Run but stays stopped. Play has to answer false and raise nothing,
    // so the count of events remains at three.
    graph.hrRun = VFW_E_NO_AUDIO_HARDWARE;
    EXPECT_FALSE(video.Play());
    EXPECT_EQ(std::string(video.GetLastErrorText()),
              "Cannot play back the audio stream: no audio hardware is available, or the hardware is not "
              "responding. (0x80040256)");
    EXPECT_EQ(Events().size(), 3u);
}

// No file is opened here, so each answer is the window's own default. Note that Play answers true
// while Pause and Stop answer false, and that the size falls back to 100 by 100.
TEST_F(DirectShowWnd, WithoutAGraphNothingIsTouched)
{
    EXPECT_TRUE(video.Play());
    EXPECT_FALSE(video.Pause());
    EXPECT_FALSE(video.Stop(TRUE));
    EXPECT_EQ(video.GetState(), 0);
    EXPECT_EQ(video.GetDuration(), 0);
    EXPECT_EQ(video.GetCurrentPos(), 0);
    EXPECT_FALSE(video.IsFullScreen());
    long width = 0;
    long height = 0;
    video.GetVideoSize(width, height);
    EXPECT_EQ(width, 100);
    EXPECT_EQ(height, 100);
}

TEST_F(DirectShowWnd, SeeksOnlyAGraphThatCanAndKeepsTimesSane)
{
    ASSERT_TRUE(video.OpenFile("movie.avi"));
    EXPECT_DOUBLE_EQ(video.GetDuration(), 30.0);
    // Seconds become units of 100 nanoseconds: 12.5 * 10000000 = 125000000, and GetCurrentPos
    // divides back to 12.5.
    EXPECT_TRUE(video.Seek(12.5));
    EXPECT_EQ(graph.nPosition, 125000000);
    EXPECT_DOUBLE_EQ(video.GetCurrentPos(), 12.5);
    graph.log.clear();
    // With only this capability left the window must not move the graph. Seeking to 3 seconds
    // would log "SetPositions 30000000"; the empty log shows that no other logged call was made
    // either.
    graph.nCapabilities = AM_SEEKING_CanGetDuration;
    EXPECT_FALSE(video.CanSeek());
    EXPECT_TRUE(video.Seek(3)) << "a graph that cannot seek answers true";
    EXPECT_EQ(graph.Count("SetPositions 30000000"), 0);
    EXPECT_TRUE(graph.log.empty());
    graph.nCapabilities = AM_SEEKING_CanSeekAbsolute;
    // None of these values fits a 64-bit integer, and converting such a double is undefined in
    // C++. The window must limit them first; the bound of 10^16 units equals 10^9 seconds.
    for (double wild : {std::nan(""), 1e300, -1e300}) {
        video.Seek(wild);
        EXPECT_LE(graph.nPosition, 10000000000000000LL);
        EXPECT_GE(graph.nPosition, -10000000000000000LL);
    }
}

TEST_F(DirectShowWnd, VolumeIsClampedAndRemembered)
{
    const struct
    {
        long nGiven, nKept;
    } cases[] = {{5, 0}, {-20000, -10000}, {-1505, -1505}, {0, 0}, {-10000, -10000}};
    // DirectShow volumes run from -10000 (silence) to 0 (full), so 5 is kept as 0 and -20000 as
    // -10000. No graph exists yet, so the value read back is the window's own copy.
    for (const auto& c : cases) {
        video.SetVolume(c.nGiven);
        EXPECT_EQ(video.GetVolume(), c.nKept) << c.nGiven;
    }
    video.SetVolume(-3000);
    ASSERT_TRUE(video.OpenFile("movie.avi"));
    EXPECT_EQ(graph.nVolume, -3000) << "a new graph gets the remembered volume";
}

TEST_F(DirectShowWnd, LoopingPlaysAgainBeforeTheFinishRuns)
{
    video.m_pOwnerObject = &owner;
    video.SetLoop(TRUE);
    ASSERT_TRUE(video.OpenFile("movie.avi"));
    ASSERT_TRUE(video.Play());
    // Complete only queues the event and posts a message. The window reacts when PumpMessages
    // delivers it, so nothing may be checked between the two calls.
    graph.Complete();
    PumpMessages();
    // The first "On Play" comes from the call above, the second from the loop starting over, and
    // only then does "On Finish" run.
    EXPECT_EQ(Events(), (std::vector<std::string>{"On Play", "On Play", "On Finish"}));
    EXPECT_EQ(graph.nPosition, 0);
    EXPECT_EQ(video.GetState(), 2);
    // EC_COMPLETE has the value 1. Each event taken from the queue must have its parameters freed
    // once.
    EXPECT_EQ(graph.Count("FreeEventParams 1"), 1);

    // The same graph is still running after the loop, so it can complete again without a new Play.
    host.m_runs.clear();
    video.SetLoop(FALSE);
    graph.Complete();
    PumpMessages();
    EXPECT_EQ(Events(), (std::vector<std::string>{"On Finish"}));
    EXPECT_EQ(video.GetState(), 0) << "resting on the first frame";
    EXPECT_EQ(graph.nPosition, 0);
    EXPECT_TRUE(video.IsFinished());
}

// A script run by an event may load another movie: the drain stops with the
// graph it began and the new graph's queue waits for its own message.
TEST_F(DirectShowWnd, AnEventScriptThatReplacesTheGraphEndsTheDrain)
{
    // This graph is local and dies before TearDown runs, so the test has to release it itself at
    // the end.
    CFakeFilterGraph next;
    video.m_pOwnerObject = &owner;
    video.SetLoop(TRUE);
    ASSERT_TRUE(video.OpenFile("movie.avi"));
    ASSERT_TRUE(video.Play());
    // The hook is set after the first Play, so it is the loop's replay that triggers it. The check
    // on RenderFile lets the replacement happen only once, even if the new graph raises "On Play"
    // too.
    host.m_onRun = [&](const std::string& script) {
        if (script != "On Play" || next.Count("RenderFile") > 0)
            return;
        CFakeFilterGraph::Install({&next});
        video.OpenFile("other.avi");
    };
    // Both events are queued before any message is handled. The first one (1) starts the replay
    // that swaps the graph; the second (5) must then stay in the old queue, so no "GetEvent 5" is
    // logged.
    graph.PostGraphEvent(EC_COMPLETE);
    graph.PostGraphEvent(EC_REPAINT);
    PumpMessages();
    EXPECT_EQ(graph.Count("GetEvent 5"), 0) << "the old queue is left";
    EXPECT_EQ(graph.nRefs, 1);
    EXPECT_TRUE(video.HasGraph());
    EXPECT_EQ(next.Count("RenderFile"), 1);
    video.ReleaseGraph();
}

TEST_F(DirectShowWnd, ReleasingAPlayingGraphWaitsForNoMessage)
{
    ASSERT_TRUE(video.OpenFile("movie.avi"));
    ASSERT_TRUE(video.Play());
    PumpMessages();
    // The unsigned difference stays right even if the tick count wraps between the two readings.
    const DWORD start = ::GetTickCount();
    video.ReleaseGraph();
    EXPECT_LT(::GetTickCount() - start, 1000u);
    EXPECT_FALSE(video.HasGraph());
}

TEST_F(DirectShowWnd, TheCurrentFrameBecomesAnImage)
{
    CISImageEx image;
    EXPECT_FALSE(video.GetCurrentImage(image)) << "no graph";
    ASSERT_TRUE(video.OpenFile("movie.avi"));
    ASSERT_TRUE(video.GetCurrentImage(image));
    ASSERT_EQ(image.GetWidth(), 64);
    ASSERT_EQ(image.GetHeight(), 48);
    // The fake hands out 32 bits per pixel, so the 24 here shows that the frame was converted on
    // its way into the image.
    ASSERT_EQ(image.GetBits(), 24);
    const BYTE* pixel = image.GetPixelBuffer();
    EXPECT_EQ((std::vector<int>{pixel[0], pixel[1], pixel[2]}), (std::vector<int>{255, 0, 0}));
    // The fake now answers E_UNEXPECTED, and the image passed in must be left empty.
    graph.bHasFrame = FALSE;
    CISImageEx none;
    EXPECT_FALSE(video.GetCurrentImage(none));
    EXPECT_TRUE(none.IsEmpty());
}

TEST_F(DirectShowWnd, FullScreenIsLeftByEscape)
{
    EXPECT_FALSE(video.SetFullScreen(TRUE)) << "no graph";
    ASSERT_TRUE(video.OpenFile("movie.avi"));
    ASSERT_TRUE(video.SetFullScreen(TRUE));
    EXPECT_TRUE(video.IsFullScreen());
    // SendMessage returns after the handler has run, so the result can be checked without pumping
    // messages.
    video.SendMessage(WM_KEYDOWN, VK_ESCAPE);
    EXPECT_FALSE(video.IsFullScreen());
    // Leaving full screen must hand the picture back to the video window as its owner.
    EXPECT_EQ(graph.hOwner, reinterpret_cast<OAHWND>(video.GetSafeHwnd()));
    EXPECT_EQ(graph.nFullScreenMode, OAFALSE);
}

// GetErrorText is static, so no window or graph is needed. The rows cover success-class codes such
// as 0x00040237, two codes that share one text, and an unlisted code, which still shows its
// number. The code prints in lower-case hex without leading zeros, and zero comes out as "0x 0".
TEST(DirectShowErrorText, NamesTheCodeWithItsText)
{
    const struct
    {
        HRESULT hr;
        const char* pszText;
    } cases[] = {
        {0x00040237, "The state transition is not complete. (0x40237)"},
        {0x0004025A, "Cannot play back the video stream: format 'RPZA' is not supported. (0x4025a)"},
        {static_cast<HRESULT>(0x80040259),
         "Cannot play back the video stream: format 'RPZA' is not supported. (0x80040259)"},
        {static_cast<HRESULT>(0x80040216), "An object or name was not found. (0x80040216)"},
        {static_cast<HRESULT>(0x80040241), "The source filter for this file could not be loaded. (0x80040241)"},
        {static_cast<HRESULT>(0x800403F2), "A registry entry is corrupt. (0x800403f2)"},
        {static_cast<HRESULT>(0x80040296), "Unknown Error. (0x80040296)"},
        {0, "Unknown Error. (0x 0)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(std::string(CDirectShowWnd::GetErrorText(c.hr)), c.pszText);
}

}  // namespace
