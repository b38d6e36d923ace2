// The Video object on a page window over the fake graph: when it makes its
// player and with what look, the placeholder, the mask, the mouse, the
// start after the paint and a script that ends the player from its own
// event.
#include "objects/CDirectShowPlayerWnd.h"
#include "objects/CDirectShowWnd.h"
#include "objects/CQuorvelaVideoObject.h"
#include "platform/afxwin/AfxWin.h"
#include "tests/driver/MessagePump.h"
#include "tests/objects/FakeObjectHost.h"
#include "tests/objects/video/FakeFilterGraph.h"
#include "ui/windowids/CUniqueWindowIDMgr.h"
#include "tests/testpaths/TestPaths.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using qzdrv::PumpMessages;

class VideoObject : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ::SetCursorPos(1000, 700);
        CFakeFilterGraph::Install({&graph});
        ASSERT_TRUE(
            page.CreateEx(0, AfxRegisterWndClass(0), "page", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr));
        video.m_strObjectName = "Movie";
        video.m_rcRect = {0, 0, 200, 100};
        video.m_strVideoFile = TestPath(QZ_OBJECT_FIXTURES "/white.png").c_str();
        video.m_bAutoStart = 0;
    }
    void TearDown() override
    {
        video.DestroyControl();
        PumpMessages();
        page.DestroyWindow();
        CFakeFilterGraph::Uninstall();
    }
    void Draw()
    {
        CClientDC dc(&page);
        video.Draw(&page, &dc, nullptr, 0);
    }
    std::vector<std::string> Scripts() const
    {
        std::vector<std::string> scripts;
        for (const FakeObjectHost::Run& run : host.m_runs)
            scripts.push_back(run.script);
        return scripts;
    }

    FakeObjectHost host;
    CFakeFilterGraph graph;
    CWnd page;
    CQuorvelaVideoObject video;
};

TEST_F(VideoObject, ThePanelStyleChoosesBarAndSkin)
{
    const struct
    {
        int nStyle;
        BOOL bBar;
        const char* pszSkin;
    } cases[] = {{0, FALSE, ""}, {1, TRUE, ""}, {2, TRUE, "QVS-Gray"}};
    for (const auto& c : cases) {
        video.m_nCPStyle = c.nStyle;
        Draw();
        CDirectShowPlayerWnd* player = video.GetLivePlayer();
        ASSERT_NE(player, nullptr);
        EXPECT_EQ(player->m_bShowBar, c.bBar) << c.nStyle;
        EXPECT_EQ(std::string(player->m_strSkinName), c.pszSkin) << c.nStyle;
        EXPECT_EQ(player->GetDlgCtrlID(), 3400);
        EXPECT_EQ(std::string(player->GetWindowText()), "VideoWindow");
        video.DestroyControl();
        PumpMessages();
    }
}

TEST_F(VideoObject, AnEmptyFileStillGetsAPlayerAndAMissingOneNone)
{
    video.m_strVideoFile.Empty();
    Draw();
    ASSERT_NE(video.GetLivePlayer(), nullptr);
    EXPECT_TRUE(video.GetLivePlayer()->m_bShowBar);
    video.DestroyControl();

    video.m_strVideoFile = "Z:\\no\\such\\movie.avi";
    Draw();
    EXPECT_EQ(video.GetControlWnd(FALSE), nullptr);
    EXPECT_EQ(graph.Count("Create"), 1) << "no graph for a missing file";
}

// A paint that cannot make the player gives the id back at once.
TEST_F(VideoObject, APlayerThatCannotBeMadeKeepsNoId)
{
    for (int paint = 0; paint < 250; ++paint)
        video.Draw(nullptr, nullptr, nullptr, 0);
    EXPECT_EQ(video.GetControlWnd(FALSE), nullptr);
    Draw();
    ASSERT_NE(video.GetLivePlayer(), nullptr);
    EXPECT_EQ(video.GetLivePlayer()->GetDlgCtrlID(), 3400);
}

// Black in the mask is cut away: the left half is not the video's.
TEST_F(VideoObject, AMaskCutsTheHitAreaAndTheWindow)
{
    EXPECT_TRUE(video.HitTest({50, 50}, &page)) << "no mask: the whole rectangle";
    video.m_strMaskFile = TestPath(QZ_OBJECT_FIXTURES "/vmask_half.png").c_str();
    video.m_bApplyCustomMask = 1;
    Draw();
    EXPECT_FALSE(video.HitTest({50, 50}, &page));
    EXPECT_TRUE(video.HitTest({150, 50}, &page));
    EXPECT_TRUE(video.HitTestInView({150, 50}, &page));
    EXPECT_FALSE(video.HitTestInView({50, 50}, &page));
    EXPECT_TRUE(video.IsPointOutsideMask(10, 10));

    video.DestroyControl();
    video.m_strMaskFile = TestPath(QZ_OBJECT_FIXTURES "/notapicture.png").c_str();
    Draw();
    EXPECT_TRUE(video.HitTest({50, 50}, &page)) << "a mask that is no image leaves the window whole";
}

// The document's resize stores the rectangle, then the object follows it:
// the fitted mask twice as wide cuts away twice as much.
TEST_F(VideoObject, AResizedVideoIsShapedByItsMaskAtTheNewSize)
{
    video.m_strMaskFile = TestPath(QZ_OBJECT_FIXTURES "/vmask_half.png").c_str();
    video.m_bApplyCustomMask = 1;
    Draw();
    ASSERT_TRUE(video.HitTest({150, 50}, &page));
    video.m_rcRect = {0, 0, 400, 100};
    video.OnSizeSet();
    video.MoveControlWindow();
    EXPECT_FALSE(video.HitTest({150, 50}, &page)) << "now in the cut-away half";
    EXPECT_TRUE(video.HitTest({350, 50}, &page));
    RECT bounds = {};
    HRGN region = ::CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(::GetWindowRgn(video.GetLivePlayer()->GetSafeHwnd(), region), ERROR);
    ::GetRgnBox(region, &bounds);
    ::DeleteObject(region);
    // Scaling blurs the edge by a pixel.
    EXPECT_NEAR(bounds.left, 200, 1);
    EXPECT_EQ(bounds.right, 400);
}

TEST_F(VideoObject, PressSoundsAndReleaseClicks)
{
    video.m_nHighlightSound = 1;
    video.m_nClickSound = 2;
    video.m_strClickSoundFile = "press.wav";
    for (const char* event : {"On Enter", "On Leave", "On Click"})
        video.m_events.FindEvent(event)->m_strScript = event;
    video.OnMouseOver(&page, 5, 5);
    video.OnMouseOver(&page, 6, 6);
    video.OnLButtonDown(&page, 6, 6);
    EXPECT_EQ(host.m_sounds, (std::vector<std::string>{"C:\\Run\\over.wav", "C:\\Run\\press.wav"}));
    EXPECT_EQ(Scripts(), (std::vector<std::string>{"On Enter"}));
    video.OnLButtonUp(&page, 6, 6);
    EXPECT_EQ(video.m_nVisualState, CQuorvelaVideoObject::stateOver);
    video.OnMouseNotOver(&page, 300, 300);
    EXPECT_EQ(Scripts(), (std::vector<std::string>{"On Enter", "On Click", "On Leave"}));
    EXPECT_EQ(host.m_runs[1].location, "Page1 -> Movie -> On Click");
}

// The movie starts once the paint is over, so its "On Play" never runs
// inside the paint; a script there that ends the player ends it safely.
TEST_F(VideoObject, AutoStartPlaysAfterThePaint)
{
    video.m_bAutoStart = 1;
    video.m_events.FindEvent("On Play")->m_strScript = "On Play";
    host.m_onRun = [this](const std::string& script) {
        if (script == "On Play")
            video.DestroyControl();
    };
    Draw();
    EXPECT_TRUE(host.m_runs.empty());
    EXPECT_NE(video.GetLivePlayer(), nullptr);
    PumpMessages();
    EXPECT_EQ(Scripts(), (std::vector<std::string>{"On Play"}));
    EXPECT_EQ(video.GetControlWnd(FALSE), nullptr);
    EXPECT_EQ(graph.nRefs, 1) << "the graph went with the player";
}

}  // namespace
