/*
 * Checks the file and folder searches that fill a list with records, the hooks they call on the
 * way, the conversion of a file time to CTime, and the results of a rename. The search tests build
 * a small tree in a temporary folder, run a search over it and compare the count, the paths and,
 * where it is fixed, the order. A subclass records the paths its hooks are given and can ask for a
 * stop at the first file. The time and rename tests need no fixture.
 */
#include "support/files/CFileInfoArray.h"
#include "support/files/CQZLUAFileInfoArray.h"
#include "support/files/FileTime.h"
#include "support/files/RenameFileOrFolder.h"

#include "tests/support/files/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

// Cuts the temporary root and the backslash after it off each path, so that expectations read like
// a\x.txt. Only for lists whose paths lie below the root: substr throws when a path is shorter
// than the part cut off.
std::vector<std::string> Paths(const CFileInfoArray& list, const TempFolder& temp)
{
    std::vector<std::string> paths;
    for (INT_PTR i = 0; i < list.GetSize(); ++i)
        paths.push_back(std::string(list[i].m_path).substr(temp.Root().size() + 1));
    return paths;
}

// a\x.txt, a\b\y.txt, a\b\z.dat
class FileSearchTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ::CreateDirectoryA(m_temp.Path("a").c_str(), nullptr);
        ::CreateDirectoryA(m_temp.Path("a\\b").c_str(), nullptr);
        m_temp.Write("a\\x.txt", {'x'});
        m_temp.Write("a\\b\\y.txt", {'y', 'y'});
        m_temp.Write("a\\b\\z.dat", {'z'});
    }
    TempFolder m_temp;
};

TEST_F(FileSearchTest, SubTreesComeBeforeTheFolderFiles)
{
    // No, one and three trailing backslashes must list the same paths, with a single separator in
    // them.
    for (const char* spelling : {"a", "a\\", "a\\\\\\"}) {
        CFileInfoArray list;
        LONG counter = 0;
        EXPECT_EQ(
            2, list.SearchFolder(m_temp.Path(spelling).c_str(), "*.txt", TRUE, sortAsFound, FALSE, nullptr, &counter));
        EXPECT_THAT(Paths(list, m_temp), ElementsAre("a\\b\\y.txt", "a\\x.txt")) << spelling;
        // The counter started at 0 and ends at the number of files listed.
        EXPECT_EQ(2, counter);
    }
    CFileInfoArray withFolders;
    // The fifth argument asks for folders as well. Then b is listed ahead of its own file,
    // although its name does not match *.txt.
    EXPECT_EQ(3, withFolders.SearchFolder(m_temp.Path("a").c_str(), "*.txt", TRUE, 0, TRUE, nullptr, nullptr));
    EXPECT_THAT(Paths(withFolders, m_temp), ElementsAre("a\\b", "a\\b\\y.txt", "a\\x.txt"));
    EXPECT_TRUE(withFolders[0].IsFolder());
    EXPECT_EQ(2u, withFolders[1].m_size);

    // A flag that is nonzero before the search starts leaves the list empty.
    LONG abort = 1;
    CFileInfoArray aborted;
    EXPECT_EQ(0, aborted.SearchFolder(m_temp.Path("a").c_str(), "*", TRUE, 0, FALSE, &abort, nullptr));
}

TEST_F(FileSearchTest, SortedInsertion)
{
    CFileInfoArray list;
    const struct
    {
        ULONGLONG size;
        const char* path;
    } added[] = {{5, "first"}, {9, "nine"}, {5, "second"}};
    for (const auto& entry : added) {
        CFileInfo info;
        info.m_size = entry.size;
        info.m_path = entry.path;
        // An equal key goes in ahead of the older one. After first (5), nine (9) goes to the
        // front; second (5) then lands behind nine but before first.
        list.AddFileInfo(info, sortSizeDescending);
    }
    std::vector<std::string> order;
    for (INT_PTR i = 0; i < list.GetSize(); ++i)
        order.push_back(std::string(list[i].m_path));
    EXPECT_THAT(order, ElementsAre("nine", "second", "first"));

    CFileInfoArray byPath;
    // The order goes by character code and not by alphabet: C is 0x43, a is 0x61 and b is 0x62,
    // which gives C, a, b.
    for (const char* path : {"b", "C", "a"}) {
        CFileInfo info;
        info.m_path = path;
        byPath.AddFileInfo(info, sortPathAscending);
    }
    EXPECT_STREQ("C", byPath[0].m_path.GetString());
    EXPECT_STREQ("b", byPath[2].m_path.GetString());

    // A missing path still gives a record, which reads as a folder.
    EXPECT_EQ(3, byPath.AddFile(m_temp.Path("missing").c_str(), 0));
    // The three records added above hold the indexes 0 to 2, so the new one is at 3.
    EXPECT_TRUE(byPath[3].IsFolder());
    EXPECT_TRUE(byPath[3].m_path.IsEmpty());
}

class RecordingSearch : public CQZLUAFileInfoArray
{
public:
    int OnSearchFolder(const CString& path) override
    {
        folders.push_back(std::string(path));
        return 1;
    }
    int OnFileFound(const CString& path) override
    {
        files.push_back(std::string(path));
        // 0 asks the search to stop, 1 lets it go on.
        return stopAtFile ? 0 : 1;
    }
    std::vector<std::string> folders, files;
    bool stopAtFile = false;
};

TEST_F(FileSearchTest, FileHooksSeeEverySubFolderAndFile)
{
    RecordingSearch search;
    EXPECT_EQ(2, search.SearchFiles((m_temp.Path("a") + "\\").c_str(), "*.txt", TRUE, 0, FALSE, nullptr, nullptr));
    // The folder the search starts in is not reported to the hook, only the one below it.
    EXPECT_THAT(search.folders, ElementsAre(m_temp.Path("a\\b")));
    EXPECT_THAT(search.files, UnorderedElementsAre(m_temp.Path("a\\b\\y.txt"), m_temp.Path("a\\x.txt")));

    // The file whose hook asked to stop is still listed; no further one of
    // that folder is.
    m_temp.Write("a\\w.txt", {'w'});
    // Two files match in this folder now, w.txt and x.txt, so a count of 1 shows that the stop
    // took effect between them.
    RecordingSearch stopping;
    stopping.stopAtFile = true;
    EXPECT_EQ(1, stopping.SearchFiles((m_temp.Path("a") + "\\").c_str(), "*.txt", FALSE, 0, FALSE, nullptr, nullptr));
    EXPECT_EQ(1u, stopping.files.size());
    // The flag is still set after the call, so a caller can tell a stopped search from one that
    // ran to its end.
    EXPECT_TRUE(stopping.m_bStop);
}

TEST_F(FileSearchTest, FolderSearchMatchesNamesWithoutRegardToCase)
{
    // The folder other stands before other\tEx because a parent has to exist first.
    for (const char* name : {"temp", "TEST", "other", "other\\tEx", "alpha", "Beta", "cherry", "delta"})
        ::CreateDirectoryA(m_temp.Path(name).c_str(), nullptr);
    const std::string root = m_temp.Root() + "\\";
    RecordingSearch search;
    EXPECT_EQ(3, search.SearchFolders(root.c_str(), "te*", TRUE, 0, FALSE, nullptr, nullptr));
    std::set<std::string> found;
    for (INT_PTR i = 0; i < search.GetSize(); ++i)
        found.insert(std::string(search[i].m_path));
    EXPECT_THAT(found, UnorderedElementsAre(m_temp.Path("temp"), m_temp.Path("TEST"), m_temp.Path("other\\tEx")));
    // Every folder met reaches the hook, shortened to 47 characters.
    EXPECT_EQ(10u, search.folders.size());
    for (const std::string& path : search.folders)
        EXPECT_LE(path.size(), 47u);

    RecordingSearch sets;
    // Matches a, alpha, Beta and cherry, so a range in brackets ignores case as well; delta lies
    // outside it. Subfolders are not searched here.
    EXPECT_EQ(4, sets.SearchFolders(root.c_str(), "[A-C]*", FALSE, 0, FALSE, nullptr, nullptr));
    RecordingSearch unended;
    // A set without its closing bracket matches nothing, rather than being taken as plain text.
    EXPECT_EQ(0, unended.SearchFolders(root.c_str(), "[A-C*", FALSE, 0, FALSE, nullptr, nullptr));
    RecordingSearch missing;
    EXPECT_EQ(0, missing.SearchFolders((m_temp.Path("none") + "\\").c_str(), "*", TRUE, 0, FALSE, nullptr, nullptr));
}

TEST(FileTimeTest, YearsBeyond2037AreHeldThere)
{
    // The third field is the day of the week, which SystemTimeToFileTime ignores; the 15 after it
    // is the day.
    SYSTEMTIME fields = {2100, 6, 0, 15, 13, 45, 30, 0};
    FILETIME local, universal;
    ASSERT_TRUE(::SystemTimeToFileTime(&fields, &local));
    // CTime gives its fields in local time, so the stamp is made universal first. Only the year
    // may differ afterwards, 2037 for 2100.
    ASSERT_TRUE(::LocalFileTimeToFileTime(&local, &universal));
    const CTime time = TimeFromFileTime(universal);
    EXPECT_EQ(2037, time.GetYear());
    EXPECT_EQ(6, time.GetMonth());
    EXPECT_EQ(15, time.GetDay());
    EXPECT_EQ(13, time.GetHour());
    EXPECT_EQ(45, time.GetMinute());
    EXPECT_EQ(30, time.GetSecond());
}

TEST(RenameTest, ResultsOfEachCase)
{
    TempFolder temp;
    const std::string a = temp.Write("a.txt", {'a'});
    const std::string b = temp.Write("b.txt", {'b'});
    // A name that differs only in case is the same file, so this must not end as
    // renameTargetExists. The path in a still finds the file afterwards, which the calls below
    // rely on.
    EXPECT_EQ(renameDone, RenameFileOrFolder(a.c_str(), temp.Path("A.TXT").c_str()));
    EXPECT_EQ(renameTargetExists, RenameFileOrFolder(a.c_str(), b.c_str()));
    EXPECT_EQ(renameNotFound, RenameFileOrFolder(temp.Path("none").c_str(), temp.Path("other").c_str()));
    EXPECT_EQ(renameDone, RenameFileOrFolder(a.c_str(), temp.Path("c.txt").c_str()));
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesA(a.c_str()));
    // The source b.txt is still there, since the rename onto it was refused. The folders of the
    // target do not exist, and the test asks only that the call does not report success.
    EXPECT_NE(renameDone, RenameFileOrFolder(b.c_str(), temp.Path("no\\such\\c.txt").c_str()));
}

}  // namespace
