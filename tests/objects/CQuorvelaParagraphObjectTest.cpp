// The Paragraph painted on a screen-compatible 32-bit surface: when its bars
// show, their classic glyphs, skins from strips of ImageMagick, the hit area,
// the GDI objects a paint leaves and input that must not hurt. Wine replaces
// the fonts, so text heights come from DrawText on the same DC and font.
#include "objects/CQuorvelaParagraphObject.h"
#include "platform/afxwin/AfxWin.h"
#include "tests/objects/FakeObjectHost.h"
#include "tests/testpaths/TestPaths.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>

namespace {

const std::string kFixtures = TestPath(QZ_OBJECT_FIXTURES);

// Points the plugins folder at the fixtures, so a bare skin name such as "t20" is looked for
// there.
class ParagraphHost : public FakeObjectHost
{
public:
    CString GetPluginsFolder() const override { return CString(kFixtures); }
};

// A white 32-bit surface compatible with the screen.
class Surface
{
public:
    // The bitmap is a 32-bit DIB section, so colours are stored without rounding and the pixel
    // tests can compare them exactly.
    Surface(int nWidth, int nHeight)
    {
        dc.CreateCompatibleDC(nullptr);
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = nWidth;
        // A negative height makes the bitmap top-down, with row 0 at the top.
        info.bmiHeader.biHeight = -nHeight;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        void* pBits = nullptr;
        m_hBitmap = ::CreateDIBSection(dc.GetSafeHdc(), &info, DIB_RGB_COLORS, &pBits, nullptr, 0);
        // The replaced object is kept because the destructor must select it back before
        // DeleteObject; a bitmap still selected into a DC is not deleted.
        m_hOld = ::SelectObject(dc.GetSafeHdc(), m_hBitmap);
        Clear();
    }
    ~Surface()
    {
        ::SelectObject(dc.GetSafeHdc(), m_hOld);
        ::DeleteObject(m_hBitmap);
    }
    // The 4000 is simply larger than the surfaces used here; GDI clips the fill to the bitmap.
    void Clear() { ::PatBlt(dc.GetSafeHdc(), 0, 0, 4000, 4000, WHITENESS); }
    COLORREF Pixel(int x, int y) const { return ::GetPixel(dc.GetSafeHdc(), x, y); }

    CDC dc;

private:
    HBITMAP m_hBitmap = nullptr;
    HGDIOBJ m_hOld = nullptr;
};

// The colour the fixture strips have in a given cell, different for each, so a pixel tells which
// cell was drawn. Cell 5 is (70, 155, 9), since 5 * 53 = 265 wraps to 9. For the nineteen cells 0
// to 18 the values stay within a byte; cell 18 gives (226, 38, 186).
COLORREF CellColour(int nCell)
{
    return RGB(10 + 12 * nCell, 200 - 9 * nCell, nCell * 53 % 256);
}

class ParagraphTest : public ::testing::Test
{
protected:
    ParagraphTest() : surface(600, 400)
    {
        paragraph.m_strObjectName = "Text";
        // A box of 200 x 100 at (10, 10). The pixel positions in the tests follow from it: with
        // classic bars 16 thick, the vertical one covers x 194 to 209 and the horizontal one y 94
        // to 109.
        paragraph.m_rcRect = {10, 10, 210, 110};
        paragraph.m_nScrollStyle = 0;
    }
    // Clears first, so that a pixel left by an earlier paint cannot satisfy a check on this one.
    void Paint()
    {
        surface.Clear();
        paragraph.Draw(nullptr, &surface.dc, nullptr, 0);
    }
    // The height DrawText gives the text wrapped at a width in the paragraph's font.
    LONG TextHeight(const char* pszText, LONG nWidth)
    {
        // Built from the paragraph's own font description and measured on the same DC, so a
        // replaced font changes the expected and the drawn height alike.
        CFont font;
        paragraph.m_font.CreateFont(&font, CQZFont::kAutomaticQuality);
        CFont* pOld = surface.dc.SelectObject(&font);
        // DT_CALCRECT with DT_WORDBREAK keeps the width given here and only extends the bottom;
        // the return value is the height.
        RECT rect = {0, 0, nWidth, 0};
        const LONG nHeight = ::DrawTextA(surface.dc.GetSafeHdc(), pszText, -1, &rect,
                                         DT_LEFT | DT_EXPANDTABS | DT_NOPREFIX | DT_WORDBREAK | DT_CALCRECT);
        // The font is destroyed on return, so it must be out of the DC by then.
        surface.dc.SelectObject(pOld);
        return nHeight;
    }
    // Loads the skin at once. Without the direct call it would wait for the first paint that shows
    // a bar.
    void UseSkin(const char* pszSkin)
    {
        paragraph.m_nScrollStyle = 1;
        paragraph.m_strSkinFile = pszSkin;
        paragraph.LoadScrollbarSkin();
    }

    ParagraphHost host;
    Surface surface;
    CQuorvelaParagraphObject paragraph;
};

TEST_F(ParagraphTest, AnEmptyTextShowsNoAutomaticBarWhileAlwaysShowsBothWithoutThumbs)
{
    paragraph.m_strText = "";
    // Only the horizontal mode is set; the vertical bar keeps its default mode.
    paragraph.m_nScrollHorizontal = CQuorvelaParagraphObject::scrollAuto;
    Paint();
    EXPECT_FALSE(paragraph.m_bars.m_bVShown);
    EXPECT_FALSE(paragraph.m_bars.m_bHShown);
    paragraph.m_nScrollVertical = paragraph.m_nScrollHorizontal = CQuorvelaParagraphObject::scrollAlways;
    Paint();
    EXPECT_TRUE(paragraph.m_bars.m_bVShown && paragraph.m_bars.m_bHShown);
    // Shown and active are separate: a bar that is always shown stays inactive, without a thumb,
    // while there is nothing to scroll.
    EXPECT_FALSE(paragraph.m_bars.m_bVActive || paragraph.m_bars.m_bHActive);
    EXPECT_EQ(surface.Pixel(200, 100), ::GetSysColor(COLOR_BTNFACE));  // the corner
    // No thumb: the track's checkerboard right below the up arrow.
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE), light = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    // The up arrow takes y 10 to 25, so the track starts at 26. At (194, 26) the sum 220 is even
    // and the pixel has the face colour; its neighbour at 195 has the highlight.
    for (int y = 26; y < 30; ++y) {
        for (int x = 194; x < 210; ++x) {
            const COLORREF expected = ((x + y) % 2 == 0) ? face : light;
            ASSERT_EQ(surface.Pixel(x, y), expected) << x << "," << y;
        }
    }
}

TEST_F(ParagraphTest, TheTextsHeightWithItsMarginDecidesTheAutomaticVerticalBar)
{
    const char kText[] = "One line\nand another\nand a third one that is rather long and wraps";
    // The margin takes 8 from the width as well, so the text wraps at 192 and not at 200.
    const LONG th = TextHeight(kText, 200 - 8);
    paragraph.m_strText = kText;
    // With 8 to spare the text and its margin fit exactly and no bar shows; with 7 the box is one
    // pixel short and the bar appears.
    for (LONG nExtra : {8, 7}) {
        paragraph.m_rcRect.bottom = 10 + th + nExtra;
        Paint();
        EXPECT_EQ(paragraph.m_bars.m_bVShown, nExtra == 7) << nExtra;
        EXPECT_FALSE(paragraph.m_bars.m_bHShown);
    }
    // Never across: the text wraps at the area's width and no horizontal bar shows.
    paragraph.m_strText = "word word word word word word word word word word word word word word word word";
    Paint();
    EXPECT_FALSE(paragraph.m_bars.m_bHShown);
    // With an automatic horizontal bar the text is no longer wrapped, so the single long line runs
    // past the box and brings up the bar.
    paragraph.m_nScrollHorizontal = CQuorvelaParagraphObject::scrollAuto;
    Paint();
    EXPECT_TRUE(paragraph.m_bars.m_bHShown);
}

TEST_F(ParagraphTest, TheClassicUpArrowHasItsGlyphAndPressedMovesItOnePixel)
{
    paragraph.m_strText = "";
    paragraph.m_nScrollVertical = CQuorvelaParagraphObject::scrollAlways;
    // The top left corner of the up arrow: 210 - 16 across and the top of the box. The glyph's
    // offsets below count from here.
    const POINT up = {194, 10};
    const COLORREF black = RGB(0, 0, 0);
    for (BOOL bPressed : {FALSE, TRUE}) {
        paragraph.m_bars.m_bUpPressed = bPressed;
        Paint();
        const int d = bPressed ? 1 : 0;
        // The glyph is a triangle with its tip at (7, 6) and a base of seven pixels, x 4 to 10, in
        // row 9. Unpressed the tip is at (201, 16), pressed at (202, 17).
        EXPECT_EQ(surface.Pixel(up.x + 7 + d, up.y + 6 + d), black) << bPressed;
        for (int x = 4; x <= 10; ++x)
            EXPECT_EQ(surface.Pixel(up.x + x + d, up.y + 9 + d), black) << bPressed << " x " << x;
        EXPECT_NE(surface.Pixel(up.x + 3 + d, up.y + 9 + d), black) << bPressed;
        EXPECT_NE(surface.Pixel(up.x + 11 + d, up.y + 9 + d), black) << bPressed;
        EXPECT_NE(surface.Pixel(up.x + 6 + d, up.y + 6 + d), black) << bPressed;
    }
    // Relies on the loop ending with the pressed paint, which is still on the surface.
    EXPECT_NE(surface.Pixel(up.x + 7, up.y + 6), black);  // pressed: the glyph has left its place
}

TEST_F(ParagraphTest, SkinStripsOfNineteenSquareCellsUpTo48AreUsedAndOthersLeaveTheClassicLook)
{
    const struct
    {
        const char* skin;
        BOOL loaded;
        // Checked apart from the loaded flag because the two can differ: "w400" is not loaded and
        // yet leaves a thickness of 20, where the other refused names leave the classic 16.
        int thickness;
    } cases[] = {
        {"t20", TRUE, 20},        {"t48", TRUE, 48},      {"t49", FALSE, 16}, {"w400", FALSE, 20},
        {"nopicture", FALSE, 16}, {"missing", FALSE, 16}, {"", FALSE, 16},
    };
    for (const auto& c : cases) {
        // A new object for each case, so no thickness or skin carries over from the one before. It
        // keeps its default scroll style, since the fixture's style 0 would load nothing.
        CQuorvelaParagraphObject fresh;
        fresh.m_strSkinFile = c.skin;
        fresh.LoadScrollbarSkin();
        EXPECT_EQ(fresh.IsSkinLoaded(), c.loaded) << c.skin;
        EXPECT_EQ(fresh.m_bars.m_nThickness, c.thickness) << c.skin;
    }
    // A path that exists is used as it stands; the classic style loads nothing.
    UseSkin((kFixtures + "\\sb_t20.png").c_str());
    EXPECT_TRUE(paragraph.IsSkinLoaded());
    paragraph.m_nScrollStyle = 0;
    // Calling the load again under style 0 also drops the skin that was loaded before.
    paragraph.LoadScrollbarSkin();
    EXPECT_FALSE(paragraph.IsSkinLoaded());
}

TEST_F(ParagraphTest, ASkinnedPaintDrawsEachPartFromItsCell)
{
    paragraph.m_strText = "";
    paragraph.m_nScrollVertical = paragraph.m_nScrollHorizontal = CQuorvelaParagraphObject::scrollAlways;
    paragraph.m_nScrollStyle = 1;
    paragraph.m_strSkinFile = "t20";
    Paint();  // the first paint that shows a bar loads the skin
    ASSERT_TRUE(paragraph.IsSkinLoaded());
    // The bar takes its thickness from the skin's cells: 210 - 20 = 190.
    EXPECT_EQ(paragraph.m_bars.m_rcVBar.left, 190);
    const struct
    {
        // With both bars 20 thick the corner covers x 190 to 209 and y 90 to 109. The vertical bar
        // therefore ends at y 89, with its down arrow from 70, and the right arrow covers x 170 to
        // 189.
        int x, y, cell;
    } cases[] = {
        {195, 15, CQuorvelaParagraphObject::cellUp},      {195, 85, CQuorvelaParagraphObject::cellDown},
        {195, 40, CQuorvelaParagraphObject::cellVTrack},  {15, 95, CQuorvelaParagraphObject::cellLeft},
        {185, 95, CQuorvelaParagraphObject::cellRight},   {100, 95, CQuorvelaParagraphObject::cellHTrack},
        {205, 105, CQuorvelaParagraphObject::cellCorner},
    };
    for (const auto& c : cases)
        EXPECT_EQ(surface.Pixel(c.x, c.y), CellColour(c.cell)) << c.cell;
    // Set directly instead of through the mouse; the paint only reads the flag to choose the cell.
    paragraph.m_bars.m_bDownPressed = TRUE;
    Paint();
    EXPECT_EQ(surface.Pixel(195, 85), CellColour(CQuorvelaParagraphObject::cellDownPressed));
}

TEST_F(ParagraphTest, ALongTextGetsAThumbAndTheLastPageAfterAHugePosition)
{
    std::string text;
    for (int i = 0; i < 40; ++i)
        text += "Line " + std::to_string(i) + "\n";
    paragraph.m_strText = text.c_str();
    // The paint brings the position into range, since only there is the text's height known: too
    // large becomes nMax - nPage, the last page, and a negative one becomes 0.
    paragraph.m_bars.m_v.nPos = INT_MAX;
    Paint();
    ASSERT_TRUE(paragraph.m_bars.m_bVShown);
    EXPECT_TRUE(paragraph.m_bars.m_bVActive);
    EXPECT_EQ(paragraph.m_bars.m_v.nPos, paragraph.m_bars.m_v.nMax - paragraph.m_bars.m_v.nPage);
    paragraph.m_bars.m_v.nPos = -5;
    Paint();
    EXPECT_EQ(paragraph.m_bars.m_v.nPos, 0);
    // A page's share of the track shorter than t: the thumb is drawn t long, framed dark below.
    const RECT& thumb = paragraph.m_bars.m_rcVThumb;
    // The box starts at 10 and the up arrow is 16 high, so the track, and at position 0 the thumb,
    // starts at 26.
    EXPECT_EQ(thumb.top, 26);
    EXPECT_EQ(thumb.bottom - thumb.top, 16);
    EXPECT_EQ(surface.Pixel(200, 30), ::GetSysColor(COLOR_BTNFACE));
    // The thumb's last row carries the dark frame and the row below it does not, which proves that
    // the drawn length matches the stored rectangle.
    EXPECT_EQ(surface.Pixel(200, thumb.bottom - 1), ::GetSysColor(COLOR_3DDKSHADOW));
    EXPECT_NE(surface.Pixel(200, thumb.bottom), ::GetSysColor(COLOR_3DDKSHADOW));
    // Eighty lines in a box 200 high: a share between t and 2t, drawn 2t long.
    text.clear();
    for (int i = 0; i < 80; ++i)
        text += "Line " + std::to_string(i) + "\n";
    paragraph.m_strText = text.c_str();
    paragraph.m_rcRect.bottom = 210;
    Paint();
    // The thumb is a reference into the paragraph, so it shows the rectangle of the latest paint.
    // Here t is 16, and a share between 16 and 32 is lengthened to 32.
    EXPECT_EQ(thumb.bottom - thumb.top, 32);
    EXPECT_EQ(surface.Pixel(200, thumb.bottom - 1), ::GetSysColor(COLOR_3DDKSHADOW));
}

TEST_F(ParagraphTest, OnlyTheTextAreaIsAHitAndTheBarsGoToTheBarOperations)
{
    paragraph.m_nScrollVertical = paragraph.m_nScrollHorizontal = CQuorvelaParagraphObject::scrollAlways;
    Paint();
    // With both bars shown the text area is x 10 to 193 and y 10 to 93. (200, 50) falls on the
    // vertical bar and (100, 105) on the horizontal one.
    EXPECT_TRUE(paragraph.HitTest({100, 50}, nullptr));
    EXPECT_FALSE(paragraph.HitTest({200, 50}, nullptr));
    EXPECT_FALSE(paragraph.HitTest({100, 105}, nullptr));
    EXPECT_EQ(paragraph.ScrollBarsAt({200, 50}), CParagraphScrollBars::barVertical);
    EXPECT_EQ(paragraph.ScrollBarsAt({100, 105}), CParagraphScrollBars::barHorizontal);
    // 0 means that the point is on no bar.
    EXPECT_EQ(paragraph.ScrollBarsAt({100, 50}), 0);
    paragraph.m_bEnabled = FALSE;
    EXPECT_FALSE(paragraph.HitTest({100, 50}, nullptr));
    // The wheel scrolls whatever the range; the paint keeps it in range.
    EXPECT_TRUE(paragraph.ScrollByLine(1));
    // One line is one step of the position, and it is stored at once, without a paint in between.
    EXPECT_EQ(paragraph.m_bars.m_v.nPos, 1);
}

TEST_F(ParagraphTest, OnEnterRunsUnderTheLocationOnOver)
{
    paragraph.FindEvent("On Enter")->m_strScript = "x = 1";
    paragraph.FindEvent("On Click")->m_strScript = "y = 1";
    paragraph.OnMouseOver(nullptr, 20, 20);
    paragraph.OnLButtonDown(nullptr, 20, 20);
    paragraph.OnLButtonUp(nullptr, 20, 20);
    ASSERT_EQ(host.m_runs.size(), 2u);
    EXPECT_EQ(host.m_runs[0].script, "x = 1");
    // The event is still found as "On Enter"; only the location given to the host says "On Over".
    // The click keeps its own name in both.
    EXPECT_EQ(host.m_runs[0].location, "Page1 -> Text -> On Over");
    EXPECT_EQ(host.m_runs[1].location, "Page1 -> Text -> On Click");
}

TEST_F(ParagraphTest, RepaintsWithBothBarsKeepTheGdiObjectsFlat)
{
    paragraph.m_nScrollVertical = paragraph.m_nScrollHorizontal = CQuorvelaParagraphObject::scrollAlways;
    paragraph.m_nBorderStyle = 1;
    paragraph.m_nBackgroundStyle = 0;
    for (const char* skin : {"", "t20"}) {
        paragraph.m_nScrollStyle = skin[0] != '\0' ? 1 : 0;
        paragraph.m_strSkinFile = skin;
        // Drops what the previous round loaded, so the paint that follows has to settle the skin
        // for this one.
        paragraph.FreeScrollbarSkin();
        Paint();
        EXPECT_EQ(paragraph.IsSkinLoaded(), skin[0] != '\0');
        // Counted after the first paint, so that the skin and whatever else is made once and kept
        // is already included. An object left behind by each paint would add 1000, far beyond the
        // 2 allowed.
        const DWORD before = ::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS);
        for (int i = 0; i < 1000; ++i)
            paragraph.Draw(nullptr, &surface.dc, nullptr, 0);
        EXPECT_LE(::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS), before + 2) << skin;
    }
}

// A PNG whose header claims a strip of 100000 x 5000000 pixels, with no
// picture behind it.
void WriteAbsurdPng(const std::string& path)
{
    // The CRC-32 that PNG uses: reflected, started with all ones and inverted at the end.
    auto crc = [](const unsigned char* p, size_t n) {
        unsigned long c = 0xFFFFFFFFul;
        for (size_t i = 0; i < n; ++i) {
            c ^= p[i];
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? (0xEDB88320ul ^ (c >> 1)) : (c >> 1);
        }
        return c ^ 0xFFFFFFFFul;
    };
    unsigned char ihdr[17] = {'I', 'H', 'D', 'R', 0, 1, 0x86, 0xA0, 0, 0x4C, 0x4B, 0x40, 8, 2, 0, 0, 0};
    // The checksum covers the chunk's type and data, 4 + 13 = 17 bytes, but not its length. Being
    // correct, it gives a decoder no reason to refuse the header before it looks at the size.
    const unsigned long c = crc(ihdr, sizeof(ihdr));
    const unsigned char head[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13};
    const unsigned char tail[] = {static_cast<unsigned char>(c >> 24), static_cast<unsigned char>(c >> 16),
                                  static_cast<unsigned char>(c >> 8), static_cast<unsigned char>(c)};
    // Binary mode, since text mode would turn each line feed of the signature into two bytes.
    FILE* f = std::fopen(path.c_str(), "wb");
    // ASSERT leaves only this function, so after a failed open the calling test goes on without
    // the file.
    ASSERT_NE(f, nullptr);
    std::fwrite(head, 1, sizeof(head), f);
    std::fwrite(ihdr, 1, sizeof(ihdr), f);
    std::fwrite(tail, 1, sizeof(tail), f);
    std::fclose(f);
}

TEST_F(ParagraphTest, HugeTextsEmptyRectanglesAbsurdSkinsAndFontsOfHeightZeroPaintWithoutHarm)
{
    char szTemp[MAX_PATH];
    ::GetTempPathA(MAX_PATH, szTemp);
    // GetTempPathA ends its result with a backslash, so the name can follow directly.
    const std::string absurd = std::string(szTemp) + "sb_absurd.png";
    WriteAbsurdPng(absurd);
    UseSkin(absurd.c_str());
    EXPECT_FALSE(paragraph.IsSkinLoaded());
    EXPECT_EQ(paragraph.m_bars.m_nThickness, 16);
    ::DeleteFileA(absurd.c_str());

    // Stays 0 for the rest of the test, the large text included; Windows then picks a default
    // height.
    paragraph.m_font.m_nHeight = 0;
    paragraph.m_nScrollVertical = CQuorvelaParagraphObject::scrollAlways;
    // An empty box, an inverted one, one of 20 x 20 that is too small for two arrows of 16, and
    // the usual one. The paints only have to return.
    const RECT rects[] = {{10, 10, 10, 10}, {50, 50, 40, 40}, {0, 0, 20, 20}, {10, 10, 210, 110}};
    for (const RECT& rect : rects) {
        paragraph.m_rcRect = rect;
        Paint();
    }
    // A text of 1 MB, wrapped and unwrapped.
    std::string big;
    // Each line is 57 bytes, so this ends after 18397 lines. The line breaks make the text tall
    // even when it is not wrapped.
    while (big.size() < 1024 * 1024)
        big += "Lorem ipsum dolor sit amet, consectetur adipiscing elit.\n";
    paragraph.m_strText = big.c_str();
    paragraph.m_nScrollVertical = CQuorvelaParagraphObject::scrollAuto;
    for (int nHorizontal : {CQuorvelaParagraphObject::scrollNever, CQuorvelaParagraphObject::scrollAuto}) {
        paragraph.m_nScrollHorizontal = nHorizontal;
        // Set again in each round because the paint before has already brought it into range.
        paragraph.m_bars.m_v.nPos = INT_MAX;
        Paint();
        EXPECT_TRUE(paragraph.m_bars.m_bVShown) << nHorizontal;
        // The huge position must end on the last page and not fall back to the top.
        EXPECT_GT(paragraph.m_bars.m_v.nPos, 0) << nHorizontal;
    }
}

}  // namespace
