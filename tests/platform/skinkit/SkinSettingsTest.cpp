// The settings text of a skin: colours in both spellings, sections and keys
// without regard to case, and every damaged text refused whole.
#include "platform/skinkit/SkinSettings.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Feeds whole settings texts to the parser and checks the values read and, after a refusal, that
// the caller's settings stay as they were. Parse passes the string's own length instead of relying
// on a terminator, so a zero byte inside the text reaches the parser. Each attempt starts from
// fresh default settings, which makes a changed field stand out.
bool Parse(const std::string& text, skinkit::SkinSettings& settings)
{
    return skinkit::ParseSkinSettings(text.data(), text.size(), settings);
}

TEST(SkinSettings, ReadsButtonAndMenuKeys)
{
    skinkit::SkinSettings settings;
    ASSERT_TRUE(Parse("; Blue\r\n[button]\r\nFace = 10,20,30\r\nHOTFACE=#0A141E\nMark=1,2,3\n"
                      "[Other]\nAnything=goes\n[Menu]\nHighlight=#FF0000\nFontName=Verdana\nFontSize=11\n",
                      settings));
    // Red sits in the lowest byte: 10,20,30 is 0A, 14, 1E in hex and becomes 0x1E140A, the same
    // value as #0A141E.
    EXPECT_EQ(settings.normal.face, 0x1E140Au);
    EXPECT_EQ(settings.hot.face, 0x1E140Au);
    EXPECT_EQ(settings.normal.mark, 0x030201u);
    EXPECT_EQ(settings.menuHighlight, 0x0000FFu);
    EXPECT_EQ(settings.menuFontName, "Verdana");
    EXPECT_EQ(settings.menuFontPoints, 11);
    // Keys the text does not name keep their defaults.
    EXPECT_EQ(settings.pressed.face, skinkit::SkinSettings().pressed.face);
}

TEST(SkinSettings, DamagedTextsAreRefusedAndChangeNothing)
{
    const char* cases[] = {
        "",
        "Face=1,2,3\n[Button]\n",
        "[Menu]\nText=1,2,3\n",
        "[Button]\nFace=256,0,0\n",
        "[Button]\nFace=1,2\n",
        "[Button]\nFace=#12345\n",
        "[Button]\nFace=#GG0000\n",
        "[Button]\nFace=-1,0,0\n",
        "[Button]\njust words\n",
        "[Button\nFace=1,2,3\n",
        "[Button]\n=1,2,3\n",
        "[Button]\n[Menu]\nFontSize=500\n",
    };
    for (const char* text : cases) {
        skinkit::SkinSettings settings;
        settings.normal.face = 0xABCDEF;
        EXPECT_FALSE(Parse(text, settings)) << text;
        EXPECT_EQ(settings.normal.face, 0xABCDEFu) << text;
    }
    // The explicit 21 counts 9 bytes of section line, 11 of key line and the zero byte; without it
    // the string would end before the zero.
    std::string nul("[Button]\nFace=1,2,3\n\0", 21);
    skinkit::SkinSettings settings;
    EXPECT_FALSE(Parse(nul, settings));
}

TEST(SkinSettings, TextsAboveTheLimitAreRefused)
{
    std::string text = "[Button]\n";
    // The section line puts the text 9 bytes above the limit.
    text += std::string(skinkit::kMaxSettingsBytes, ';');
    skinkit::SkinSettings settings;
    EXPECT_FALSE(Parse(text, settings));
}

}  // namespace
