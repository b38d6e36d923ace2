/*
 * Checks how folders are created, found, removed and made current, through both the class and the
 * free functions, and then the size and free space of a drive. The current folder belongs to the
 * whole process, so the fixture sets it before each test, and the creation test compares it before
 * and after. Results are checked on disk with a direct attribute query where possible.
 */
#include "support/files/CQZFolder.h"
#include "support/files/CreateFolderPath.h"
#include "support/files/DriveSpace.h"

#include "tests/support/files/TempFolder.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace {

bool IsFolder(const std::string& path)
{
    const DWORD attributes = ::GetFileAttributesA(path.c_str());
    // INVALID_FILE_ATTRIBUTES has all bits set, so testing the directory bit alone would take a
    // missing path for a folder.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// Each test starts in a folder of its own, so that a walk that moved the
// current folder shows.
class FolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ::CreateDirectoryA(m_temp.Path("start").c_str(), nullptr);
        // A fatal failure here keeps the test body from running with some other current folder.
        ASSERT_TRUE(::SetCurrentDirectoryA(m_temp.Path("start").c_str()));
    }
    void TearDown() override { ::SetCurrentDirectoryA(m_temp.Root().c_str()); }

    std::string Current() { return std::string(CQZFolder().GetCurrent()); }

    TempFolder m_temp;
};

TEST_F(FolderTest, CreatesEveryMissingLevelAndLeavesTheCurrentFolder)
{
    const std::string before = Current();
    ASSERT_TRUE(CreateFolderPath((m_temp.Path("a\\b\\c") + "\\\\").c_str()));
    EXPECT_TRUE(IsFolder(m_temp.Path("a\\b\\c")));
    EXPECT_EQ(before, Current());

    CQZFolder folder;
    // The folder a exists from the call above, so this starts from a path that is partly there and
    // has to add x, y and z.
    ASSERT_TRUE(folder.Create(m_temp.Path("a\\x\\y\\z").c_str()));
    EXPECT_TRUE(IsFolder(m_temp.Path("a\\x\\y\\z")));
    EXPECT_EQ(before, Current());

    // A blank after the last backslash is trimmed off; an existing path is
    // created again without complaint.
    ASSERT_TRUE(CreateFolderPath((m_temp.Path("blank") + "\\ ").c_str()));
    EXPECT_TRUE(IsFolder(m_temp.Path("blank")));
    EXPECT_TRUE(folder.Create(m_temp.Path("a\\b").c_str()));
}

TEST_F(FolderTest, RefusesBadPathsWithoutCreatingAnything)
{
    // The root and MAX_PATH more letters are longer than a path may be.
    const std::string tooLong = m_temp.Path(std::string(MAX_PATH, 'n'));
    m_temp.Write("file", {'x'});
    // The cases are blank paths, paths without a drive, a character Windows does not allow in
    // names, a path over the limit, and one that would need a file to act as a folder.
    const std::string bad[] = {
        "", "  ", "abc", "abc\\def", m_temp.Path("p|q\\r"), tooLong, m_temp.Path("file\\below"),
    };
    CQZFolder folder;
    for (const std::string& path : bad) {
        EXPECT_FALSE(CreateFolderPath(path.c_str())) << path;
        EXPECT_FALSE(folder.Create(path.c_str())) << path;
    }
    // A refusal must come before the first level is made: neither p|q nor a name cut down to nine
    // letters may be left behind.
    EXPECT_FALSE(folder.PathExists(m_temp.Path("p|q").c_str()));
    EXPECT_FALSE(folder.PathExists(tooLong.substr(0, m_temp.Root().size() + 10).c_str()));
}

TEST_F(FolderTest, ExistenceRemovalAndCurrentFolder)
{
    const std::string file = m_temp.Write("f.txt", {'x'});
    ASSERT_TRUE(CreateFolderPath(m_temp.Path("full\\inner").c_str()));
    CQZFolder folder;
    // PathExists accepts files and folders, DoesExist only folders, and FileExistsNotFolder only
    // files.
    EXPECT_TRUE(folder.PathExists(file.c_str()));
    EXPECT_FALSE(folder.DoesExist(file.c_str()));
    EXPECT_TRUE(FileExistsNotFolder(file.c_str()));
    EXPECT_TRUE(folder.DoesExist(m_temp.Path("full").c_str()));
    EXPECT_FALSE(FileExistsNotFolder(m_temp.Path("full").c_str()));
    EXPECT_FALSE(folder.PathExists(m_temp.Path("none").c_str()));

    // The folder full still holds inner, so it cannot go yet; removal works from the inside out.
    EXPECT_FALSE(folder.Remove(m_temp.Path("full").c_str()));
    EXPECT_TRUE(folder.Remove(m_temp.Path("full\\inner").c_str()));
    EXPECT_TRUE(folder.Remove(m_temp.Path("full").c_str()));

    ASSERT_TRUE(folder.SetCurrent(m_temp.Root().c_str()));
    EXPECT_TRUE(IsFolder(Current()));
    EXPECT_EQ(0, _stricmp(m_temp.Root().c_str(), Current().c_str()));
    EXPECT_FALSE(folder.SetCurrent(m_temp.Path("none").c_str()));
}

TEST(DriveSpaceTest, TotalsOfTheSystemDriveAndAMissingOne)
{
    ULONGLONG total = 0, free = 0;
    // These functions answer 0 for success and 1 for failure, so they must not be tested like a
    // BOOL.
    ASSERT_EQ(0, GetDriveTotalSize("C:\\", total));
    ASSERT_EQ(0, GetDriveFreeSpace("C:\\", free));
    EXPECT_GT(total, 0u);
    EXPECT_LE(free, total);

    // Starting from 7 shows that a failing call itself writes the zeros.
    total = free = 7;
    EXPECT_EQ(1, GetDriveTotalSize("Q:\\no\\such\\", total));
    EXPECT_EQ(1, GetDriveFreeSpace("Q:\\no\\such\\", free));
    EXPECT_EQ(0u, total);
    EXPECT_EQ(0u, free);
}

}  // namespace
