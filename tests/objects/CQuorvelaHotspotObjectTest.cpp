// The Hotspot's hover, press and click, its sounds and what it tells the
// engine.
#include "objects/CQuorvelaHotspotObject.h"
#include "tests/objects/FakeObjectHost.h"

#include <gtest/gtest.h>

namespace {

// Each event's script is its own name, so Scripts() reads back as the list of events raised, in
// order. Members are built in declaration order, so the host exists before the hotspot and
// outlives it.
struct HotspotFixture : ::testing::Test
{
    HotspotFixture()
    {
        hotspot.m_strObjectName = "Go";
        // FindEvent's result is dereferenced at once, so a name the hotspot does not have would
        // crash the fixture instead of failing a test.
        for (LPCSTR pszEvent : {"On Enter", "On Leave", "On Click", "On Right-Click"})
            hotspot.FindEvent(pszEvent)->m_strScript = pszEvent;
    }

    std::vector<std::string> Scripts() const
    {
        std::vector<std::string> scripts;
        for (const auto& run : host.m_runs)
            scripts.push_back(run.script);
        return scripts;
    }

    FakeObjectHost host;
    CQuorvelaHotspotObject hotspot;
};

typedef std::vector<std::string> Texts;

}  // namespace

TEST_F(HotspotFixture, DefaultsAreTheKindsOwn)
{
    CQuorvelaHotspotObject fresh;
    EXPECT_EQ(fresh.m_nType, 8);
    EXPECT_EQ(fresh.m_nCursor, 1);
    EXPECT_EQ(fresh.m_rcRect.right, 200);
    EXPECT_EQ(fresh.m_rcRect.bottom, 100);
    EXPECT_EQ(fresh.m_nHighlightSound, 0);
    EXPECT_EQ(fresh.m_events.GetCount(), 4);
    EXPECT_NE(fresh.FindEvent("On Right-Click"), nullptr);
}

TEST_F(HotspotFixture, EnterPressReleaseAndLeave)
{
    hotspot.m_nHighlightSound = 1;
    hotspot.m_nClickSound = 2;
    hotspot.m_strClickSoundFile = "Audio\\click.ogg";
    hotspot.m_nCursor = 3;
    hotspot.OnMouseOver(nullptr, 5, 5);
    EXPECT_EQ(hotspot.m_nVisualState, 1);
    hotspot.OnMouseOver(nullptr, 6, 6);  // no second "On Enter"
    hotspot.OnLButtonDown(nullptr, 6, 6);
    EXPECT_EQ(hotspot.m_nVisualState, 4);
    hotspot.OnMouseOver(nullptr, 7, 7);  // moving while pressed: nothing
    EXPECT_EQ(hotspot.m_nVisualState, 4);
    hotspot.OnLButtonUp(nullptr, 7, 7);
    EXPECT_EQ(hotspot.m_nVisualState, 1);
    hotspot.OnMouseNotOver(nullptr, 500, 500);
    EXPECT_EQ(hotspot.m_nVisualState, 0);
    hotspot.OnMouseNotOver(nullptr, 501, 500);  // no second "On Leave"

    EXPECT_EQ(Scripts(), (Texts{"On Enter", "On Click", "On Leave"}));
    EXPECT_EQ(host.m_runs[1].location, "Page1 -> Go -> On Click");
    EXPECT_EQ(host.m_runs[1].prefix, "local this=\"Go\";");
    // Number 1 gives over.wav and number 2 the object's own file; both arrive with the fake host's
    // folder in front.
    EXPECT_EQ(host.m_sounds, (Texts{"C:\\Run\\over.wav", "C:\\Run\\Audio\\click.ogg"}));
    // One entry for each of the three OnMouseOver calls, the pressed one included; leaving adds no
    // 0 here, unlike the Image.
    EXPECT_EQ(host.m_cursors, (std::vector<int>{3, 3, 3}));
    EXPECT_EQ(host.m_nMouseMoves, 0);
}

TEST_F(HotspotFixture, AHiddenHotspotStaysIdleAndRaisesNothing)
{
    hotspot.m_bVisible = 0;
    // Starts from the pressed state, so the 0 below can only come from the handler putting it
    // back.
    hotspot.m_nVisualState = 4;
    hotspot.OnMouseOver(nullptr, 1, 1);
    EXPECT_EQ(hotspot.m_nVisualState, 0);
    for (auto op : {&CQuorvelaHotspotObject::OnLButtonDown, &CQuorvelaHotspotObject::OnLButtonUp,
                    &CQuorvelaHotspotObject::OnMouseNotOver}) {
        // Set again for each handler, or the 0 left by the previous one would hide a handler that
        // resets nothing.
        hotspot.m_nVisualState = 1;
        (hotspot.*op)(nullptr, 1, 1);
        EXPECT_EQ(hotspot.m_nVisualState, 0);
    }
    EXPECT_TRUE(host.m_runs.empty());
    EXPECT_TRUE(host.m_cursors.empty());
}

TEST_F(HotspotFixture, AScriptThatChangesVisibleOrEnabledHasTheMouseMoveSentAgain)
{
    // Acts on the click alone, so the enter before it changes nothing and the move count is still
    // 0 there.
    host.m_onRun = [this](const std::string& script) {
        if (script == "On Click")
            hotspot.m_bEnabled = 0;
    };
    hotspot.OnMouseOver(nullptr, 1, 1);
    EXPECT_EQ(host.m_nMouseMoves, 0);
    hotspot.OnLButtonDown(nullptr, 1, 1);
    hotspot.OnLButtonUp(nullptr, 1, 1);
    EXPECT_EQ(host.m_nMouseMoves, 1);
}

TEST_F(HotspotFixture, RightButtonUpRaisesRightClickAndSoundNumbersOutsideTheRangePlayNothing)
{
    // 1 and 2 are the numbers that play in the test above and 0 is the default; 3 and -1 lie just
    // beyond either end.
    hotspot.m_nClickSound = 3;
    hotspot.m_nHighlightSound = -1;
    hotspot.OnMouseOver(nullptr, 1, 1);
    hotspot.OnLButtonDown(nullptr, 1, 1);
    // The left button is never released, which is why no "On Click" stands between the two
    // scripts.
    hotspot.OnRButtonUp(nullptr, 1, 1);
    EXPECT_TRUE(host.m_sounds.empty());
    EXPECT_EQ(Scripts(), (Texts{"On Enter", "On Right-Click"}));
}
