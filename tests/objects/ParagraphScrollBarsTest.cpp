// The Paragraph's scroll bars without a screen: their layout, the thumb's
// size and place, the positions' limits and what presses, drags and held
// buttons do through a capture that records what it is asked.
#include "objects/ParagraphScrollBars.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

typedef CParagraphScrollBars Bars;

struct FakeCapture : CBarCapture
{
    void Begin(int nPart) override
    {
        begun.push_back(nPart);
        nCurrent = nPart;
    }
    void End() override
    {
        ++nEnds;
        nCurrent = -1;
    }
    int CurrentPart() const override { return nCurrent; }

    std::vector<int> begun;
    int nEnds = 0;
    int nCurrent = -1;
};

bool Same(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

::testing::AssertionResult RectIs(const RECT& actual, const RECT& expected)
{
    if (Same(actual, expected))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.left << ", " << actual.top << ", " << actual.right << ", "
                                         << actual.bottom << ") instead of (" << expected.left << ", " << expected.top
                                         << ", " << expected.right << ", " << expected.bottom << ")";
}

TEST(ParagraphScrollBars, TheThumbIsThePagesShareOfTheTrackAndNeverShorterThanTheThickness)
{
    const struct
    {
        int page, max;
        LONG track;
        LONG expected;
    } cases[] = {
        {50, 100, 200, 100},  // half the track
        {10, 100, 200, 32},   // 20: between t and 2t, drawn 2t
        {8, 100, 200, 16},    // exactly t
        {5, 100, 200, 16},    // 10: shorter than t, drawn t
        {17, 100, 200, 34},   // 34: 2t and more stays
        {100, 100, -10, 16},  // a bar shorter than its arrows
        {10, 0, 200, 0},      // no range: no thumb
    };
    for (const auto& c : cases)
        EXPECT_EQ(Bars::ThumbLength(c.page, c.max, c.track, 16), c.expected) << c.page << "/" << c.max;
}

// A Paragraph at (0, 0, 200, 100) with a text area of (4, 4, 180, 96) and
// lines of 10 pixels: a text of 300 pixels is 30 lines, a page 9.
class VerticalBar : public ::testing::Test
{
protected:
    void Layout(LONG nTextHeight = 300, int nLineHeight = 10)
    {
        bars.m_bHShown = FALSE;
        bars.LayoutVertical(A, TR, nTextHeight, nLineHeight);
    }

    const RECT A = {0, 0, 200, 100};
    const RECT TR = {4, 4, 180, 96};
    Bars bars;
    FakeCapture capture;
};

TEST_F(VerticalBar, TheBarItsArrowsAndItsThumbFollowTheRangeAndThePosition)
{
    Layout();
    EXPECT_TRUE(RectIs(bars.m_rcVBar, {184, 0, 200, 100}));
    EXPECT_TRUE(RectIs(bars.m_rcUp, {184, 0, 200, 16}));
    EXPECT_TRUE(RectIs(bars.m_rcDown, {184, 84, 200, 100}));
    EXPECT_EQ(bars.m_v.nMax, 30);
    EXPECT_EQ(bars.m_v.nPage, 9);
    // Track 68: 9/30 of it is 20, drawn 2t = 32.
    EXPECT_TRUE(RectIs(bars.m_rcVThumb, {184, 16, 200, 48}));
    bars.m_v.nPos = 15;
    Layout();
    EXPECT_TRUE(RectIs(bars.m_rcVThumb, {184, 16 + 34, 200, 16 + 34 + 32}));  // half the track down
    bars.m_v.nPos = 21;
    Layout();
    EXPECT_EQ(bars.m_v.nPos, 21);                                   // the last page
    EXPECT_TRUE(RectIs(bars.m_rcVThumb, {184, 84 - 32, 200, 84}));  // ends on the down arrow
    EXPECT_TRUE(RectIs(bars.VerticalTrack(), {184, 16, 200, 85}));

    bars.m_bHShown = TRUE;
    bars.LayoutVertical(A, TR, 300, 10);
    EXPECT_TRUE(RectIs(bars.m_rcDown, {184, 68, 200, 84}));  // the horizontal bar's room kept
}

TEST_F(VerticalBar, PositionsFromScriptsAreClampedByTheLayoutWithoutOverflow)
{
    const struct
    {
        int pos, expected;
    } cases[] = {{INT_MAX, 21}, {-5, 0}, {INT_MIN, 0}, {22, 21}, {3, 3}};
    for (const auto& c : cases) {
        bars.m_v.nPos = c.pos;
        Layout();
        EXPECT_EQ(bars.m_v.nPos, c.expected) << c.pos;
        EXPECT_LE(bars.m_rcVThumb.bottom, bars.m_rcDown.top) << c.pos;
        EXPECT_GE(bars.m_rcVThumb.top, bars.m_rcUp.bottom) << c.pos;
    }
    bars.m_v.nPos = INT_MAX;
    bars.ScrollLines(1);
    EXPECT_EQ(bars.m_v.nPos, INT_MAX);
    bars.m_v.nPos = INT_MIN;
    bars.ScrollLines(-1);
    EXPECT_EQ(bars.m_v.nPos, INT_MIN);
    // The text's offset in the paint is a share of its height, in floating point.
    ScrollAxis axis;
    axis.nMax = 3;
    axis.nPos = INT_MAX;
    EXPECT_EQ(axis.Offset(INT_MAX), INT_MAX);
    axis.nMax = 4;
    axis.nPos = 1;
    EXPECT_EQ(axis.Offset(300), 75);
}

TEST_F(VerticalBar, AnAreaLowerThanOneLineHasNoRangeNoThumbAndNoOffset)
{
    bars.m_v.nPos = 7;
    Layout(8, 10);
    EXPECT_EQ(bars.m_v.nMax, 0);
    EXPECT_EQ(bars.m_v.nPos, 0);
    EXPECT_TRUE(RectIs(bars.m_rcVThumb, {0, 0, 0, 0}));
    bars.m_v.nPos = 7;
    EXPECT_EQ(bars.m_v.Offset(500), 0);
    // A font reporting no line height counts pixels.
    Layout(300, 0);
    EXPECT_EQ(bars.m_v.nMax, 300);
    // A press on the bar pages nothing further than the empty range.
    Layout(8, 10);
    bars.ButtonDown({190, 50}, capture);
    EXPECT_EQ(bars.m_v.nPos, 0);
}

TEST_F(VerticalBar, ABarNoLongerThanItsArrowsDragsNothing)
{
    const RECT low = {0, 0, 200, 32};
    bars.m_bHShown = FALSE;
    bars.m_v.nPos = 4;
    bars.LayoutVertical(low, {4, 4, 180, 28}, 300, 10);
    EXPECT_EQ(bars.m_rcDown.top, bars.m_rcUp.bottom);
    bars.m_v.nPos = 4;
    capture.nCurrent = Bars::partVThumb;
    bars.m_rcDragStartThumb = bars.m_rcVThumb;
    bars.m_ptDragStart = {190, 10};
    bars.Drag({190, 200}, capture);
    EXPECT_EQ(bars.m_v.nPos, 4);
}

TEST_F(VerticalBar, PressesBeginTheCaptureForTheirPartAndMoveThePosition)
{
    bars.m_v.nPos = 10;
    Layout();
    const RECT thumb = bars.m_rcVThumb;  // 16 + 22 = 38 to 70
    const struct
    {
        POINT at;
        int part, pos;
        BOOL up, down;
    } cases[] = {
        {{190, 5}, Bars::partUp, 9, TRUE, FALSE},       {{190, 90}, Bars::partDown, 11, FALSE, TRUE},
        {{190, 20}, Bars::partAbove, 2, FALSE, FALSE},  // a page less one line: 8
        {{190, 80}, Bars::partBelow, 18, FALSE, FALSE}, {{190, 50}, Bars::partVThumb, 10, FALSE, FALSE},
    };
    for (const auto& c : cases) {
        bars.m_v.nPos = 10;
        bars.ClearPressed();
        capture.begun.clear();
        bars.ButtonDown(c.at, capture);
        EXPECT_EQ(capture.begun, std::vector<int>{c.part}) << c.at.y;
        EXPECT_EQ(bars.m_v.nPos, c.pos) << c.at.y;
        EXPECT_EQ(bars.m_bUpPressed, c.up) << c.at.y;
        EXPECT_EQ(bars.m_bDownPressed, c.down) << c.at.y;
    }
    EXPECT_TRUE(RectIs(bars.m_rcDragStartThumb, thumb));
    // Dragging the thumb to the bottom reaches the maximum; the layout shows the last page.
    bars.Drag({190, 500}, capture);
    EXPECT_EQ(bars.m_v.nPos, 30);
    Layout();
    EXPECT_EQ(bars.m_v.nPos, 21);
    bars.ButtonUp(capture);
    EXPECT_EQ(capture.nEnds, 1);
}

TEST_F(VerticalBar, ABarWhoseTextFitsTakesNoArrowOrTrackPress)
{
    Layout(50);
    bars.m_bVActive = FALSE;  // as the paint leaves it for a text that fits
    for (POINT at : {POINT{190, 5}, POINT{190, 90}, POINT{190, 60}}) {
        bars.ButtonDown(at, capture);
        EXPECT_EQ(bars.m_v.nPos, 0);
        EXPECT_FALSE(bars.m_bUpPressed || bars.m_bDownPressed);
    }
    // The thumb (not drawn, longer than the track) may take the press; it moves nothing either.
    for (int nPart : capture.begun)
        EXPECT_EQ(nPart, Bars::partVThumb);
}

TEST_F(VerticalBar, APageOfOneLineOrLessStillPagesForward)
{
    bars.m_v.nPos = 0;
    bars.m_bHShown = FALSE;
    bars.LayoutVertical(A, {4, 4, 180, 9}, 300, 10);
    EXPECT_EQ(bars.m_v.nPage, 0);
    bars.ButtonDown({190, 80}, capture);
    EXPECT_EQ(bars.m_v.nPos, 1);
}

TEST_F(VerticalBar, HoldingBelowTheThumbPagesUntilTheThumbPassesTheCursor)
{
    Layout();
    bars.ButtonDown({190, 80}, capture);
    int nTicks = 0;
    while (capture.CurrentPart() == Bars::partBelow && nTicks < 10) {
        Layout();  // the paint between two ticks places the thumb
        bars.Repeat({190, 80}, capture);
        ++nTicks;
    }
    EXPECT_EQ(capture.nEnds, 1);
    EXPECT_GE(bars.m_rcVThumb.bottom, 80);
    EXPECT_LE(bars.m_rcVThumb.top, 80);
    EXPECT_LT(nTicks, 10);
    // Outside the bar a held track press neither pages nor ends.
    capture.nCurrent = Bars::partAbove;
    const int nPos = bars.m_v.nPos;
    bars.Repeat({100, 50}, capture);
    EXPECT_EQ(bars.m_v.nPos, nPos);
    EXPECT_EQ(capture.nCurrent, Bars::partAbove);
    // A held arrow moves only while the cursor is on it.
    capture.nCurrent = Bars::partUp;
    bars.Repeat({190, 5}, capture);
    EXPECT_EQ(bars.m_v.nPos, nPos - 1);
    EXPECT_TRUE(bars.m_bUpPressed);
    bars.Repeat({190, 50}, capture);
    EXPECT_EQ(bars.m_v.nPos, nPos - 1);
    EXPECT_FALSE(bars.m_bUpPressed);
}

TEST(ParagraphScrollBarsAcross, TheHorizontalBarLeavesTheCornerAndPagesRightWhereverTheCursorIsVertically)
{
    const RECT A = {0, 0, 200, 100};
    Bars bars;
    bars.m_bVShown = TRUE;
    bars.m_bHShown = TRUE;
    bars.LayoutHorizontal(A, {4, 4, 180, 80}, 1000);
    EXPECT_TRUE(RectIs(bars.m_rcHBar, {0, 84, 184, 100}));
    EXPECT_TRUE(RectIs(bars.m_rcLeft, {0, 84, 16, 100}));
    EXPECT_TRUE(RectIs(bars.m_rcRight, {168, 84, 184, 100}));
    EXPECT_TRUE(RectIs(bars.Corner(A), {184, 84, 200, 100}));
    EXPECT_EQ(bars.m_h.nMax, 100);
    EXPECT_EQ(bars.m_h.nPage, 17);
    EXPECT_EQ(bars.BarsAt({100, 90}), Bars::barHorizontal);
    EXPECT_EQ(bars.BarsAt({190, 90}), 0);  // the corner is no bar

    FakeCapture capture;
    bars.ButtonDown({150, 90}, capture);
    EXPECT_EQ(capture.begun, std::vector<int>{Bars::partRightOfThumb});
    EXPECT_EQ(bars.m_h.nPos, 16);
    bars.LayoutHorizontal(A, {4, 4, 180, 80}, 1000);
    bars.Repeat({150, 10}, capture);  // far above the bar
    EXPECT_EQ(bars.m_h.nPos, 32);
    EXPECT_EQ(capture.nEnds, 0);
    bars.LayoutHorizontal(A, {4, 4, 180, 80}, 1000);
    bars.Repeat({20, 10}, capture);
    EXPECT_EQ(capture.nEnds, 1);
}

}  // namespace
