// The Button's record, its six looks through the mouse operations, its
// sounds and events, and its hit test by the state image's alpha.
#include "objects/CQuorvelaButtonObject.h"
#include "core/records/CQZRecordStream.h"
#include "tests/core/records/RecordFixtures.h"
#include "tests/objects/FakeObjectHost.h"
#include "tests/support/files/TempFolder.h"
#include "tools/buttonmaker/CButtonFileMaker.h"

#include <gtest/gtest.h>

// Byte-stream fixtures keep one group of record fields per line beside their
// field numbers; the formatter would give every call a line of its own.
// clang-format off

namespace {

// Sends mouse calls straight to a button object, then compares its visual state number and what a
// fake host recorded: scripts run, sounds, cursors and mouse moves. The fixture gives each event a
// script equal to its own name, so the list from Scripts() reads as the order of events. The
// record test stands apart from the fixture and takes one button through the byte stream in both
// directions. For hit tests, LoadCircle writes a button file into a temporary folder and has the
// button load it before points are tried.
typedef std::vector<std::string> Texts;

struct ButtonFixture : ::testing::Test
{
    ButtonFixture()
    {
        // The quote in the name makes escaping visible: script locations and prefixes must carry
        // it as B\"1, with the backslash added.
        button.m_strObjectName = "B\"1";
        button.m_rcRect = {10, 20, 110, 60};
        // A new button must already hold events under exactly these names, because the result of
        // FindEvent is dereferenced at once.
        for (LPCSTR pszEvent : {"On Enter", "On Leave", "On Click", "On Right-Click"})
            button.FindEvent(pszEvent)->m_strScript = pszEvent;
    }

    std::vector<std::string> Scripts() const
    {
        std::vector<std::string> scripts;
        for (const auto& run : host.m_runs)
            scripts.push_back(run.script);
        return scripts;
    }

    // A button file of 100 x 40 solid states, alpha 0 outside a circle.
    void LoadCircle(const char* threshold)
    {
        const std::string path = folder.Path("circle.btn");
        CString error;
        // The threshold is pasted in as text, so callers pass it as a string such as "200" or
        // "-1". Width and Height match the fixture's rectangle: 110 - 10 = 100 and 60 - 20 = 40.
        const std::string description =
            std::string("return { Width = 100, Height = 40, Circle = true, HitThreshold = ") + threshold +
            ", States = { { Color = {1, 1, 1} }, { Color = {2, 2, 2} }, { Color = {3, 3, 3} },"
            " { Color = {4, 4, 4} }, { Color = {5, 5, 5} }, { Color = {6, 6, 6} } } }";
        // A failed ASSERT leaves this helper only. The calling test carries on, so later hit test
        // failures may stem from here.
        ASSERT_TRUE(MakeButtonFile(description.c_str(), path.c_str(), error)) << static_cast<LPCSTR>(error);
        button.m_strButtonFile = path.c_str();
        ASSERT_EQ(button.LoadButtonFile(), 1);
    }

    TempFolder folder;
    // Declared before the button, so it is built first and outlives it.
    FakeObjectHost host;
    CQuorvelaButtonObject button;
};

}  // namespace

TEST(ButtonRecord, DefaultsAndEveryFieldReadAndWrittenInStreamOrder)
{
    CQuorvelaButtonObject fresh;
    EXPECT_EQ(fresh.m_nType, 0);
    EXPECT_EQ(fresh.m_nCursor, 1);
    EXPECT_EQ(fresh.m_rcRect.right, 175);
    EXPECT_EQ(fresh.m_rcRect.bottom, 50);
    EXPECT_EQ(fresh.m_nAlignment, 1);
    EXPECT_EQ(fresh.m_nHighlightSound, 1);
    EXPECT_EQ(fresh.m_nClickSound, 1);
    EXPECT_EQ(fresh.m_font.m_nHeight, -16);
    EXPECT_EQ(fresh.m_events.GetCount(), 4);

    // The values checked below mostly differ from the defaults above, so a field that is skipped
    // shows up: alignment 2 instead of 1, font height -20 instead of -16, sounds 2 and 0 instead
    // of 1.
    StreamBytes s;
    s.Int(1).Int(0).Text("B").Int(1).Int(2).Int(3).Int(4).Text("")
        .Int(1).Int(0).Int(1).Int(0).Int(1).Int(0).Int(0).Int(0).Int(-1).Int(0).Count(0);
    s.Int(1).Text("a.btn").Int(1).Int(1).Text("Caption").Int(2)              // file, style, toggle, text, alignment
        .Int(0x11).Int(0x22).Int(0x33).Int(0x44)                             // normal, down, highlight, disabled
        .Int(1).Int(-20).Int(700).Byte(1).Byte(0).Byte(1).Byte(2).Text("Tahoma").Int(0)  // font
        .Int(5).Int(6).Int(7).Int(8)                                         // offsets, margins
        .Int(2).Text("over.ogg").Int(0).Text("click.ogg");                   // each sound number before its file
    const std::vector<uint8_t> bytes = s.Bytes();
    CQuorvelaButtonObject button;
    CString strError;
    ASSERT_TRUE(CQZRecordStream::Read(button, "test", bytes.data(), bytes.size(), strError)) << strError.GetString();
    EXPECT_EQ(button.m_strButtonFile, "a.btn");
    EXPECT_EQ(button.m_nStyle, 1);
    EXPECT_EQ(button.m_nToggleState, 1);
    EXPECT_EQ(button.m_strText, "Caption");
    EXPECT_EQ(button.m_nAlignment, 2);
    EXPECT_EQ(button.m_colors[CQuorvelaButtonObject::colorNormal], 0x11u);
    EXPECT_EQ(button.m_colors[CQuorvelaButtonObject::colorDown], 0x22u);
    EXPECT_EQ(button.m_colors[CQuorvelaButtonObject::colorHighlight], 0x33u);
    EXPECT_EQ(button.m_colors[CQuorvelaButtonObject::colorDisabled], 0x44u);
    EXPECT_EQ(button.m_font.m_strFaceName, "Tahoma");
    EXPECT_EQ(button.m_font.m_nHeight, -20);
    EXPECT_EQ(button.m_nXOffset, 5);
    EXPECT_EQ(button.m_nRightMargin, 8);
    EXPECT_EQ(button.m_nHighlightSound, 2);
    EXPECT_EQ(button.m_strHighlightSoundFile, "over.ogg");
    EXPECT_EQ(button.m_nClickSound, 0);
    EXPECT_EQ(button.m_strClickSoundFile, "click.ogg");
    // Writing back must give the same bytes, which also covers fields without a check of their
    // own, such as the middle offsets and margins 6 and 7.
    EXPECT_EQ(CQZRecordStream::Write(button), bytes);
}

TEST_F(ButtonFixture, PushButtonHoverPressReleaseAndLeave)
{
    // Click sound 2 plays the button's own file, while the highlight sound keeps its default 1 and
    // plays the host's over.wav.
    button.m_nClickSound = 2;
    button.m_strClickSoundFile = "click.ogg";
    button.OnMouseOver(nullptr, 15, 25);
    EXPECT_EQ(button.m_nVisualState, 1);
    button.OnMouseOver(nullptr, 16, 25);  // no second "On Enter"
    button.OnLButtonDown(nullptr, 16, 25);
    EXPECT_EQ(button.m_nVisualState, 3);
    // The press at 3 must survive further hover calls; falling back to 1 here would lose the
    // pressed look while the mouse is still down.
    button.OnMouseOver(nullptr, 17, 25);  // pressed: the look stays
    EXPECT_EQ(button.m_nVisualState, 3);
    button.OnLButtonUp(nullptr, 17, 25);
    EXPECT_EQ(button.m_nVisualState, 1);
    button.OnMouseNotOver(nullptr, 500, 500);
    EXPECT_EQ(button.m_nVisualState, 0);
    // A repeated move off raises no second "On Leave" and sets no cursor.
    button.OnMouseNotOver(nullptr, 501, 500);
    // The point (1, 1) lies outside the rectangle, yet the script runs: this handler leaves the
    // hit test to its caller.
    button.OnRButtonUp(nullptr, 1, 1);

    EXPECT_EQ(Scripts(), (Texts{"On Enter", "On Click", "On Leave", "On Right-Click"}));
    EXPECT_EQ(host.m_runs[1].location, "Page1 -> B\\\"1 -> On Click");
    EXPECT_EQ(host.m_runs[1].prefix, "local this=\"B\\\"1\";");
    EXPECT_EQ(host.m_sounds, (Texts{"C:\\Run\\over.wav", "C:\\Run\\click.ogg"}));
    // The three hover calls account for the three 1s and the first move off for the 0.
    EXPECT_EQ(host.m_cursors, (std::vector<int>{1, 1, 1, 0}));
    EXPECT_EQ(host.m_nMouseMoves, 0);
}

TEST_F(ButtonFixture, PressMovedOffAndReleasedElsewhereIsNoClick)
{
    button.OnMouseOver(nullptr, 15, 25);
    button.OnLButtonDown(nullptr, 15, 25);
    // The button gets no OnLButtonUp at all here. Moving off is enough to drop the pressed look
    // and must not run "On Click".
    button.OnMouseNotOver(nullptr, 500, 500);
    EXPECT_EQ(button.m_nVisualState, 0);
    EXPECT_EQ(Scripts(), (Texts{"On Enter", "On Leave"}));
}

TEST_F(ButtonFixture, ToggleButtonClickedTwice)
{
    button.m_nStyle = 1;
    struct Step {
        // The values expected after each click: toggle state, look while still hovered, and look
        // once the mouse is off. The first round goes 1, 1, 4, 3 through hover, press, release and
        // move off; the second starts from the toggled button and goes 4, 4, 1, 0.
        int toggle, clicked, movedOff;
    } steps[] = {{1, 4, 3}, {0, 1, 0}};
    for (const Step& step : steps) {
        button.OnMouseOver(nullptr, 15, 25);
        button.OnLButtonDown(nullptr, 15, 25);
        EXPECT_EQ(button.m_nVisualState, step.toggle ? 1 : 4);  // toggles keep their look when pressed
        button.OnLButtonUp(nullptr, 15, 25);
        EXPECT_EQ(button.m_nToggleState, step.toggle);
        EXPECT_EQ(button.m_nVisualState, step.clicked);
        button.OnMouseNotOver(nullptr, 500, 500);
        EXPECT_EQ(button.m_nVisualState, step.movedOff);
    }
    EXPECT_EQ(Scripts(), (Texts{"On Enter", "On Click", "On Leave", "On Enter", "On Click", "On Leave"}));
}

TEST_F(ButtonFixture, DisabledIgnoresTheMouseAndHiddenResets)
{
    button.m_bEnabled = 0;
    // The disabled look is set by hand because writing m_bEnabled directly does not change the
    // visual state.
    button.m_nVisualState = 2;
    button.OnMouseOver(nullptr, 15, 25);
    button.OnLButtonDown(nullptr, 15, 25);
    button.OnLButtonUp(nullptr, 15, 25);
    EXPECT_EQ(button.m_nVisualState, 2);

    button.m_bEnabled = 1;
    button.m_bVisible = 0;
    button.m_nStyle = 1;
    button.m_nToggleState = 1;
    button.m_nVisualState = 1;
    // The point is inside the rectangle, but the button is hidden, so the look goes back to the
    // resting one for a toggle that is down, 3, without an "On Leave".
    button.OnMouseNotOver(nullptr, 15, 25);
    EXPECT_EQ(button.m_nVisualState, 3);
    EXPECT_TRUE(Scripts().empty());
    EXPECT_TRUE(host.m_sounds.empty());

    // The page-show reset: 3 or 5 for a toggle that is down, else 0 or 2.
    struct Case {
        // Style 0 ignores the toggle state, as the second row shows (toggle 1, look 0), while
        // styles 1 and 2 both honour it.
        int style, toggle, enabled, state;
    } cases[] = {{0, 0, 1, 0}, {0, 1, 1, 0}, {0, 0, 0, 2}, {1, 1, 1, 3}, {2, 1, 0, 5}, {1, 0, 0, 2}};
    for (const Case& c : cases) {
        button.m_nStyle = c.style;
        button.m_nToggleState = c.toggle;
        button.m_bEnabled = c.enabled;
        button.ResetVisualState();
        EXPECT_EQ(button.m_nVisualState, c.state) << c.style << c.toggle << c.enabled;
    }
}

TEST_F(ButtonFixture, AClickThatHidesTheButtonSendsAMouseMove)
{
    // The callback receives the script text, which the fixture made equal to the event name. It
    // changes the button while OnLButtonUp is still running, so the handler has to look at the
    // button again after the script.
    host.m_onRun = [this](const std::string& script) {
        if (script == "On Click")
            button.m_bVisible = 0;
    };
    button.OnMouseOver(nullptr, 15, 25);
    button.OnLButtonDown(nullptr, 15, 25);
    button.OnLButtonUp(nullptr, 15, 25);
    EXPECT_EQ(host.m_nMouseMoves, 1);

    // A click that disables it leaves the disabled look the core mapped.
    host.m_onRun = [this](const std::string& script) {
        if (script == "On Click") {
            button.m_bEnabled = 0;
            button.m_nVisualState = CQuorvelaBaseObject::MapVisualState(button.m_nVisualState, FALSE);
        }
    };
    button.m_bVisible = 1;
    button.OnLButtonDown(nullptr, 15, 25);
    button.OnLButtonUp(nullptr, 15, 25);
    // The release must not put the hover look back over the mapped one.
    EXPECT_EQ(button.m_nVisualState, 2);
    // The counter runs on from the first click, so 2 means one more mouse move, this time for the
    // disabled button.
    EXPECT_EQ(host.m_nMouseMoves, 2);
}

TEST_F(ButtonFixture, TheCircleDecidesHitsUnlessTheThresholdIsOff)
{
    // Without a loaded file the rectangle decides.
    EXPECT_TRUE(button.HitTestInView({10, 20}, nullptr));
    EXPECT_FALSE(button.HitTestInView({110, 20}, nullptr));

    LoadCircle("200");
    // View points are taken relative to the rectangle's corner: (11, 21) is image pixel (1, 1),
    // outside the circle, and (60, 40) is (50, 20), the middle of the 100 x 40 image.
    EXPECT_FALSE(button.HitTestInView({11, 21}, nullptr));   // corner
    EXPECT_TRUE(button.HitTestInView({60, 40}, nullptr));    // centre
    EXPECT_FALSE(button.HitTest({108, 58}, nullptr));

    // With the threshold at -1 the same corner point hits, though its alpha is still 0.
    LoadCircle("-1");
    EXPECT_TRUE(button.HitTestInView({11, 21}, nullptr));
    // Being disabled overrides everything else: even the centre misses.
    button.m_bEnabled = 0;
    EXPECT_FALSE(button.HitTestInView({60, 40}, nullptr));
}
// clang-format on
