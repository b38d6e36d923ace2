// The visual-style helpers: the fixed answers without the library, the
// library's own answers with it.
#include "ui/theme/CQZThemeHelperST.h"

#include <gtest/gtest.h>

// Calls each wrapper on a helper whose library cannot be loaded, then a few of them on a default
// one that has it. Without the library, opening a theme gives a null handle, the yes-or-no
// questions give false and most other calls give E_FAIL. Drawing the parent's background gives 1
// instead, which is S_FALSE and passes SUCCEEDED(), so a caller has to compare with S_OK to learn
// whether anything was drawn.
TEST(CQZThemeHelperST, WithoutTheLibraryEveryCallGivesItsFallback)
{
    CQZThemeHelperST helper("NoSuchThemeLibrary.dll");
    ASSERT_FALSE(helper.IsLoaded());
    HDC hDC = ::GetDC(nullptr);
    const RECT rect = {0, 0, 10, 10};
    SIZE size{};
    int nValue = 0;
    MARGINS margins{};
    RECT extent{};
    EXPECT_EQ(helper.OpenThemeData(::GetDesktopWindow(), L"BUTTON"), nullptr);
    EXPECT_FALSE(helper.IsAppThemed());
    EXPECT_EQ(helper.CloseThemeData(nullptr), E_FAIL);
    EXPECT_EQ(helper.DrawThemeBackground(nullptr, nullptr, hDC, 3, 1, &rect, nullptr), E_FAIL);
    EXPECT_EQ(helper.DrawThemeParentBackground(::GetDesktopWindow(), hDC, &rect), 1);
    EXPECT_EQ(helper.DrawThemeText(nullptr, hDC, 3, 1, L"x", 1, 0, 0, &rect), E_FAIL);
    EXPECT_EQ(helper.GetThemePartSize(nullptr, hDC, 3, 1, &rect, TS_TRUE, &size), E_FAIL);
    EXPECT_EQ(helper.GetThemeInt(nullptr, 3, 1, 0, &nValue), E_FAIL);
    EXPECT_EQ(helper.GetThemeMargins(nullptr, hDC, 3, 1, 0, &rect, &margins), E_FAIL);
    EXPECT_EQ(helper.GetThemeTextExtent(nullptr, hDC, 3, 1, L"x", 1, 0, &rect, &extent), E_FAIL);
    EXPECT_FALSE(helper.IsThemeBackgroundPartiallyTransparent(nullptr, 3, 1));
    ::ReleaseDC(nullptr, hDC);
}

TEST(CQZThemeHelperST, WithTheLibraryTheButtonThemeOpensAndMeasures)
{
    CQZThemeHelperST helper;
    ASSERT_TRUE(helper.IsLoaded());
    // A fresh Wine prefix runs its bundled Light theme.
    ASSERT_TRUE(helper.IsAppThemed());
    // The handle feeds the measuring call and has to be closed through the same helper at the end.
    HTHEME hTheme = helper.OpenThemeData(::GetDesktopWindow(), L"BUTTON");
    ASSERT_NE(hTheme, nullptr);
    HDC hDC = ::GetDC(nullptr);
    SIZE size{};
    // Part 3 and state 1 again, now with a real handle; the null rectangle sets no area to fit.
    EXPECT_EQ(helper.GetThemePartSize(hTheme, hDC, 3, 1, nullptr, TS_TRUE, &size), S_OK);
    EXPECT_GT(size.cx, 0);
    // No window: the parent's background is not asked for.
    const RECT rect = {0, 0, 4, 4};
    // The same 1 as without the library, so callers have one answer to check for.
    EXPECT_EQ(helper.DrawThemeParentBackground(nullptr, hDC, &rect), 1);
    ::ReleaseDC(nullptr, hDC);
    EXPECT_EQ(helper.CloseThemeData(hTheme), S_OK);
}
