/*
 * Checks the function that fills a CFileStatus from a path, for a file, a folder and paths that
 * fail. The failing cases also settle what a caller finds in the structure afterwards.
 */
#include "support/files/GetFileStatus.h"

#include "tests/support/files/TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(GetFileStatusTest, FileKeepsThePathAsGiven)
{
    TempFolder folder;
    const std::string path = folder.Write("movie.swf", std::vector<unsigned char>(1234, 'x'));
    // The forward slash and the dot step lead to the same file, but m_szFullName has to repeat
    // this spelling and not a resolved one.
    const std::string spelled = folder.Root() + "/./movie.swf";
    CFileStatus status;
    ASSERT_TRUE(GetFileStatus(spelled.c_str(), status));
    EXPECT_STREQ(spelled.c_str(), status.m_szFullName);
    EXPECT_EQ(1234u, status.m_size);
    EXPECT_FALSE(status.m_attribute & CFile::directory);
    EXPECT_GT(status.m_mtime.GetTime(), 0);
    EXPECT_GT(status.m_ctime.GetTime(), 0);
    EXPECT_GT(status.m_atime.GetTime(), 0);
}

TEST(GetFileStatusTest, FolderHasTheDirectoryAttribute)
{
    TempFolder folder;
    CFileStatus status;
    ASSERT_TRUE(GetFileStatus(folder.Root().c_str(), status));
    EXPECT_TRUE(status.m_attribute & CFile::directory);
}

TEST(GetFileStatusTest, FailureEmptiesOnlyTheFullName)
{
    TempFolder folder;
    const std::string tooLong = folder.Root() + "/" + std::string(MAX_PATH, 'a');
    for (const std::string& path : {folder.Path("missing"), tooLong, std::string()}) {
        CFileStatus status;
        // Old values show what a failing call touches: the name is emptied, while the size stays
        // at 77.
        status.m_size = 77;
        std::strcpy(status.m_szFullName, "old");
        EXPECT_FALSE(GetFileStatus(path.c_str(), status));
        EXPECT_STREQ("", status.m_szFullName);
        EXPECT_EQ(77u, status.m_size);
    }
    CFileStatus status;
    // A null path is refused like a missing file.
    EXPECT_FALSE(GetFileStatus(nullptr, status));
}

}  // namespace
