/*
 * Checks the project settings record by itself, without a stream: the values a new record starts
 * with, how the tooltip style splits a text at the bar and which parameter entries it sets, and
 * how a skin theme number out of range falls back. The tests work on records of their own, so the
 * one thing they could pass on to each other is the static theme loader hook, which the last test
 * installs and clears again.
 */
#include "core/records/CQuorvelaProjectInfo.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CQuorvelaProjectInfo, Defaults)
{
    CQuorvelaProjectInfo settings;
    EXPECT_STREQ(settings.m_strTitle, "Quorvela");
    EXPECT_EQ(settings.GetPageWidth(), 790);
    EXPECT_EQ(settings.GetPageHeight(), 545);
    EXPECT_EQ(settings.m_nMinWidth, 790);
    EXPECT_STREQ(settings.m_strStartPage, "_PageFirst");
    EXPECT_EQ(settings.m_nReservedInt, 4);
    EXPECT_STREQ(settings.m_strReservedText, "0");
    EXPECT_EQ(settings.GetSkinTheme(), 5);
    EXPECT_STREQ(settings.m_globals.m_strScript, "-- Enter global functions here...\r\n");
    EXPECT_EQ(settings.m_menus.m_crMask, RGB(255, 255, 255));
    EXPECT_EQ(settings.m_music.m_nPosition, -1);
    EXPECT_TRUE(settings.m_music.m_bLoop);

    const CIntroVideoSettings& intro = settings.m_intro;
    EXPECT_EQ(intro.m_nContentWidth, 630);
    EXPECT_EQ(intro.m_nContentHeight, 425);
    EXPECT_EQ(intro.m_nWindowWidth, 630);
    EXPECT_EQ(intro.m_nWindowHeight, 425);
    EXPECT_EQ(intro.m_crBackground, RGB(255, 255, 255));
    EXPECT_TRUE(intro.m_bClickToSkip);
    EXPECT_EQ(intro.m_nLayoutMode, CIntroVideoSettings::layoutOwnSize);
    EXPECT_EQ(intro.m_nKind, CIntroVideoSettings::kindVideo);

    // A wrong count ends the test here, before GetHead could be called on an empty list.
    ASSERT_EQ(settings.m_events.GetCount(), 4);
    EXPECT_STREQ(settings.m_events.GetHead()->m_strName, "On Startup");
    // Event names are found whatever their case, so the lower-case name works as well.
    EXPECT_STREQ(settings.FindEvent("on menu")->m_strArgumentNote, "number e_ID, table e_ItemInfo");
}

TEST(CQuorvelaProjectInfo, TooltipStyles)
{
    CQuorvelaProjectInfo settings;
    // 7 is no valid style, so the record takes 0, under which a text passes through whole, bar
    // included.
    settings.SetTooltipStyle(7);
    EXPECT_EQ(settings.GetTooltipStyle(), 0);
    EXPECT_FALSE(settings.HasTitledTooltips());
    EXPECT_STREQ(settings.FormatTooltip("Open|File").strText, "Open|File");

    settings.SetTooltipStyle(1);
    // Style 1 takes the part before the bar as the text and the rest as the title. Without a bar
    // the title is empty but still marked as set.
    QZTooltipText titled = settings.FormatTooltip("Open|File");
    EXPECT_STREQ(titled.strText, "Open");
    EXPECT_TRUE(titled.bSetTitle);
    EXPECT_STREQ(titled.strTitle, "File");
    titled = settings.FormatTooltip("Open");
    EXPECT_STREQ(titled.strText, "Open");
    EXPECT_TRUE(titled.bSetTitle);
    EXPECT_STREQ(titled.strTitle, "");

    settings.SetTooltipStyle(2);
    // Style 2 has the parts the other way round: the description comes first and the text after
    // the bar. Without a bar the whole string is the text, and neither a description nor a title
    // is set.
    QZTooltipText described = settings.FormatTooltip("Opens the file|Open");
    EXPECT_STREQ(described.strText, "Open");
    EXPECT_TRUE(described.bSetDescription);
    EXPECT_STREQ(described.strDescription, "Opens the file");
    described = settings.FormatTooltip("Open");
    EXPECT_STREQ(described.strText, "Open");
    EXPECT_FALSE(described.bSetDescription);
    EXPECT_FALSE(described.bSetTitle);
}

TEST(CQuorvelaProjectInfo, TooltipParams)
{
    struct Case
    {
        int nStyle;
        const char* expected;  // entry i is '1' when set
    };
    // Style 0 sets entry 6 alone, style 1 adds entries 0 and 2, and style 2 sets entries 2 to 6.
    for (const Case& c : {Case{0, "0000001000000"}, Case{1, "1010001000000"}, Case{2, "0011111000000"}}) {
        CQuorvelaProjectInfo settings;
        settings.SetTooltipStyle(c.nStyle);
        BOOL params[CQuorvelaProjectInfo::kTooltipParams] = {};
        settings.GetTooltipParams(params);
        std::string entries;
        for (BOOL b : params)
            entries += b ? '1' : '0';
        EXPECT_EQ(entries, c.expected) << c.nStyle;
    }
}

// Lives outside the test because the loader is a lambda without captures, which could not write to
// an ordinary local variable.
std::string g_loadedTheme;

TEST(CQuorvelaProjectInfo, SkinThemeFallsBackAndLoadsAtOnce)
{
    CQuorvelaProjectInfo settings;
    CQuorvelaProjectInfo::s_pfnLoadSkinTheme = [](LPCSTR pszName) { g_loadedTheme = pszName; };
    // 9 is out of range and becomes 5. The loader must run for the fallback too, with the resource
    // name of theme 5.
    settings.SetSkinTheme(9);
    EXPECT_EQ(settings.GetSkinTheme(), 5);
    EXPECT_EQ(g_loadedTheme, "OFFICE2007WHITE_INI");
    settings.SetSkinTheme(0);
    EXPECT_EQ(g_loadedTheme, "OFFICE2007AQUA_INI");
    settings.SetSkinTheme(-1);
    EXPECT_EQ(settings.GetSkinTheme(), 5);
    // The hook is static and outlives this record; left in place, it would run for themes set by
    // later tests.
    CQuorvelaProjectInfo::s_pfnLoadSkinTheme = nullptr;
}

}  // namespace
