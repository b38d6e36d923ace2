#include "support/strings/Wildcard.h"

#include <gtest/gtest.h>

#include <string>

TEST(Wildcard, MatchesByTheRules)
{
    struct Case
    {
        const char* text;
        const char* pattern;
        bool match;
    } cases[] = {
        {"readme.txt", "*.TXT", true},
        {"readme.txt.bak", "*.TXT", false},
        {"abc", "a?c", true},
        {"ac", "a?c", false},
        {"a", "a?", false},
        {"Bx", "[a-c]x", true},
        {"dx", "[a-c]x", false},
        {"bx", "[A-C]x", true},
        {"x", "[xyz]", true},
        {"Y", "[xyz]", true},
        {"-", "[-a]", true},  // a leading "-" is a plain member
        {"", "*", true},
        {"anything", "*", true},
        {"", "", true},
        {"a", "", false},
        {"", "?", false},
        {"", "[a]", false},
        {"abc", "a*c", true},
        {"ac", "a*c", true},
        {"abcbd", "a*b?", true},
        {"mississippi", "m*iss*ppi", true},
        {"mississippi", "m*iss*ppx", false},
        {"abc", "**a**b**c**", true},
        {"AbC", "abc", true},
        {"a*b", "a*b", true},               // "*" is never literal, but it still matches
        {"\xE9t\xE9", "\xC9T\xC9", false},  // only a to z fold
        {"\xE9", "[\xE0-\xEF]", true},      // ranges compare bytes unsigned
    };
    for (const Case& c : cases)
        EXPECT_EQ(WildcardMatch(c.text, c.pattern), c.match) << c.text << " ~ " << c.pattern;
}

TEST(Wildcard, MalformedSetsNeverMatch)
{
    struct Case
    {
        const char* text;
        const char* pattern;
        bool match;
    } cases[] = {
        {"]", "[]", false},                                                // "]" before any member
        {"x", "[]x]", false}, {"a", "[a-]", false},                        // "-" followed by "]"
        {"a", "[a-", false},                                               // "-" at the end of the pattern
        {"a", "[a", false},                                                // the pattern ends inside the set
        {"a", "[abc", false},                                              // ... also after a hit
        {"ab", "*[b", false}, {"a", "[b-]", false}, {"a", "[ab-]", true},  // the hit comes before the bad range
    };
    for (const Case& c : cases)
        EXPECT_EQ(WildcardMatch(c.text, c.pattern), c.match) << c.text << " ~ " << c.pattern;
}

TEST(Wildcard, StringFormHasNoLengthLimit)
{
    const CString strLong(std::string(5000, 'a').append(".dat").c_str());
    EXPECT_TRUE(WildcardMatchString(strLong, "a*a.DAT"));
    EXPECT_FALSE(WildcardMatchString(strLong, "*.txt"));
}

TEST(Wildcard, ManyStarsDoNotBacktrackExponentially)
{
    // A matcher that retries every star recursively takes about 40 choose 20
    // steps to give up here; the test would hang rather than fail.
    const std::string text(40, 'a');
    std::string stars;
    for (int i = 0; i < 20; ++i)
        stars += "*a";
    EXPECT_FALSE(WildcardMatch(text.c_str(), (stars + "b").c_str()));
    EXPECT_TRUE(WildcardMatch(text.c_str(), stars.c_str()));
}
