// Project paths against a source folder that holds data\x.txt.
#include "core/paths/ProjectPaths.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

namespace {

// Each test gets its own folder under the temp directory, named with the process id and holding
// data\x.txt, which is set as the source folder with a trailing backslash. The tests then compare
// what GetSourceFolder and ResolveSourcePath return with paths built from base and data. The
// source folder is state outside the fixture, so the destructor empties it again before it deletes
// the files.
class ProjectPathsTest : public ::testing::Test
{
protected:
    ProjectPathsTest()
    {
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        base = std::string(temp) + "qz_paths_" + std::to_string(GetCurrentProcessId());
        data = base + "\\data";
        CreateDirectoryA(base.c_str(), nullptr);
        CreateDirectoryA(data.c_str(), nullptr);
        CloseHandle(CreateFileA((data + "\\x.txt").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
        SetSourceFolder((base + "\\").c_str());
    }

    ~ProjectPathsTest() override
    {
        SetSourceFolder("");
        // RemoveDirectory takes only empty folders, so the file goes first, then data, then base.
        DeleteFileA((data + "\\x.txt").c_str());
        RemoveDirectoryA(data.c_str());
        RemoveDirectoryA(base.c_str());
    }

    std::string base;
    std::string data;
};

TEST_F(ProjectPathsTest, TheSourceFolderIsKeptWithoutTrailingBackslashes)
{
    EXPECT_EQ(base, GetSourceFolder().GetString());
}

TEST_F(ProjectPathsTest, PathsResolveAgainstTheSourceFolderWhereTheyExist)
{
    EXPECT_EQ(data + "\\x.txt", ResolveSourcePath("\\data\\x.txt").GetString());
    EXPECT_EQ(data + "\\x.txt", ResolveSourcePath("data\\x.txt").GetString());
    EXPECT_EQ(data, ResolveSourcePath("data").GetString());
    EXPECT_EQ(data + "\\*.txt", ResolveSourcePath("data\\*.txt").GetString());
    // A wildcard depends on its folder, not on a match: nothing fits *.none, yet it resolves
    // because data exists.
    EXPECT_EQ(data + "\\*.none", ResolveSourcePath("\\data\\*.none").GetString());
    EXPECT_STREQ("missing\\*.txt", ResolveSourcePath("missing\\*.txt"));
    EXPECT_STREQ("missing.txt", ResolveSourcePath("missing.txt"));
    EXPECT_STREQ("C:\\elsewhere\\x.txt", ResolveSourcePath("C:\\elsewhere\\x.txt"));
    EXPECT_STREQ("", ResolveSourcePath(""));
}

TEST_F(ProjectPathsTest, WithoutASourceFolderPathsStayAsGiven)
{
    SetSourceFolder("");
    EXPECT_STREQ("data\\x.txt", ResolveSourcePath("data\\x.txt"));
    EXPECT_STREQ("data\\*.txt", ResolveSourcePath("data\\*.txt"));
}

}  // namespace
