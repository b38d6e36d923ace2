/*
 * Checks the functions that shorten a path by putting dots in place of folders. The file and
 * status variants share one table and keep the root and the name even if the result is still too
 * long, while the search variant must stay within the maximum.
 */
#include "support/files/AbbreviatePath.h"

#include <gtest/gtest.h>

namespace {

// This is 46 characters long, so a maximum of 46 leaves it whole.
const char kLongPath[] = "C:\\Program Files\\Company\\Product\\Data\\file.txt";

TEST(AbbreviatePathTest, DropsTheDeepestFoldersFirst)
{
    // As many leading folders stay as fit: with a maximum of 40, keeping Company gives 37
    // characters, while keeping Product too would give 45.
    const struct
    {
        const char* path;
        int maxLength;
        const char* shortened;
    } cases[] = {
        {kLongPath, 30, "C:\\Program Files\\...\\file.txt"},
        {kLongPath, 40, "C:\\Program Files\\Company\\...\\file.txt"},
        {kLongPath, 46, kLongPath},
        {kLongPath, 20, "C:\\...\\file.txt"},
        {"\\\\server\\share\\a\\b\\c\\file.txt", 28, "\\\\server\\share\\...\\file.txt"},
        // A path that fits, one without a folder between root and name and a
        // server path without a further backslash stay as they are.
        {"C:\\file.txt", 5, "C:\\file.txt"},
        {"\\\\servername-that-is-long", 5, "\\\\servername-that-is-long"},
        {"C:\\dir\\file.txt", 5, "C:\\...\\file.txt"},
        {"", -3, ""},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(c.shortened, AbbreviateFilePath(c.path, c.maxLength).GetString()) << c.path << " " << c.maxLength;
        EXPECT_STREQ(c.shortened, AbbreviateStatusPath(c.path, c.maxLength).GetString()) << c.path;
    }
}

TEST(AbbreviatePathTest, SearchPathNeverExceedsTheMaximum)
{
    EXPECT_STREQ("C:\\..", AbbreviateSearchPath("C:\\dir\\file.txt", 5).GetString());
    EXPECT_STREQ("C:\\Program Files\\...\\file.txt", AbbreviateSearchPath(kLongPath, 30).GetString());
    EXPECT_STREQ("", AbbreviateSearchPath("C:\\dir\\file.txt", -1).GetString());
    for (int maxLength = 0; maxLength < 50; ++maxLength)
        EXPECT_LE(AbbreviateSearchPath(kLongPath, maxLength).GetLength(), maxLength);
}

}  // namespace
