// The video player window over the fake graph: its control bar (time text,
// skins, plain buttons), seeking by a click in the slider, the bar timer and
// the mouse passed on to the page.
#include "objects/CDirectShowPlayerWnd.h"
#include "objects/CDirectShowWnd.h"
#include "platform/afxwin/AfxWin.h"
#include "tests/driver/GuiDriver.h"
#include "tests/driver/MessagePump.h"
#include "tests/objects/FakeObjectHost.h"
#include "tests/objects/video/FakeFilterGraph.h"
#include "tests/testpaths/TestPaths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using qzdrv::PumpMessages;

// The bar and text colours differ in each channel, so one pixel read back tells glyph from
// background.
const COLORREF kBar = RGB(200, 200, 200);
const COLORREF kText = RGB(0, 0, 255);

// The page under the player: it keeps the mouse messages that reach it.
class CRecordingPage : public CWnd
{
public:
    std::vector<UINT> m_messages;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Only moves and button releases are kept. A press or a paint that reaches the page goes
        // unrecorded, so the expected lists hold just these two messages.
        if (message == WM_MOUSEMOVE || message == WM_LBUTTONUP)
            m_messages.push_back(message);
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class PlayerWnd : public ::testing::Test
{
protected:
    // The cursor is parked outside the 400 x 300 page before any window exists, so the real mouse
    // adds no hover state or WM_MOUSEMOVE. The fake graph has to be installed before a player
    // loads a movie.
    void SetUp() override
    {
        ::SetCursorPos(1000, 700);
        CFakeFilterGraph::Install({&graph});
        ASSERT_TRUE(
            page.CreateEx(0, AfxRegisterWndClass(0), "page", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr));
    }
    void TearDown() override
    {
        // The player goes first, while its parent window and the fake graph still exist. It may be
        // null here, which delete accepts.
        delete player;
        page.DestroyWindow();
        CFakeFilterGraph::Uninstall();
    }

    // A shown player of 320 x 240 at (10, 10) with the movie loaded.
    CDirectShowPlayerWnd& MakePlayer(const CString& strSkin = CString(), BOOL bShowBar = TRUE)
    {
        // The pointer is overwritten without a delete, so a test that wants a second player
        // deletes the first one itself.
        player = new CDirectShowPlayerWnd;
        player->m_strSkinName = strSkin;
        player->m_bShowBar = bShowBar;
        player->m_crBar = kBar;
        player->m_crText = kText;
        // EXPECT, not ASSERT: a fatal gtest assertion returns without a value and does not compile
        // in a function that returns a reference.
        EXPECT_TRUE(
            player->CreatePlayer(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(10, 10, 330, 250), &page, 3400));
        EXPECT_TRUE(player->LoadMovie("movie.avi"));
        // Skin and layout follow from painting, so the player is painted once before a test reads
        // its rectangles or pixels.
        Paint();
        return *player;
    }
    void Paint()
    {
        player->Invalidate(FALSE);
        // UpdateWindow sends WM_PAINT straight to the window without a message loop, so the caller
        // can check the result on its next line.
        player->UpdateWindow();
    }
    COLORREF PixelAt(int x, int y) const
    {
        HDC dc = ::GetDC(player->GetSafeHwnd());
        const COLORREF colour = ::GetPixel(dc, x, y);
        ::ReleaseDC(player->GetSafeHwnd(), dc);
        return colour;
    }

    FakeObjectHost host;
    CFakeFilterGraph graph;
    CRecordingPage page;
    // Owned by the fixture. A test that deletes it early sets it to null, or TearDown would delete
    // it twice.
    CDirectShowPlayerWnd* player = nullptr;
};

TEST(PlayerTime, ShowsMinutesAndSecondsByMode)
{
    // Mode 1 shows the elapsed time, 2 the length, 3 both and 0 nothing. Fractions are cut, not
    // rounded: 75.9 gives 01:15. Minutes never roll over into hours, so 3600 seconds are 60:00,
    // and a negative or NaN time counts as zero.
    const struct
    {
        int nMode;
        double elapsed, length;
        const char* pszText;
    } cases[] = {
        {3, 12, 90, "00:12/01:30"},
        {2, 0, 61.5, "01:01"},
        {1, 75.9, 0, "01:15"},
        {1, 0, 0, "00:00"},
        {0, 12, 90, ""},
        {3, 3600, 7200.4, "60:00/120:00"},
        {1, -5, 0, "00:00"},
        {2, 0, std::nan(""), "00:00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(std::string(CDirectShowPlayerWnd::FormatTimeText(c.nMode, c.elapsed, c.length)), c.pszText)
            << c.nMode << " " << c.elapsed << " " << c.length;
}

// A strip of fifteen squares up to 48 pixels high is a skin; the bar is
// eight pixels higher than its tiles.
TEST_F(PlayerWnd, SkinStripsSetTheTileSize)
{
    // For the two strips that load, the number in the name is fifteen tiles: 15 x 16 = 240 and 15
    // x 32 = 480. A refused strip can still leave a tile size other than 16, as the 20 shows, so
    // bar and buttons are checked against the tile size and not against the loaded flag.
    const struct
    {
        const char* pszStrip;
        BOOL bLoaded;
        int nTile;
    } cases[] = {
        {"vt_s240.png", TRUE, 16},  {"vt_s480.png", TRUE, 32},       {"vt_s320.png", FALSE, 20},
        {"vt_s735.png", FALSE, 16}, {"vt_nopicture.png", FALSE, 16}, {"vt_absent.png", FALSE, 16},
    };
    for (const auto& c : cases) {
        CDirectShowPlayerWnd& shown = MakePlayer(CString(TestPath(QZ_OBJECT_FIXTURES "/")) + c.pszStrip);
        EXPECT_EQ(shown.m_bSkinLoaded, c.bLoaded) << c.pszStrip;
        EXPECT_EQ(shown.m_nTileSize, c.nTile) << c.pszStrip;
        EXPECT_EQ(shown.m_rcBar.Height(), c.nTile + 8) << c.pszStrip;
        EXPECT_EQ(shown.m_rcButtons[CDirectShowPlayerWnd::buttonPlay].Width(), c.nTile) << c.pszStrip;
        EXPECT_EQ(shown.m_slider.IsSkinned(), c.bLoaded) << c.pszStrip;
        delete player;
        player = nullptr;
    }
}

// A name that is no file is looked for in the Plugins folder by its last
// part; one that failed is not tried again until the name changes.
TEST_F(PlayerWnd, SkinNamesAreLookedForInThePluginsFolder)
{
    char folder[MAX_PATH];
    ::GetTempPathA(MAX_PATH, folder);
    // Set before the player is made, because its first paint already looks for the skin.
    // GetTempPathA ends its result with a backslash, so the folder name is appended directly.
    host.m_strPluginsFolder = CString(folder) + "qzskins";
    ::CreateDirectoryA(host.m_strPluginsFolder, nullptr);
    // The file both names lead to: the last part, Late, between "vt_" and ".png". A copy left by
    // an interrupted run would let the first attempt succeed, so it is deleted first.
    const CString late = host.m_strPluginsFolder + "\\vt_Late.png";
    ::DeleteFileA(late);
    CDirectShowPlayerWnd& shown = MakePlayer("C:\\Design\\Skins\\Late");
    EXPECT_FALSE(shown.m_bSkinLoaded);
    ASSERT_TRUE(::CopyFileA(TestPath(QZ_OBJECT_FIXTURES "/vt_s480.png").c_str(), late, FALSE));
    Paint();
    EXPECT_FALSE(shown.m_bSkinLoaded) << "not tried again";
    // The short name leads to the same file as the long path before it. Only the changed text
    // brings the new attempt.
    shown.m_strSkinName = "Late";
    Paint();
    EXPECT_TRUE(shown.m_bSkinLoaded);
    EXPECT_EQ(shown.m_nTileSize, 32);
    shown.m_strSkinName.Empty();
    Paint();
    EXPECT_FALSE(shown.m_bSkinLoaded) << "freed with the name";
    EXPECT_FALSE(shown.m_slider.IsSkinned());
    ::DeleteFileA(late);
    ::RemoveDirectoryA(host.m_strPluginsFolder);
}

// The clear parts of a strip with alpha show the bar through them.
TEST_F(PlayerWnd, AStripWithAlphaLetsTheBarShowThrough)
{
    CDirectShowPlayerWnd& shown = MakePlayer(CString(TestPath(QZ_OBJECT_FIXTURES "/vt_clear.png").c_str()));
    ASSERT_TRUE(shown.m_bSkinLoaded);
    const CRect play = shown.m_rcButtons[CDirectShowPlayerWnd::buttonPlay];
    // This opaque pixel comes first: without it the two bar-coloured pixels below would also pass
    // if no tile had been drawn at all.
    EXPECT_EQ(PixelAt(play.left + 1, play.top + 1), RGB(255, 0, 0)) << "the tile was drawn";
    EXPECT_EQ(PixelAt(play.left + 8, play.top + 8), kBar);
    EXPECT_EQ(PixelAt(play.right - 1, play.bottom - 1), kBar);
}

// The plain play button: a right-pointing triangle of runs 1, 2, 3, 4, 3,
// 2, 1 from six pixels in, four pixels down.
TEST_F(PlayerWnd, ThePlainPlayGlyphIsATriangle)
{
    CDirectShowPlayerWnd& shown = MakePlayer();
    const CRect play = shown.m_rcButtons[CDirectShowPlayerWnd::buttonPlay];
    ASSERT_EQ(play.Width(), 16);
    const int runs[] = {1, 2, 3, 4, 3, 2, 1};
    for (int row = 0; row < 7; ++row) {
        const int y = play.top + 4 + row;
        // One column before the glyph and at least two after its longest run are read too. In row
        // 3 the run of 4 covers columns 6 to 9, so 5, 10 and 11 must not have the text colour.
        for (int x = play.left + 5; x <= play.left + 11; ++x) {
            const BOOL inRun = x >= play.left + 6 && x < play.left + 6 + runs[row];
            EXPECT_EQ(PixelAt(x, y) == kText, inRun) << "row " << row << " column " << x - play.left;
        }
    }
    // The rows just above and below the glyph: it fills rows 4 to 10, so 3 and 11 stay bar.
    EXPECT_EQ(PixelAt(play.left + 6, play.top + 3), kBar);
    EXPECT_EQ(PixelAt(play.left + 6, play.top + 11), kBar);
}

TEST_F(PlayerWnd, AClickInTheChannelSeeksThereOnce)
{
    CDirectShowPlayerWnd& shown = MakePlayer();
    // The slider counts milliseconds, so 30000 is the 30-second movie that the expected position
    // below relies on.
    ASSERT_EQ(shown.m_slider.GetRangeMax(), 30000);
    CRect channel;
    shown.m_slider.GetChannelRect(&channel);
    CPoint point(channel.left + channel.Width() * 3 / 4, (channel.top + channel.bottom) / 2);
    // Worked out from the whole pixel clicked, not from 3/4. In a channel 201 wide the click is at
    // 150, which is 22.39 seconds and not 22.5.
    const double expected = 30.0 * (point.x - channel.left) / channel.Width();
    // The real cursor is moved to the same spot as the message's point, so both give the same
    // place in the channel.
    CPoint screen = point;
    shown.m_slider.ClientToScreen(&screen);
    ::SetCursorPos(screen.x, screen.y);
    graph.log.clear();
    shown.m_slider.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(point.x, point.y));
    shown.m_slider.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(point.x, point.y));
    PumpMessages();
    int seeks = 0;
    // rfind from position 0 matches only at the start, so an entry counts whatever arguments
    // follow the name.
    for (const std::string& entry : graph.log)
        seeks += entry.rfind("SetPositions", 0) == 0 ? 1 : 0;
    EXPECT_EQ(seeks, 1);
    // The graph counts in units of 100 nanoseconds, 1e7 to the second. The tolerance is one slider
    // step, a millisecond.
    EXPECT_NEAR(graph.nPosition / 1e7, expected, 0.001);
}

// The slider takes no seek from a zero-width channel nor a movie that
// cannot seek.
TEST_F(PlayerWnd, AChannelClickOnAMovieThatCannotSeekMovesNothing)
{
    CDirectShowPlayerWnd& shown = MakePlayer();
    // Changed only after the load, so the refusal has to hold at the time of the scroll.
    graph.nCapabilities = 0;
    graph.log.clear();
    // Sent as the slider itself would notify its parent, with its window handle in lParam.
    shown.SendMessage(WM_HSCROLL, TB_PAGEDOWN, reinterpret_cast<LPARAM>(shown.m_slider.GetSafeHwnd()));
    EXPECT_EQ(graph.Count("SetPositions 0"), 0);
    EXPECT_TRUE(graph.log.empty());
}

TEST_F(PlayerWnd, TheTimerKeepsTheSliderWithTheMovie)
{
    CDirectShowPlayerWnd& shown = MakePlayer();
    // 120000000 units of 100 nanoseconds are 12 seconds, slider position 12000.
    graph.nPosition = 120000000;
    qzdrv::WaitUntil([&] {
        // Timer messages arrive only through the message loop, so each look at the slider pumps
        // first.
        PumpMessages();
        return shown.m_slider.GetPos() == 12000;
    });
    EXPECT_EQ(shown.m_slider.GetPos(), 12000);
}

TEST_F(PlayerWnd, WithoutABarTheVideoTakesAllAndClicksReachThePage)
{
    CDirectShowPlayerWnd& shown = MakePlayer(CString(), FALSE);
    CRect video;
    shown.GetVideoWnd()->GetWindowRect(&video);
    shown.ScreenToClient(&video);
    // 64 x 48 and 320 x 240 have the same proportions, a factor of 5, so the video fills the
    // window without borders.
    EXPECT_EQ(video.Height(), 240) << "a 64 x 48 movie fitted to 320 x 240";
    EXPECT_EQ(video.Width(), 320);
    page.m_messages.clear();
    shown.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(10, 235));
    shown.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(10, 235));
    EXPECT_EQ(page.m_messages, (std::vector<UINT>{WM_MOUSEMOVE, WM_LBUTTONUP}));

    delete player;
    player = nullptr;
    CDirectShowPlayerWnd& barred = MakePlayer();
    page.m_messages.clear();
    // The plain bar is 16 + 8 = 24 pixels high at the bottom, so y 235 of 240 lies in it and y 20
    // on the video. Of the two releases only the second reaches the page.
    barred.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(10, 235));
    barred.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(10, 20));
    EXPECT_EQ(page.m_messages, (std::vector<UINT>{WM_LBUTTONUP})) << "the bar keeps its own clicks";
}

TEST_F(PlayerWnd, AFailedLoadHidesTheVideoAndAnswersZero)
{
    CDirectShowPlayerWnd& shown = MakePlayer();
    // The first movie has loaded by now, so the zeros below also show that nothing of its length
    // or position is left.
    graph.hrRender = VFW_E_UNKNOWN_FILE_TYPE;
    EXPECT_FALSE(shown.LoadMovie("text renamed.avi"));
    Paint();
    EXPECT_FALSE(shown.GetVideoWnd()->IsWindowVisible());
    EXPECT_EQ(shown.GetLength(), 0);
    EXPECT_EQ(shown.GetCurrentPos(), 0);
    EXPECT_EQ(shown.GetState(), 0);
    EXPECT_FALSE(shown.Pause());
}

// The player's own volume goes to every new movie; a script's volume lives
// with the movie.
TEST_F(PlayerWnd, ANewMovieGetsThePlayersVolume)
{
    CDirectShowPlayerWnd& shown = MakePlayer();
    EXPECT_TRUE(shown.SetVolume(-4000));
    EXPECT_EQ(graph.nVolume, -4000);
    // The script's volume went to the graph alone. The member stayed 0, and the next load applies
    // that.
    EXPECT_EQ(shown.m_nVolume, 0);
    ASSERT_TRUE(shown.LoadMovie("again.avi"));
    EXPECT_EQ(graph.nVolume, 0);
}

TEST_F(PlayerWnd, TheButtonsPlayPauseAndStop)
{
    CDirectShowPlayerWnd& shown = MakePlayer();
    for (int button :
         {CDirectShowPlayerWnd::buttonPlay, CDirectShowPlayerWnd::buttonPause, CDirectShowPlayerWnd::buttonStop}) {
        const CPoint centre = shown.m_rcButtons[button].CenterPoint();
        shown.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(centre.x, centre.y));
        EXPECT_EQ(shown.m_nButtonStates[button], CDirectShowPlayerWnd::statePressed);
        shown.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(centre.x, centre.y));
        // The cursor is still over the button on release, so it falls back to hover and not to its
        // normal state.
        EXPECT_EQ(shown.m_nButtonStates[button], CDirectShowPlayerWnd::stateHover);
    }
    // One call each for a full press and release, so a button acts on one of the two messages and
    // not on both.
    EXPECT_EQ((std::vector<int>{graph.Count("Run"), graph.Count("Pause")}), (std::vector<int>{1, 1}));
    EXPECT_EQ(graph.state, State_Stopped);
    // The movie is stopped at this point, so the running state can only come from this command.
    shown.SendMessage(WM_COMMAND, 101);
    EXPECT_EQ(graph.state, State_Running);
}

}  // namespace
