// The Image object on a real DC: loading with the colour key, opacity and the
// GIF's own transparency, drawing over a black page, the hit test on the
// clear picture, reloads on a new size and the placeholder.
#include "objects/CQuorvelaImageObject.h"
#include "platform/afxwin/AfxWin.h"
#include "tests/objects/FakeObjectHost.h"
#include "tests/testpaths/TestPaths.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Fixtures are absolute paths, so the fake host's folder never applies.
class ImageHost : public FakeObjectHost
{
public:
    // The path comes back unchanged, so the sound files in the host's list also appear without a
    // folder.
    CString ResolveSourcePath(const CString& strPath) const override { return strPath; }
};

CString Fixture(const char* pszName)
{
    return CString(TestPath(QZ_OBJECT_FIXTURES "/")) + pszName;
}

// A black 64 x 64 page in memory that objects draw into.
class BlackPage
{
public:
    BlackPage()
    {
        CClientDC screen(nullptr);
        // A new memory DC holds a one-pixel monochrome bitmap. The page's bitmap is therefore made
        // compatible with the screen; made from this DC it would have no colours.
        dc.CreateCompatibleDC(&screen);
        bitmap.CreateCompatibleBitmap(&screen, 64, 64);
        old = dc.SelectObject(&bitmap);
        Clear();
    }
    // The bitmap member is destroyed before the DC, and GDI does not delete a bitmap that is still
    // selected, so the old one goes back in first.
    ~BlackPage() { dc.SelectObject(old); }
    void Clear()
    {
        // FillRect leaves out the right and bottom edges, so this covers pixels 0 to 63 both ways.
        RECT all = {0, 0, 64, 64};
        ::FillRect(dc.GetSafeHdc(), &all, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
    }
    // Keep x and y within 0 to 63: outside the bitmap GetPixel returns CLR_INVALID, whose red byte
    // is 255 and would pass for white.
    int Red(int x, int y) { return GetRValue(::GetPixel(dc.GetSafeHdc(), x, y)); }

    CDC dc;
    CBitmap bitmap;
    CBitmap* old = nullptr;
};

// The caller owns the result. Nothing is decoded here; the picture loads on the first Draw or on
// LoadImage, so a test can still set the key, tolerance or opacity that the load uses.
CQuorvelaImageObject* NewImage(const char* pszFixture, const RECT& rect)
{
    auto* image = new CQuorvelaImageObject;
    image->m_strImageFile = Fixture(pszFixture);
    image->m_rcRect = rect;
    return image;
}

class ImageObjectTest : public ::testing::Test
{
protected:
    ImageHost host;
    BlackPage page;
};

// At tolerance 0 only the band of 255 goes clear. At 10 the band of 230, 25 levels below, goes
// too, while 229, 26 below, stays: the 10 works as a tenth of 255 and not as ten levels.
TEST_F(ImageObjectTest, TheColourKeyTakesEveryChannelWithinTheTolerance)
{
    const struct
    {
        int nTolerance;
        int expected[3];  // the page under the bands 229, 230, 255
    } cases[] = {{10, {229, 0, 0}}, {0, {229, 230, 0}}};
    for (const auto& c : cases) {
        std::unique_ptr<CQuorvelaImageObject> image(NewImage("bands.png", {0, 0, 30, 10}));
        image->m_bUseTransColor = 1;
        image->m_nTolerance = c.nTolerance;
        page.Clear();
        image->Draw(nullptr, &page.dc, nullptr, 0);
        ASSERT_TRUE(image->IsLoaded());
        // Bands are 10 pixels wide, so x is 5, 15 and 25, the middle of each, away from the edges
        // between them.
        for (int band = 0; band < 3; ++band)
            EXPECT_EQ(page.Red(band * 10 + 5, 5), c.expected[band]) << c.nTolerance << " band " << band;
    }
}

TEST_F(ImageObjectTest, OpacityScalesTheAlphaAndOutOfRangeValuesCountAsTheNearestEnd)
{
    const struct
    {
        int nOpacity;
        int nAlpha;
        // White at alpha 126 over black gives 255 * 126 / 255 = 126, so the red value repeats the
        // alpha. 250 counts as 100 and -20 as 0.
        int nRed;  // a white picture over black
    } cases[] = {{50, 126, 126}, {0, 0, 0}, {100, 255, 255}, {250, 255, 255}, {-20, 0, 0}};
    for (const auto& c : cases) {
        std::unique_ptr<CQuorvelaImageObject> image(NewImage("white.png", {0, 0, 20, 20}));
        image->m_nOpacity = c.nOpacity;
        page.Clear();
        image->Draw(nullptr, &page.dc, nullptr, 0);
        ASSERT_TRUE(image->IsLoaded());
        // Byte 3 of the buffer is the alpha of its first pixel.
        EXPECT_EQ(image->GetDrawnImage().GetPixelBuffer()[3], c.nAlpha) << c.nOpacity;
        // Opacity goes into the drawn picture only. The clear picture keeps its full alpha, and
        // that is what lets the hit test ignore opacity.
        EXPECT_EQ(image->GetClearImage().GetPixelBuffer()[3], 255) << c.nOpacity;
        EXPECT_EQ(page.Red(10, 10), c.nRed) << c.nOpacity;
    }
}

TEST_F(ImageObjectTest, AGifsTransparentIndexShowsThePageWithoutAKey)
{
    // m_bUseTransColor keeps its default, so the transparency can come only from the file: white
    // at x 5, the black page showing through at x 15.
    std::unique_ptr<CQuorvelaImageObject> image(NewImage("trans.gif", {0, 0, 20, 20}));
    image->Draw(nullptr, &page.dc, nullptr, 0);
    ASSERT_TRUE(image->IsLoaded());
    EXPECT_EQ(page.Red(5, 10), 255);
    EXPECT_EQ(page.Red(15, 10), 0);
}

TEST_F(ImageObjectTest, TheHitTestReadsTheClearPictureWhenAskedTo)
{
    const POINT clear = {2, 2}, opaque = {20, 20};
    const struct
    {
        // Either nHitTest or bKey is enough to have the pixels read; with both 0 the clear point
        // hits as well.
        int nHitTest, bKey, nOpacity;
        bool clearHits, opaqueHits;
    } cases[] = {
        {1, 0, 100, false, true},
        {0, 0, 100, true, true},   // the whole rectangle takes the mouse
        {1, 0, 10, false, true},   // opacity does not change what hits
        {0, 1, 100, false, true},  // a key alone also asks for the pixels
    };
    for (const auto& c : cases) {
        std::unique_ptr<CQuorvelaImageObject> image(NewImage("shape.png", {0, 0, 40, 40}));
        image->m_nHitTest = c.nHitTest;
        image->m_bUseTransColor = c.bKey;
        image->m_crTransparentColor = 0x00FF00;  // keys nothing of the picture
        image->m_nOpacity = c.nOpacity;
        // The hit test needs the decoded picture but no DC, so the load is called directly and
        // nothing is drawn.
        image->LoadImage();
        ASSERT_TRUE(image->IsLoaded());
        EXPECT_EQ(image->HitTest(clear, nullptr) != FALSE, c.clearHits) << c.nHitTest << c.bKey << c.nOpacity;
        EXPECT_EQ(image->HitTest(opaque, nullptr) != FALSE, c.opaqueHits) << c.nHitTest << c.bKey << c.nOpacity;
    }
}

TEST_F(ImageObjectTest, ARectangleGrownSinceTheLoadHitsOutsideThePicture)
{
    std::unique_ptr<CQuorvelaImageObject> image(NewImage("shape.png", {0, 0, 40, 40}));
    image->m_nHitTest = 1;
    image->LoadImage();
    // The picture stays 40 wide because nothing loads it again after this change. (60, 2) has no
    // pixel to ask and counts as a hit, while (2, 2) still finds its clear pixel and misses.
    image->m_rcRect.right = 80;
    EXPECT_TRUE(image->HitTest({60, 2}, nullptr));
    EXPECT_FALSE(image->HitTest({2, 2}, nullptr));
}

TEST_F(ImageObjectTest, RepaintsDecodeOnceAndANewSizeReloads)
{
    std::unique_ptr<CQuorvelaImageObject> image(NewImage("white.png", {0, 0, 20, 20}));
    image->Draw(nullptr, &page.dc, nullptr, 0);
    const BYTE* pFirst = image->GetDrawnImage().GetPixelBuffer();
    for (int i = 0; i < 100; ++i)
        image->Draw(nullptr, &page.dc, nullptr, 0);
    // The same buffer address after a hundred repaints shows that the picture was kept and not
    // built anew each time.
    EXPECT_EQ(image->GetDrawnImage().GetPixelBuffer(), pFirst);
    // Draw itself notices that the rectangle no longer matches the loaded size and loads at the
    // new width of 30.
    image->m_rcRect.right = 30;
    image->Draw(nullptr, &page.dc, nullptr, 0);
    EXPECT_EQ(image->GetDrawnImage().GetWidth(), 30);
    // OnSizeSet only drops the picture; the next Draw or LoadImage has to bring it back.
    image->OnSizeSet();
    EXPECT_FALSE(image->IsLoaded());
}

TEST_F(ImageObjectTest, NothingLoadsForAMissingFileAnotherKindOfFileOrAnEmptyRectangle)
{
    const struct
    {
        const char* fixture;
        // One rectangle has no width but a height of 20, the other is inverted, with both sides at
        // -5; neither gives a size to load at.
        RECT rect;
    } cases[] = {{"missing.png", {0, 0, 20, 20}},
                 {"notapicture.png", {0, 0, 20, 20}},
                 {"white.png", {0, 0, 0, 20}},
                 {"white.png", {10, 10, 5, 5}}};
    for (const auto& c : cases) {
        std::unique_ptr<CQuorvelaImageObject> image(NewImage(c.fixture, c.rect));
        image->LoadImage();
        EXPECT_FALSE(image->IsLoaded()) << c.fixture;
        // No expectation follows: Draw only has to return when there is no picture.
        image->Draw(nullptr, &page.dc, nullptr, 0);
    }
}

TEST_F(ImageObjectTest, AMissingFileShowsThePlaceholderNamingIt)
{
    std::unique_ptr<CQuorvelaImageObject> image(NewImage("missing.png", {0, 0, 64, 64}));
    image->Draw(nullptr, &page.dc, nullptr, 0);
    // (32, 60) lies in the middle near the bottom edge. The page was black before, so 255 must
    // come from the placeholder.
    EXPECT_EQ(page.Red(32, 60), 255);  // the placeholder's white box over the black page
}

TEST_F(ImageObjectTest, PointerAndButtonsRunTheEventsWithTheirStates)
{
    std::unique_ptr<CQuorvelaImageObject> image(NewImage("white.png", {0, 0, 20, 20}));
    image->m_strObjectName = "Pic";
    image->m_nCursor = 3;
    image->m_nHighlightSound = 1;
    image->m_nClickSound = 2;
    image->m_strClickSoundFile = "c.wav";
    for (const char* name : {"On Enter", "On Leave", "On Click"})
        image->FindEvent(name)->m_strScript = name;
    image->OnMouseOver(nullptr, 1, 1);
    EXPECT_EQ(image->m_nVisualState, 1);
    image->OnLButtonDown(nullptr, 1, 1);
    // Pressed is state 3 for the Image where the Hotspot uses 4, so the two tests cannot share
    // their numbers.
    EXPECT_EQ(image->m_nVisualState, 3);
    image->OnMouseOver(nullptr, 1, 1);  // pressed: no second "On Enter"
    image->OnLButtonUp(nullptr, 1, 1);
    EXPECT_EQ(image->m_nVisualState, 1);
    image->OnMouseNotOver(nullptr, 30, 30);
    EXPECT_EQ(image->m_nVisualState, 0);
    ASSERT_EQ(host.m_runs.size(), 3u);
    EXPECT_EQ(host.m_runs[0].script, "On Enter");
    EXPECT_EQ(host.m_runs[1].script, "On Click");
    EXPECT_EQ(host.m_runs[1].location, "Page1 -> Pic -> On Click");
    EXPECT_EQ(host.m_runs[1].prefix, "local this=\"Pic\";");
    EXPECT_EQ(host.m_runs[2].script, "On Leave");
    EXPECT_EQ(host.m_sounds, (std::vector<std::string>{"over.wav", "c.wav"}));
    // The two OnMouseOver calls ask for cursor 3, even while pressed, and leaving asks for 0.
    EXPECT_EQ(host.m_cursors, (std::vector<int>{3, 3, 0}));
}

}  // namespace
