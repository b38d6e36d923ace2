/*
 * Checks the search for all places of a substring and the replacement built on the same rules:
 * matches are taken from left to right without overlap, and an empty search text matches nothing.
 * A search leaves its results in m_Positions, while Replace returns the new text and
 * ReplaceInPlace changes the string passed to it.
 */
#include "support/strings/CQZCStringSearch.h"
#include "support/strings/CQZStringSearchReplace.h"

#include <gtest/gtest.h>

#include <vector>

TEST(StringSearch, Positions)
{
    struct Case
    {
        const char* text;
        const char* find;
        // 0 sets no limit; any other value ends the search after that many matches, so 2 leaves
        // out the match at 6 in "abcabcab".
        int maximum;
        BOOL noCase;
        // Offsets counted from 0, in rising order.
        std::vector<int> positions;
    } cases[] = {
        {"aaa", "aa", 0, FALSE, {0}},  // no overlap
        {"abcabcab", "ab", 0, FALSE, {0, 3, 6}},
        {"abcabcab", "ab", 2, FALSE, {0, 3}},
        {"abcabcab", "ab", 1, FALSE, {0}},
        {"aAa", "A", 0, FALSE, {1}},
        {"aAa", "A", 0, TRUE, {0, 1, 2}},
        {"Hello", "LL", 0, TRUE, {2}},
        {"Hello", "x", 0, FALSE, {}},
        {"", "x", 0, FALSE, {}},
        {"abc", "", 0, FALSE, {}},  // would otherwise never end
        {"abc", "", 5, FALSE, {}},
        {"ab", "abc", 0, FALSE, {}},
    };
    for (const Case& c : cases) {
        CQZCStringSearch search;
        if (c.noCase)
            search.SearchNoCase(c.text, c.find, c.maximum);
        else
            search.Search(c.text, c.find, c.maximum);
        std::vector<int> positions;
        for (INT_PTR i = 0; i < search.m_Positions.GetSize(); ++i)
            positions.push_back(search.m_Positions[i]);
        EXPECT_EQ(positions, c.positions) << c.text << " / " << c.find;
    }
}

TEST(StringSearch, SearchingAgainStartsAfresh)
{
    CQZCStringSearch search;
    search.Search("a-a-a", "a", 0);
    // The first search found three places; they must not remain when the second finds none.
    search.Search("b", "a", 0);
    EXPECT_EQ(search.m_Positions.GetSize(), 0);
}

TEST(StringSearchReplace, Replace)
{
    struct Case
    {
        const char* source;
        const char* find;
        const char* replacement;
        // The opposite sense of noCase in the search test: TRUE here means that upper and lower
        // case differ.
        BOOL caseSensitive;
        // The search goes on behind each match: "aa" in "aaa" is replaced at 0, and the single "a"
        // left over stays, giving "ba".
        const char* result;
    } cases[] = {
        {"aaa", "aa", "b", TRUE, "ba"},
        {"aAa", "A", "x", FALSE, "xxx"},
        {"aAa", "A", "x", TRUE, "axa"},
        {"abc", "", "x", TRUE, "abc"},
        {"abc", "", "x", FALSE, "abc"},
        {"abc", "d", "x", TRUE, "abc"},
        {"a\\b\\c", "\\", "\\\\", TRUE, "a\\\\b\\\\c"},
        {"path%5Cname%5c", "%5C", "/", TRUE, "path/name%5c"},
        {"banana", "an", "", TRUE, "ba"},
        {"banana", "AN", "<>", FALSE, "b<><>a"},
        {"", "a", "b", TRUE, ""},
        {"abab", "ab", "abab", TRUE, "abababab"},  // replacements are not searched again
    };
    for (const Case& c : cases) {
        CQZStringSearchReplace replacer;
        EXPECT_STREQ(replacer.Replace(c.source, c.find, c.replacement, c.caseSensitive), c.result)
            << c.source << " / " << c.find;
        CString strText(c.source);
        // Must give the same text as Replace for every row, including those where nothing matches.
        replacer.ReplaceInPlace(strText, c.find, c.replacement, c.caseSensitive);
        EXPECT_STREQ(strText, c.result) << c.source << " / " << c.find;
    }
}
