/*
 * Checks the conversions between plain strings and the zero-separated lists that Windows file
 * dialogs use, for filters and for selections, and also the measuring of a text's lines. Each test
 * runs a table of inputs with their expected results; Shown makes the embedded zeros visible in
 * them.
 */
#include "support/strings/FileDialogText.h"
#include "support/strings/TextLines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The list with its zeros shown as "/".
std::string Shown(std::string list)
{
    for (char& ch : list) {
        if (ch == '\0')
            ch = '/';
    }
    return list;
}

TEST(FileDialogText, FiltersBecomeZeroEndedPairsWithoutEmptyItems)
{
    const struct
    {
        const char* filter;
        // The closing "//" is the zero of the last item and the zero that ends the list. An item
        // without a partner serves as both name and pattern, as "B" does in the last row.
        const char* list;
    } cases[] = {
        {"Text (*.txt)|*.txt|All|*.*|", "Text (*.txt)/*.txt/All/*.*//"},
        {"Text|*.txt", "Text/*.txt//"},
        {"", "All Files (*.*)/*.*//"},
        {"|||", "All Files (*.*)/*.*//"},
        {"*.txt", "*.txt/*.txt//"},
        {"Text||*.txt|", "Text/*.txt//"},
        {"A|*.a|B", "A/*.a/B/B//"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.list, Shown(MakeDialogFilter(c.filter))) << c.filter;
    // The explicit length carries the zero into the string; the pair behind it must not appear in
    // the list.
    EXPECT_EQ("A/*.a//", Shown(MakeDialogFilter(std::string("A|*.a|\0B|*.b|", 13))));
}

TEST(FileDialogText, SelectionsAreOnePathOrAFolderWithItsNames)
{
    const struct
    {
        // The last two rows lack the closing zeros, so only the size passed ends the reading.
        std::string buffer;
        std::vector<std::string> paths;
    } cases[] = {
        {std::string("C:\\d\\a.txt\0\0", 12), {"C:\\d\\a.txt"}},
        {std::string("C:\\d\0a.txt\0b.txt\0\0", 18), {"C:\\d\\a.txt", "C:\\d\\b.txt"}},
        {std::string("C:\\\0a.txt\0b.txt\0\0", 17), {"C:\\a.txt", "C:\\b.txt"}},
        {std::string("\0\0", 2), {}},
        {std::string("C:\\d\0a.txt", 10), {"C:\\d\\a.txt"}},
        {std::string("C:\\d\\unended", 12), {"C:\\d\\unended"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.paths, SplitDialogSelection(c.buffer.data(), c.buffer.size())) << Shown(c.buffer);
}

TEST(TextLines, TheLongestLineAndTheCountOfLines)
{
    const struct
    {
        const char* text;
        const char* longest;
        // Only "\r\n" separates lines, and one at the end opens another, empty line.
        int lines;
    } cases[] = {
        {"", "", 1}, {"one", "one", 1}, {"a\r\nbcd\r\nefg", "bcd", 3}, {"ab\r\n", "ab", 2}, {"a\nb", "a\nb", 1},
    };
    for (const auto& c : cases) {
        int lines = 0;
        EXPECT_STREQ(c.longest, LongestLine(c.text, lines).GetString()) << c.text;
        EXPECT_EQ(c.lines, lines) << c.text;
    }
}

}  // namespace
