// The skin manager: theme resources of the program and skin files, the
// windows it skins (children included, later ones too), the glyphs it draws
// in the skin's colours, and the menu colours and font it offers only for
// skinned windows. Every bad skin file gives no skin.
#include "platform/afxwin/AfxWin.h"
#include "platform/skinkit/SkinManager.h"
#include "tests/driver/MessagePump.h"
#include "tests/testpaths/TestPaths.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using skinkit::CSkinManager;

const std::string kSkins = TestPath(QZ_SKIN_FIXTURES);

class SkinManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The manager is shared between the tests, so a skin left by an earlier one would show
        // here.
        CSkinManager::Get().Reset();
        // Both windows stay hidden. The tests apply the skin to frame only; other is the one that
        // must stay untouched.
        ASSERT_TRUE(frame.CreateEx(0, AfxRegisterWndClass(0), "frame", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr));
        ASSERT_TRUE(other.CreateEx(0, AfxRegisterWndClass(0), "other", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr));
    }
    void TearDown() override
    {
        // The skin goes before the windows it was applied to.
        CSkinManager::Get().Reset();
        frame.DestroyWindow();
        other.DestroyWindow();
        qzdrv::PumpMessages(10);
    }

    // The colour of the glyph's centre and of its corner after drawing.
    static void DrawGlyph(HWND hWnd, int nPart, int nState, COLORREF& centre, COLORREF& corner, BOOL& drawn)
    {
        const HDC hdc = ::CreateCompatibleDC(nullptr);
        // A fresh memory DC holds a 1 x 1 monochrome bitmap, so colours need a 32-bit one of the
        // glyph's size selected into it.
        const HBITMAP hBitmap = ::CreateBitmap(13, 13, 1, 32, nullptr);
        const HGDIOBJ hOld = ::SelectObject(hdc, hBitmap);
        // When nothing is drawn, the two colours below come from a bitmap nobody filled and mean
        // nothing; the caller then looks at drawn alone.
        drawn = CSkinManager::Get().DrawButtonPart(hWnd, hdc, nPart, nState, {0, 0, 13, 13});
        // The middle of 13 pixels is index 6; (1, 1) lies just inside the outer edge, clear of the
        // mark.
        centre = ::GetPixel(hdc, 6, 6);
        corner = ::GetPixel(hdc, 1, 1);
        ::SelectObject(hdc, hOld);
        ::DeleteObject(hBitmap);
        ::DeleteDC(hdc);
    }

    CWnd frame;
    CWnd other;
};

TEST_F(SkinManagerTest, TheSixThemeResourcesLoadAndOthersDoNot)
{
    for (const char* name : {"OFFICE2007AQUA_INI", "OFFICE2007BLACK_INI", "OFFICE2007BLUE_INI", "OFFICE2007SCENIC_INI",
                             "OFFICE2007SILVER_INI", "OFFICE2007WHITE_INI"})
        EXPECT_TRUE(CSkinManager::Get().LoadThemeResource(name)) << name;
    EXPECT_FALSE(CSkinManager::Get().LoadThemeResource("OFFICE2010_INI"));
}

TEST_F(SkinManagerTest, ASkinFileSkinsTheWindowAndItsChildrenOnly)
{
    CSkinManager& skin = CSkinManager::Get();
    // The name is in lower case here and capitalised in other tests; both load, so the settings
    // are found in either spelling.
    ASSERT_TRUE(skin.LoadSkinFile((kSkins + "\\Skins.zip").c_str(), "blue.ini"));
    EXPECT_FALSE(skin.IsSkinned(frame.GetSafeHwnd())) << "not yet applied";
    skin.ApplyWindow(frame.GetSafeHwnd());
    CWnd child;
    // Only the frame was applied; the child, made afterwards, must count as skinned without a call
    // of its own.
    ASSERT_TRUE(child.CreateEx(0, AfxRegisterWndClass(0), "", WS_CHILD, 0, 0, 20, 20, frame.GetSafeHwnd(), nullptr));
    EXPECT_TRUE(skin.IsSkinned(frame.GetSafeHwnd()));
    EXPECT_TRUE(skin.IsSkinned(child.GetSafeHwnd())) << "a child made later";
    EXPECT_FALSE(skin.IsSkinned(other.GetSafeHwnd()));

    COLORREF centre = 0, corner = 0;
    BOOL drawn = FALSE;
    // The states are numbered as in the Windows theme parts: 5 is checked and normal, 2 unchecked
    // and hot.
    DrawGlyph(child.GetSafeHwnd(), CSkinManager::partCheckBox, 5, centre, corner, drawn);
    EXPECT_TRUE(drawn);
    EXPECT_EQ(centre, RGB(0, 0, 0xC0)) << "checked: the mark";
    EXPECT_EQ(corner, RGB(0xFF, 0xFF, 0xFF)) << "the face";
    DrawGlyph(child.GetSafeHwnd(), CSkinManager::partCheckBox, 2, centre, corner, drawn);
    // Without a mark the centre shows the face, which has a colour of its own in the hot state.
    EXPECT_EQ(centre, RGB(0xFF, 0xC0, 0x80)) << "hot, unchecked: the hot face";
    DrawGlyph(child.GetSafeHwnd(), CSkinManager::partRadioButton, 5, centre, corner, drawn);
    EXPECT_TRUE(drawn);
    EXPECT_EQ(centre, RGB(0, 0, 0xC0));
    // For a window without the skin the call must report that it drew nothing.
    DrawGlyph(other.GetSafeHwnd(), CSkinManager::partCheckBox, 5, centre, corner, drawn);
    EXPECT_FALSE(drawn);
    child.DestroyWindow();
}

TEST_F(SkinManagerTest, MenusGetColoursAndFontOnlyForSkinnedWindows)
{
    CSkinManager& skin = CSkinManager::Get();
    ASSERT_TRUE(skin.LoadSkinFile((kSkins + "\\Skins.zip").c_str(), "Blue.ini"));
    skin.ApplyWindow(frame.GetSafeHwnd());
    const struct
    {
        int index;
        COLORREF color;
    } colours[] = {{COLOR_MENU, RGB(0xE0, 0xE8, 0xFF)},
                   {COLOR_MENUTEXT, RGB(0, 0, 0x40)},
                   {COLOR_HIGHLIGHT, RGB(0x30, 0x60, 0xC0)},
                   {COLOR_HIGHLIGHTTEXT, RGB(0xFF, 0xFF, 0xFF)},
                   {COLOR_GRAYTEXT, RGB(0x80, 0x80, 0x80)}};
    // Each colour is asked for twice, for the skinned window and for the other; its value is
    // checked for the first before the second call.
    for (const auto& c : colours) {
        COLORREF color = 0;
        EXPECT_TRUE(skin.GetMenuColor(frame.GetSafeHwnd(), c.index, color)) << c.index;
        EXPECT_EQ(color, c.color) << c.index;
        EXPECT_FALSE(skin.GetMenuColor(other.GetSafeHwnd(), c.index, color)) << c.index;
    }
    COLORREF color = 0;
    // An index that is no menu colour is refused even for the skinned window.
    EXPECT_FALSE(skin.GetMenuColor(frame.GetSafeHwnd(), COLOR_WINDOW, color));
    LOGFONTA font = {};
    EXPECT_TRUE(skin.GetMenuFont(frame.GetSafeHwnd(), font));
    EXPECT_STREQ(font.lfFaceName, "Verdana");
    EXPECT_FALSE(skin.GetMenuFont(other.GetSafeHwnd(), font));

    const HDC hdc = ::CreateCompatibleDC(nullptr);
    const HBITMAP hBitmap = ::CreateBitmap(20, 10, 1, 32, nullptr);
    const HGDIOBJ hOld = ::SelectObject(hdc, hBitmap);
    EXPECT_TRUE(
        skin.DrawMenuPart(frame.GetSafeHwnd(), hdc, CSkinManager::partMenuItem, CSkinManager::menuHot, {0, 0, 20, 10}));
    // The hot item is filled with the same colour that COLOR_HIGHLIGHT gave above.
    EXPECT_EQ(::GetPixel(hdc, 5, 5), RGB(0x30, 0x60, 0xC0));
    EXPECT_FALSE(
        skin.DrawMenuPart(other.GetSafeHwnd(), hdc, CSkinManager::partMenuItem, CSkinManager::menuHot, {0, 0, 20, 10}));
    // The check part is refused even for the skinned window, so a caller cannot count on the skin
    // to draw it.
    EXPECT_FALSE(skin.DrawMenuPart(frame.GetSafeHwnd(), hdc, CSkinManager::partMenuCheck, 1, {0, 0, 20, 10}));
    ::SelectObject(hdc, hOld);
    ::DeleteObject(hBitmap);
    ::DeleteDC(hdc);
}

TEST_F(SkinManagerTest, AnEmptySettingsNameTakesTheLoadedTheme)
{
    CSkinManager& skin = CSkinManager::Get();
    // The same call fails before the theme resource is loaded and succeeds after it, so the order
    // of the loads counts.
    EXPECT_FALSE(skin.LoadSkinFile((kSkins + "\\Skins.zip").c_str(), "")) << "no theme loaded yet";
    ASSERT_TRUE(skin.LoadThemeResource("OFFICE2007BLACK_INI"));
    ASSERT_TRUE(skin.LoadSkinFile((kSkins + "\\Skins.zip").c_str(), ""));
    EXPECT_EQ(skin.GetSettings().normal.face, RGB(0x50, 0x50, 0x50));
}

TEST_F(SkinManagerTest, BadSkinFilesGiveNoSkin)
{
    const struct
    {
        const char* file;
        const char* settings;
    } cases[] = {{"Missing.zip", "Blue.ini"},
                 {"NoZip.zip", "Blue.ini"},
                 {"Skins.zip", "Red.ini"},
                 {"Skins.zip", "Garbage.ini"},
                 {"Huge.zip", "Huge.ini"}};
    CSkinManager& skin = CSkinManager::Get();
    for (const auto& c : cases) {
        // A good skin is loaded before each bad one, so the checks show that a failed load also
        // drops the skin that was there.
        ASSERT_TRUE(skin.LoadSkinFile((kSkins + "\\Skins.zip").c_str(), "Blue.ini"));
        EXPECT_FALSE(skin.LoadSkinFile((kSkins + "\\" + c.file).c_str(), c.settings)) << c.file << c.settings;
        EXPECT_FALSE(skin.HasSkin()) << c.file << c.settings;
        // Applying after the failed load must have no effect: the window stays unskinned.
        skin.ApplyWindow(frame.GetSafeHwnd());
        EXPECT_FALSE(skin.IsSkinned(frame.GetSafeHwnd())) << c.file << c.settings;
    }
}

}  // namespace
