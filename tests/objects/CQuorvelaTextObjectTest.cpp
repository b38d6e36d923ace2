// The text measuring helpers and the Label on the screen's DC. Wine replaces
// the fonts, so expected sizes come from DrawText and GetTextExtentPoint32
// on the same DC in the same font, never from fixed pixel counts.
#include "objects/CQuorvelaTextObject.h"
#include "objects/ObjectTextMeasure.h"
#include "platform/afxwin/AfxWin.h"
#include "platform/afxwin/CClientDC.h"
#include "tests/objects/FakeObjectHost.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A host whose page view is the desktop window, so that measuring and
// anchored refits have a view to measure on.
class LabelHost : public FakeObjectHost
{
public:
    LabelHost()
    {
        // The view and its size of 800 x 600 are what the anchored resize starts from.
        m_bView = TRUE;
        m_nViewWidth = 800;
        m_nViewHeight = 600;
    }
    CWnd* GetPageView() const override { return CWnd::FromHandle(::GetDesktopWindow()); }
};

// The screen's DC with a font of the given height selected.
class FontDC
{
public:
    // Font heights are negative here, as GDI takes them for a character height, so a lower number
    // means a larger font. The comparisons in the tests below read that way round.
    explicit FontDC(int nHeight) : dc(nullptr)
    {
        CQZFont description;
        description.m_nHeight = nHeight;
        description.CreateFont(&font, CQZFont::kAutomaticQuality);
        old = dc.SelectObject(&font);
    }
    // The font member is destroyed before the DC, so it has to be deselected first.
    ~FontDC() { dc.SelectObject(old); }
    // Without DT_WORDBREAK lines end only at the breaks in the text. The rectangle starts at 0, so
    // its right and bottom are the size.
    SIZE Calc(const char* pszText)
    {
        RECT rect = {0, 0, 0, 0};
        ::DrawTextA(dc.GetSafeHdc(), pszText, -1, &rect, DT_EXPANDTABS | DT_NOCLIP | DT_CALCRECT | DT_NOPREFIX);
        return {rect.right, rect.bottom};
    }
    // The width of a single line: GetTextExtentPoint32 does not break at line feeds, so pass text
    // without them.
    LONG Extent(const char* pszText)
    {
        SIZE size = {0, 0};
        ::GetTextExtentPoint32A(dc.GetSafeHdc(), pszText, static_cast<int>(strlen(pszText)), &size);
        return size.cx;
    }

    CClientDC dc;
    CFont font;
    CFont* old = nullptr;
};

SIZE Measure(FontDC& fdc, const char* pszText)
{
    // Starts away from the origin, so a result that forgot the corner would show up as a wrong
    // size.
    RECT rect = {10, 20, 0, 0};
    MeasureObjectText(pszText, 0, 0, 0, 0, 0, 0, CString(), &fdc.dc, rect, 0, FALSE);
    return {rect.right - 10, rect.bottom - 20};
}

TEST(ObjectTextMeasure, TheWidestLineAndTheLinesGiveTheSizeWithAMarginOfSix)
{
    FontDC fdc(-21);
    const SIZE line = fdc.Calc("bbbb");
    const struct
    {
        const char* text;
        // Two lines are two line heights plus one margin of 6, and the wider line sets the width
        // wherever it stands. The last two sizes are fixed and hold no font height: 6 x 12 for a
        // lone line break and 5 x 5 for no text.
        LONG cx, cy;
    } cases[] = {
        {"bbbb", line.cx + 6, line.cy + 6},
        {"a\nbbbb", line.cx + 6, 2 * line.cy + 6},
        {"bbbb\r\na", line.cx + 6, 2 * line.cy + 6},  // the CR adds nothing
        {"\n", 6, 12},
        {"", 5, 5},
    };
    for (const auto& c : cases) {
        const SIZE size = Measure(fdc, c.text);
        EXPECT_EQ(size.cx, c.cx) << c.text;
        EXPECT_EQ(size.cy, c.cy) << c.text;
    }
    const SIZE crlf = Measure(fdc, "ab\r\ncd");
    const SIZE lf = Measure(fdc, "ab\ncd");
    EXPECT_EQ(crlf.cx, lf.cx);
    EXPECT_EQ(crlf.cy, lf.cy);
}

TEST(ObjectTextMeasure, AWidthFitGrowsToTheTargetAndAShrinkingFitStaysAtMinusOneOrBelow)
{
    CClientDC dc(nullptr);
    CQZFont font;
    font.m_nHeight = -12;
    RECT target = {0, 0, 300, 40};
    // The same rectangle serves as the size to reach and as the result, so afterwards it no longer
    // holds the 300 x 40.
    const int nHeight = FitFontToTextWidth(font, target, "Word", target, &dc, FALSE);
    EXPECT_EQ(nHeight, font.m_nHeight);
    EXPECT_LT(nHeight, -12);
    // The search went on until the word passed the width (stepping back at
    // most once), and the target is the word in the found font from the
    // same corner.
    FontDC found(nHeight);
    // One step larger than the found font. Either the found word is already past 300 with its
    // margin of 6, or this next size would be.
    FontDC larger(nHeight - 1);
    EXPECT_TRUE(found.Extent("Word") + 6 > 300 || larger.Extent("Word") + 6 > 300);
    EXPECT_EQ(target.left, 0);
    EXPECT_EQ(target.right, found.Extent("Word") + 6);

    font.m_nHeight = -12;
    RECT narrow = {0, 0, 10, 40};
    // A width of 10 leaves 4 for the word after the margin. The search must still stop at -1,
    // because a height of 0 would mean a default size and not a smaller one.
    EXPECT_LE(FitFontToTextWidth(font, narrow, "Word", narrow, &dc, FALSE), -1);
    font.m_nHeight = -12;
    // A height of 4 is less than the margin alone, so no font can fit.
    RECT low = {0, 0, 300, 4};
    EXPECT_LE(FitFontToTextHeight(font, low, "Word", low, &dc, FALSE), -1);
}

TEST(ObjectTextMeasure, FitsOfAnEmptyTextOrAnUnreachableTargetEnd)
{
    CClientDC dc(nullptr);
    CQZFont font;
    font.m_nHeight = -12;
    RECT target = {5, 5, 300, 40};
    // An empty text returns -1 but leaves the font as it was, so the return value is not the
    // font's height here. The rectangle becomes the 5 x 5 of an empty text, from (5, 5) to (10,
    // 10).
    EXPECT_EQ(FitFontToTextWidth(font, target, "", target, &dc, FALSE), -1);
    EXPECT_EQ(font.m_nHeight, -12);
    EXPECT_EQ(target.right, 10);
    EXPECT_EQ(target.bottom, 10);
    RECT huge = {0, 0, 100000000, 100000000};
    // Greater or equal, because heights are negative: the font may grow up to kMaxFitFontHeight
    // and no further.
    EXPECT_GE(FitFontToTextWidth(font, huge, "Word", huge, &dc, FALSE), -kMaxFitFontHeight);
    // Starts far too large, so the fit has a long way down to a box of 20.
    font.m_nHeight = -10000;
    RECT small = {0, 0, 20, 20};
    EXPECT_LE(FitFontToTextHeight(font, small, "Word", small, &dc, FALSE), -1);
}

class LabelTest : public ::testing::Test
{
protected:
    LabelTest()
    {
        label.m_strObjectName = "Title";
        label.m_strText = "AB\nCD\nEF";
        label.m_rcRect = {10, 20, 110, 70};
    }
    SIZE SizeOf() const
    {
        return {label.m_rcRect.right - label.m_rcRect.left, label.m_rcRect.bottom - label.m_rcRect.top};
    }
    void Paint()
    {
        // A DC for this one paint, given back at the end of the function; the label draws on the
        // screen itself.
        CClientDC dc(nullptr);
        label.Draw(nullptr, &dc, nullptr, 0);
    }

    LabelHost host;
    CQuorvelaTextObject label;
};

TEST_F(LabelTest, TurningTheRectangleFollowsTheTableOfOrientations)
{
    const struct
    {
        int from, to;
        // A quarter turn swaps width and height. Between 0 and 90 the bottom left corner stays, so
        // the top is 70 - 100 = -30; between 180 and 270 the top left corner stays, so the bottom
        // is 20 + 100 = 120. From 90 to 270 the box keeps its size and moves up by its height, and
        // from 270 to 90 down. 45 and 180 change nothing.
        RECT expected;  // from (10, 20, 110, 70): width 100, height 50
    } cases[] = {
        {0, 90, {10, -30, 60, 70}},    {180, 270, {10, 20, 60, 120}}, {90, 0, {10, -30, 60, 70}},
        {90, 270, {10, -30, 110, 20}}, {270, 180, {10, 20, 60, 120}}, {270, 90, {10, 70, 110, 120}},
        {0, 45, {10, 20, 110, 70}},    {0, 180, {10, 20, 110, 70}},
    };
    for (const auto& c : cases) {
        label.m_rcRect = {10, 20, 110, 70};
        label.m_nOrientation = c.from;
        label.SetOrientation(c.from, c.to);
        EXPECT_EQ(label.m_nOrientation, c.to);
        const RECT& r = label.m_rcRect;
        EXPECT_TRUE(r.left == c.expected.left && r.top == c.expected.top && r.right == c.expected.right &&
                    r.bottom == c.expected.bottom)
            << c.from << " -> " << c.to << ": " << r.left << "," << r.top << "," << r.right << "," << r.bottom;
    }
}

TEST_F(LabelTest, APaintSizesTheRectangleToTheTextAndTheUprightOrientationsSwapIt)
{
    Paint();
    const SIZE flat = SizeOf();
    FontDC fdc(label.m_font.m_nHeight);
    // Expected from the label's own font after the paint, so the comparison holds whatever font
    // Wine supplies.
    const SIZE measured = Measure(fdc, "AB\nCD\nEF");
    EXPECT_EQ(flat.cx, measured.cx);
    EXPECT_EQ(flat.cy, measured.cy);
    for (int nOrientation : {90, 180, 270, 45}) {
        // Each paint resizes the rectangle, so every orientation starts again from the same one.
        label.m_rcRect = {10, 20, 110, 70};
        label.m_nOrientation = nOrientation;
        Paint();
        // Only 90 and 270 swap the sides; 45 is sized like flat text.
        const bool upright = nOrientation == 90 || nOrientation == 270;
        EXPECT_EQ(SizeOf().cx, upright ? flat.cy : flat.cx) << nOrientation;
        EXPECT_EQ(SizeOf().cy, upright ? flat.cx : flat.cy) << nOrientation;
        EXPECT_EQ(label.m_rcRect.left, 10) << nOrientation;
    }
    label.m_strText = "";
    label.m_nOrientation = 0;
    Paint();
    EXPECT_EQ(SizeOf().cx, 5);
    EXPECT_EQ(SizeOf().cy, 5);
}

TEST_F(LabelTest, RepaintsKeepTheGdiObjectsFlat)
{
    label.m_nOrientation = 90;
    Paint();
    // Taken after one paint, so objects made once are already counted; a single one left by each
    // repaint would add 1000.
    const DWORD before = ::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS);
    for (int i = 0; i < 1000; ++i)
        Paint();
    EXPECT_LE(::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS), before + 2);
}

TEST_F(LabelTest, TwiceTheWidthRefitsALargerFontAndTheRectangleFollowsTheText)
{
    label.m_strText = "Hello";
    Paint();
    const SIZE before = SizeOf();
    label.m_rcRect.right = label.m_rcRect.left + 2 * before.cx;
    // Takes the new width as the size to fill, refits the font and then sets the rectangle to the
    // text. The final width is the measured one and need not be exactly twice the old.
    label.OnSizeSet();
    EXPECT_LT(label.m_font.m_nHeight, -21);
    FontDC fdc(label.m_font.m_nHeight);
    const SIZE measured = Measure(fdc, "Hello");
    EXPECT_EQ(SizeOf().cx, measured.cx);
    EXPECT_EQ(SizeOf().cy, measured.cy);
    label.m_strText = "";
    const int nHeight = label.m_font.m_nHeight;
    // An empty text gives nothing to fit, so the larger font found above must survive.
    label.RecalcRect();
    EXPECT_EQ(label.m_font.m_nHeight, nHeight);
}

TEST_F(LabelTest, AnAnchoredResizeRefitsTheFontAndAnEmptyTextKeepsIt)
{
    label.m_strText = "Hi";
    // Has to come before the resize: the edges move by the difference from the view size held at
    // this point, 800 x 600.
    label.SaveAnchorReference();
    label.SetResizeRight(TRUE);
    label.SetResizeBottom(TRUE);
    label.OnParentResize(1000, 800);
    EXPECT_LT(label.m_font.m_nHeight, -21);
    // From 800 x 600 to 1000 x 800 both differences are 200. Unlike after OnSizeSet, the rectangle
    // keeps the anchored size and does not shrink to the text.
    EXPECT_EQ(label.m_rcRect.right, 110 + 200);
    EXPECT_EQ(label.m_rcRect.bottom, 70 + 200);
    EXPECT_EQ(host.m_invalidated.size(), 2u);

    label.m_strText = "";
    label.m_font.m_nHeight = -21;
    label.OnParentResize(100000, 100000);
    EXPECT_EQ(label.m_font.m_nHeight, -21);
}

TEST_F(LabelTest, FittingToARectangleIsBoundedBothWays)
{
    CQZFont font;
    font.m_nHeight = -12;
    const int nHeight = CQuorvelaTextObject::FitFontToRect(font, "Hi", {0, 0, 200, 100}, nullptr, 6, 6);
    FontDC fitted(nHeight);
    // The two sixes are the margins, so the text itself may take 194 of the 200.
    EXPECT_LE(fitted.Extent("Hi"), 200 - 6);
    EXPECT_GE(CQuorvelaTextObject::FitFontToRect(font, "Hi", {0, 0, 100000000, 100000000}, nullptr, 6, 6),
              -kMaxFitFontHeight);
    // A box smaller than its margins still ends at -1 or below, never at 0.
    EXPECT_LE(CQuorvelaTextObject::FitFontToRect(font, "Hi", {0, 0, 1, 1}, nullptr, 6, 6), -1);
}

TEST_F(LabelTest, TheMouseMovesThroughTheStatesAndAHidingEnterResendsTheMove)
{
    for (const char* name : {"On Enter", "On Leave", "On Click"})
        label.FindEvent(name)->m_strScript = name;
    label.m_nCursor = 1;
    label.OnMouseOver(nullptr, 1, 1);
    EXPECT_EQ(label.m_nVisualState, 1);
    label.OnLButtonDown(nullptr, 1, 1);
    EXPECT_EQ(label.m_nVisualState, 3);
    label.OnLButtonUp(nullptr, 1, 1);
    EXPECT_EQ(label.m_nVisualState, 1);
    label.OnMouseNotOver(nullptr, 1, 1);
    EXPECT_EQ(label.m_nVisualState, 0);
    ASSERT_EQ(host.m_runs.size(), 3u);
    EXPECT_EQ(host.m_runs[1].location, "Page1 -> Title -> On Click");
    EXPECT_EQ(host.m_cursors, (std::vector<int>{1, 0}));
    // The scripts so far changed neither visibility nor enabling, so no move was sent again.
    EXPECT_EQ(host.m_nMouseMoves, 0);

    // Replaces the scripts' effect with hiding the label, whichever event runs; the next enter
    // therefore asks for one more mouse move.
    host.m_onRun = [this](const std::string&) { label.m_bVisible = FALSE; };
    label.OnMouseOver(nullptr, 1, 1);
    EXPECT_EQ(host.m_nMouseMoves, 1);
    label.OnMouseOver(nullptr, 1, 1);  // hidden now: back to the resting look
    label.m_bEnabled = FALSE;
    label.OnMouseOver(nullptr, 1, 1);
    // The label is still hidden here, so being disabled wins: the look is 2 and not the resting 0.
    EXPECT_EQ(label.m_nVisualState, 2);
}

TEST_F(LabelTest, EachVisualStateHasItsColour)
{
    // Four different values, so a colour taken from the wrong slot shows in the result.
    label.m_crColors[CQuorvelaDrawnTextObject::colorNormal] = 10;
    label.m_crColors[CQuorvelaDrawnTextObject::colorHighlight] = 11;
    label.m_crColors[CQuorvelaDrawnTextObject::colorDown] = 12;
    label.m_crColors[CQuorvelaDrawnTextObject::colorDisabled] = 13;
    // States 3 and 4 share the down colour, and 2 and 5 the disabled one.
    const COLORREF expected[] = {10, 11, 13, 12, 12, 13};
    for (int state = 0; state < 6; ++state) {
        label.m_nVisualState = state;
        EXPECT_EQ(label.GetStateColor(), expected[state]) << state;
    }
}

}  // namespace
