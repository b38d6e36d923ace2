#include "platform/afx/Afx.h"

#include <gtest/gtest.h>

// The engine's files are Windows-1252; the Windows builds run the tests in
// that code page too (Wine's default), so both builds must agree byte for byte.
TEST(CodePage, Utf16RoundTripOfEveryByte)
{
    std::string all;
    for (int b = 1; b < 256; ++b)
        all += static_cast<char>(b);
    std::u16string wide = CodePage::ToUtf16(all.data(), all.size());
    ASSERT_EQ(wide.size(), all.size());
    EXPECT_EQ(wide[0x80 - 1], u'\x20AC');  // euro sign
    EXPECT_EQ(wide[0x9F - 1], u'\x0178');  // Y diaeresis
    EXPECT_EQ(wide[0xE9 - 1], u'\x00E9');
    bool lossy = true;
    EXPECT_EQ(CodePage::FromUtf16(wide.data(), wide.size(), &lossy), all);
    EXPECT_FALSE(lossy);
}

TEST(CodePage, CharactersOutsideTheCodePageBecomeQuestionMarks)
{
    const std::u16string wide = u"a\x0416z";  // Cyrillic Zhe
    bool lossy = false;
    EXPECT_EQ(CodePage::FromUtf16(wide.data(), wide.size(), &lossy), "a?z");
    EXPECT_TRUE(lossy);
}

TEST(CodePage, CaseMappingCoversTheWesternLetters)
{
    std::string text = "ab\xE9\xFF\x9A\xF7\xDF";  // e acute, y diaeresis, s caron, division, sharp s
    CodePage::MakeUpper(&text[0], text.size());
    EXPECT_EQ(text, "AB\xC9\x9F\x8A\xF7\xDF");
    CodePage::MakeLower(&text[0], text.size());
    EXPECT_EQ(text, "ab\xE9\xFF\x9A\xF7\xDF");
}

// A code page named by its number converts as the system's own does, but
// takes no like character (a "best fit") for one it lacks: an A with a
// macron is no A.
TEST(CodePage, ANamedCodePageTakesNoLikeCharacterForOneItLacks)
{
    EXPECT_TRUE(CodePage::IsAvailable(1252));
    const std::u16string wide = u"\u20AC \u0100";
    bool lossy = false;
    EXPECT_EQ(CodePage::FromUtf16(1252, wide.data(), wide.size(), &lossy), "\x80 ?");
    EXPECT_TRUE(lossy);
    EXPECT_EQ(CodePage::ToUtf16(1252, "\x80 \xE9", 3), u"\u20AC \u00E9");
}
