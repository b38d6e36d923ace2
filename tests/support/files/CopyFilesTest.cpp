/*
 * Runs the copy engine on real files in a temporary folder and compares its result code, status
 * lines, progress figures and the files it leaves behind. A subclass records what the engine
 * reports through its hooks and can cancel the copy at a chosen progress call. The records pile up
 * in the object, so each run gets an engine of its own. Folders a and t, made before each test,
 * serve as source and destination.
 */
#include "support/files/CQZLUACopyFiles.h"

#include "tests/support/files/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;

// True for folders as well as files, which the checks after a move rely on.
bool Exists(const std::string& path)
{
    return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::vector<unsigned char> Bytes(size_t count, unsigned char value = 'x')
{
    return std::vector<unsigned char>(count, value);
}

// Looks at one level only: a subfolder counts as one entry, whatever it holds.
size_t EntryCount(const std::string& folder)
{
    size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        (void)entry;
        ++count;
    }
    return count;
}

class RecordingCopy : public CQZLUACopyFiles
{
public:
    void OnStatusText(const CString& text) override { lines.push_back(std::string(text)); }
    // Writes each call as "total done/total file done/file size". The closing report is known by
    // its two empty names and gets the prefix "end".
    int OnProgress(const CString& source, const CString& destination, ULONGLONG bytesDone, ULONGLONG totalBytes,
                   ULONGLONG fileBytesDone, ULONGLONG fileSize) override
    {
        calls.push_back((std::string(source).empty() && std::string(destination).empty() ? "end " : "") +
                        std::to_string(bytesDone) + "/" + std::to_string(totalBytes) + " " +
                        std::to_string(fileBytesDone) + "/" + std::to_string(fileSize));
        // Returning 0 cancels the copy. The call is recorded before the comparison, so stopAt
        // counts from 1 and the cancelling call is itself in the list; with stopAt 0 the copy is
        // never cancelled, as calls already holds an entry here.
        return stopAt == int(calls.size()) ? 0 : 1;
    }
    // Hides the engine's own Run, which takes its paths from members and not from arguments.
    int Run(const std::string& source, const std::string& destination)
    {
        m_source = source.c_str();
        m_destination = destination.c_str();
        return CQZLUACopyFiles::Run();
    }
    // The line before the closing one.
    std::string LastStep() const { return lines.size() < 2 ? "" : lines[lines.size() - 2]; }
    std::vector<std::string> lines, calls;
    int stopAt = 0;
};

class CopyFilesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Parents come before their children because CreateDirectoryA makes only the last folder
        // of a path.
        for (const char* folder : {"a", "a\\b", "a\\b\\c", "t"})
            ::CreateDirectoryA(m_temp.Path(folder).c_str(), nullptr);
    }
    TempFolder m_temp;
};

TEST_F(CopyFilesTest, PathChecksGiveTheirResultAndStatusLine)
{
    m_temp.Write("a\\x.txt", {'x'});
    // The results tell the causes apart: 1 for the source path, 2 for the destination path, 3 when
    // no file matches and 4 when the destination folder is missing. A plain folder as source gives
    // 3, since it names no file. With a wildcard, a last part such as t\new that is no existing
    // folder is taken as a file name and gives 2.
    struct Case
    {
        std::string source, destination;
        int result;
        std::string line;
    } cases[] = {
        {"", m_temp.Path("t"), 1, "Invalid source"},
        {"C:\\", m_temp.Path("t"), 1, "Invalid source"},
        {"abcdef", m_temp.Path("t"), 1, "Invalid source"},
        {m_temp.Path("a\\"), m_temp.Path("t"), 1, "Invalid source"},
        {m_temp.Path("a\\x|.txt"), m_temp.Path("t"), 1, "Invalid source"},
        {m_temp.Path("a\\x.txt"), "", 4, "The destination directory doesn't exist"},
        {m_temp.Path("a\\x.txt"), m_temp.Path("none\\"), 4, "The destination directory doesn't exist"},
        {m_temp.Path("a\\x.txt"), m_temp.Path("t\\q?.txt"), 2, "Invalid destination"},
        {m_temp.Path("a\\*.txt"), m_temp.Path("t\\new"), 2, "Invalid destination"},
        {m_temp.Path("a"), m_temp.Path("t"), 3, "The source file(s) doesn't exist"},
        {m_temp.Path("a\\*.none"), m_temp.Path("t"), 3, "The source file(s) doesn't exist"},
    };
    for (const Case& c : cases) {
        RecordingCopy engine;
        EXPECT_EQ(c.result, engine.Run(c.source, c.destination)) << c.source << " -> " << c.destination;
        EXPECT_EQ(c.line, engine.LastStep()) << c.source << " -> " << c.destination;
        EXPECT_EQ("End copying files", engine.lines.back());
    }
    RecordingCopy wildcard;
    wildcard.Run(m_temp.Path("a\\*.txt"), m_temp.Path("t\\new"));
    EXPECT_THAT(wildcard.lines,
                ::testing::Contains("Source includes wildcards but destination has a file name at the end"));
}

TEST_F(CopyFilesTest, ProgressPerBlockAndOnceAtTheEnd)
{
    // The calls follow blocks of 8192 bytes: 20000 is two whole blocks and a rest of 3616. A size
    // that divides evenly still gets a call for the empty rest, so 8192 is reported twice, and an
    // empty file gets one call before the closing one.
    struct Case
    {
        size_t size;
        std::vector<std::string> calls;
    } cases[] = {
        {20000, {"8192/20000 8192/20000", "16384/20000 16384/20000", "20000/20000 20000/20000", "end 20000/20000 0/0"}},
        {8192, {"8192/8192 8192/8192", "8192/8192 8192/8192", "end 8192/8192 0/0"}},
        {0, {"0/0 0/0", "end 0/0 0/0"}},
    };
    for (const Case& c : cases) {
        const std::string source = m_temp.Write("a\\x.txt", Bytes(c.size));
        RecordingCopy engine;
        // The target of the previous case is still there and would otherwise be skipped.
        engine.m_bOverwrite = TRUE;
        EXPECT_EQ(0, engine.Run(source, m_temp.Path("t\\y.txt")));
        EXPECT_EQ(c.calls, engine.calls) << c.size;
        EXPECT_EQ(Bytes(c.size), TempFolder::Read(m_temp.Path("t\\y.txt"))) << c.size;
        EXPECT_EQ("Copy successful", engine.LastStep());
    }
}

TEST_F(CopyFilesTest, CancelledCopyLeavesNoPartAndTheOldFileUnchanged)
{
    const std::string source = m_temp.Write("a\\x.txt", Bytes(20000, 'n'));
    // The first pass has no target file, and the second has an old one that must survive the
    // cancelled overwrite.
    for (bool old : {false, true}) {
        if (old)
            m_temp.Write("t\\x.txt", Bytes(10, 'o'));
        RecordingCopy engine;
        engine.m_bOverwrite = TRUE;
        // Cancels with 16384 of the 20000 bytes done, so there is a started copy to clean up.
        engine.stopAt = 2;
        EXPECT_EQ(5, engine.Run(source, m_temp.Path("t")));
        EXPECT_EQ("Copy failed", engine.LastStep());
        EXPECT_EQ(old ? Bytes(10, 'o') : std::vector<unsigned char>(), TempFolder::Read(m_temp.Path("t\\x.txt")));
        EXPECT_EQ(old ? 1u : 0u, EntryCount(m_temp.Path("t"))) << "a temporary file stayed";
    }
}

// The figures a block-by-block copy reports for a file of this size: one
// call per whole block, then one for the rest, empty when nothing is left.
std::vector<std::string> BlockCalls(size_t size)
{
    std::vector<std::string> calls;
    const std::string total = std::to_string(size);
    // The bound includes size itself: 16384 gives calls at 8192 and 16384, then the one for the
    // empty rest repeats 16384.
    for (size_t done = 8192; done <= size; done += 8192)
        calls.push_back(std::to_string(done) + "/" + total + " " + std::to_string(done) + "/" + total);
    calls.push_back(total + "/" + total + " " + total + "/" + total);
    calls.push_back("end " + total + "/" + total + " 0/0");
    return calls;
}

TEST_F(CopyFilesTest, LargeFilesReportEveryBlockAndStopInsideAChunk)
{
    const size_t chunk = CQZLUACopyFiles::kChunkSize;
    // The sizes end on a chunk's edge, just past it, some whole blocks into a chunk, and one byte
    // short of an edge.
    for (size_t size : {chunk, chunk + 100, 2 * chunk + 3 * 8192, 3 * chunk - 1}) {
        std::vector<unsigned char> bytes(size);
        // The term i * 7 alone would make all blocks alike, because it repeats every 256 bytes.
        // Adding the block number makes neighbouring blocks differ, so a block that is repeated or
        // swapped with its neighbour shows up.
        for (size_t i = 0; i < size; ++i)
            bytes[i] = static_cast<unsigned char>(i * 7 + i / 8192);
        const std::string source = m_temp.Write("a\\x.bin", bytes);
        RecordingCopy engine;
        engine.m_bOverwrite = TRUE;
        EXPECT_EQ(0, engine.Run(source, m_temp.Path("t\\y.bin"))) << size;
        EXPECT_EQ(BlockCalls(size), engine.calls) << size;
        EXPECT_TRUE(bytes == TempFolder::Read(m_temp.Path("t\\y.bin"))) << size;
        ::DeleteFileA(m_temp.Path("t\\y.bin").c_str());

        // Stopped at a block in the middle of the first or the second chunk:
        // that block is the last the hook sees, and nothing of the file
        // remains.
        const std::vector<std::string> all = BlockCalls(size);
        for (int stopAt : {64, 192}) {
            // The last entry is the closing report, so size() - 1 is the number of block calls. A
            // stop is tried only where another block call would have followed.
            if (size_t(stopAt) >= all.size() - 1)
                continue;
            RecordingCopy stopped;
            stopped.stopAt = stopAt;
            EXPECT_EQ(5, stopped.Run(source, m_temp.Path("t"))) << size << " " << stopAt;
            std::vector<std::string> expected(all.begin(), all.begin() + stopAt);
            // The closing report comes after a cancelled copy too, and it gives the full total as
            // done, not the bytes reached.
            expected.push_back(all.back());
            EXPECT_EQ(expected, stopped.calls) << size << " " << stopAt;
            EXPECT_EQ(0u, EntryCount(m_temp.Path("t"))) << size << " " << stopAt;
        }
    }
}

// A timer callback gets no pointer to data of the caller, so the count has to be global; the test
// sets it to 0 before starting the timer.
int g_timerTicks = 0;

void CALLBACK CountTick(HWND, UINT, UINT_PTR, DWORD)
{
    ++g_timerTicks;
}

// Blocks that take their time, as with a slow script hook or disk.
class SlowCopy : public RecordingCopy
{
public:
    int OnProgress(const CString& source, const CString& destination, ULONGLONG bytesDone, ULONGLONG totalBytes,
                   ULONGLONG fileBytesDone, ULONGLONG fileSize) override
    {
        ::Sleep(3);
        // Taken after the pause in each hook call, the closing one included, so the entries line
        // up with the recorded calls.
        ticksSeen.push_back(g_timerTicks);
        return RecordingCopy::OnProgress(source, destination, bytesDone, totalBytes, fileBytesDone, fileSize);
    }
    std::vector<int> ticksSeen;
};

TEST_F(CopyFilesTest, TimersRunWhileALongCopyGoesOn)
{
    const std::string source = m_temp.Write("a\\x.bin", Bytes(40 * 8192));
    g_timerTicks = 0;
    // Without a window, the timer's callback runs only when this thread dispatches its messages.
    // The count can therefore rise during Run only if the engine lets messages through between
    // blocks.
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 1, CountTick);
    SlowCopy engine;
    EXPECT_EQ(0, engine.Run(source, m_temp.Path("t")));
    ::KillTimer(nullptr, timer);
    // 40 whole blocks, one call for the empty rest and the closing report make 42. Index 40 is the
    // last call for a block, after 41 pauses of 3 ms.
    ASSERT_EQ(42u, engine.ticksSeen.size());
    EXPECT_GT(engine.ticksSeen[40], 0) << "no message was let through in more than 120 ms";
}

TEST_F(CopyFilesTest, WildcardTreeKeepsItsRelativePaths)
{
    m_temp.Write("a\\b\\c\\x.txt", Bytes(3));
    m_temp.Write("a\\top.txt", Bytes(4));
    m_temp.Write("a\\other.dat", Bytes(5));
    RecordingCopy engine;
    engine.m_bRecurse = TRUE;
    // The destination folder isn't created on demand: the copy gives 4 here and succeeds once the
    // folder has been made.
    EXPECT_EQ(4, engine.Run(m_temp.Path("a\\*.txt"), m_temp.Path("t\\out") + "\\"));
    ::CreateDirectoryA(m_temp.Path("t\\out").c_str(), nullptr);
    RecordingCopy again;
    again.m_bRecurse = TRUE;
    EXPECT_EQ(0, again.Run(m_temp.Path("a\\*.txt"), m_temp.Path("t\\out")));
    // The path below the wildcard's folder is kept, so b\c is made anew under the destination.
    EXPECT_EQ(Bytes(3), TempFolder::Read(m_temp.Path("t\\out\\b\\c\\x.txt")));
    EXPECT_EQ(Bytes(4), TempFolder::Read(m_temp.Path("t\\out\\top.txt")));
    EXPECT_FALSE(Exists(m_temp.Path("t\\out\\other.dat")));
    // Only the matching files count towards the total: 3 + 4 bytes, without the 5 of other.dat.
    EXPECT_EQ("end 7/7 0/0", again.calls.back());
}

TEST_F(CopyFilesTest, ExistingTargetWithoutOverwriteIsSkippedAsDone)
{
    m_temp.Write("a\\x.txt", Bytes(100, 'n'));
    m_temp.Write("a\\y.txt", Bytes(50, 'n'));
    m_temp.Write("t\\x.txt", Bytes(3, 'o'));
    RecordingCopy engine;
    // A skipped target is no failure, so the result is still 0.
    EXPECT_EQ(0, engine.Run(m_temp.Path("a\\*.txt"), m_temp.Path("t")));
    EXPECT_EQ(Bytes(3, 'o'), TempFolder::Read(m_temp.Path("t\\x.txt")));
    EXPECT_EQ(Bytes(50, 'n'), TempFolder::Read(m_temp.Path("t\\y.txt")));
    // The 100 bytes of the skipped file are in neither figure.
    EXPECT_EQ("end 50/50 0/0", engine.calls.back());
}

TEST_F(CopyFilesTest, FileCopiedOntoItselfInAnySpellingStays)
{
    const std::string source = m_temp.Write("a\\x.txt", Bytes(20000, 's'));
    // Names the same file in another case and with an extra dot folder, so comparing the two texts
    // would not show that they are one file.
    std::string upper = m_temp.Path("A\\.\\X.TXT");
    for (const std::string& target : {source, upper}) {
        RecordingCopy engine;
        engine.m_bOverwrite = TRUE;
        EXPECT_EQ(0, engine.Run(source, target)) << target;
        RecordingCopy moving;
        moving.m_bOverwrite = TRUE;
        // A move is the harder case: removing the source after the copy would delete the only file
        // there is.
        moving.m_bMove = TRUE;
        EXPECT_EQ(0, moving.Run(source, target)) << target;
        EXPECT_EQ(Bytes(20000, 's'), TempFolder::Read(source)) << target;
    }
}

TEST_F(CopyFilesTest, FileNameDestinationAndCopiedFacts)
{
    const std::string source = m_temp.Write("a\\x.txt", Bytes(10));
    // A fixed time in the past, so that a copy stamped with the current time would fail the
    // comparison.
    FILETIME old = {0x12345600, 0x01c00000};
    HANDLE file = ::CreateFileA(source.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ::SetFileTime(file, nullptr, nullptr, &old);
    ::CloseHandle(file);
    ::SetFileAttributesA(source.c_str(), FILE_ATTRIBUTE_READONLY);
    RecordingCopy engine;
    // Without a wildcard, a last part that is no existing folder becomes the new file's name.
    EXPECT_EQ(0, engine.Run(source, m_temp.Path("t\\renamed")));
    WIN32_FILE_ATTRIBUTE_DATA copied = {};
    ASSERT_TRUE(::GetFileAttributesExA(m_temp.Path("t\\renamed").c_str(), GetFileExInfoStandard, &copied));
    EXPECT_NE(0u, copied.dwFileAttributes & FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(0, ::CompareFileTime(&old, &copied.ftLastWriteTime));
    // A read-only target is replaced with overwrite on.
    RecordingCopy overwrite;
    overwrite.m_bOverwrite = TRUE;
    // The target t\renamed has taken over the read-only attribute from the first copy.
    m_temp.Write("a\\z.txt", Bytes(2, 'z'));
    EXPECT_EQ(0, overwrite.Run(m_temp.Path("a\\z.txt"), m_temp.Path("t\\renamed")));
    EXPECT_EQ(Bytes(2, 'z'), TempFolder::Read(m_temp.Path("t\\renamed")));
    ::SetFileAttributesA(source.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(CopyFilesTest, MoveRemovesTheEmptiedFolderButNeverTheSourceFolder)
{
    // Folder c is removed next, so x.txt is all that b holds and moving it leaves b empty.
    m_temp.Write("a\\b\\x.txt", Bytes(3));
    ::RemoveDirectoryA(m_temp.Path("a\\b\\c").c_str());
    // Made read-only below: the move has to delete such a source as well.
    m_temp.Write("a\\y.txt", Bytes(3));
    ::SetFileAttributesA(m_temp.Path("a\\y.txt").c_str(), FILE_ATTRIBUTE_READONLY);
    RecordingCopy engine;
    engine.m_bMove = TRUE;
    engine.m_bRecurse = TRUE;
    EXPECT_EQ(0, engine.Run(m_temp.Path("a\\*.*"), m_temp.Path("t")));
    EXPECT_EQ("Start moving files", engine.lines.front());
    EXPECT_FALSE(Exists(m_temp.Path("a\\b")));
    EXPECT_FALSE(Exists(m_temp.Path("a\\y.txt")));
    // The folder that holds the wildcard stays, although the move has emptied it.
    EXPECT_TRUE(Exists(m_temp.Path("a")));
    EXPECT_TRUE(Exists(m_temp.Path("t\\b\\x.txt")));
    ::SetFileAttributesA(m_temp.Path("t\\y.txt").c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(CopyFilesTest, FailureStopsUnlessGoingOn)
{
    m_temp.Write("a\\1.txt", Bytes(3));
    m_temp.Write("a\\2.txt", Bytes(3));
    // The result is 5 both times. When going on, the stop hits only one call, so the other file is
    // copied and leaves one entry; otherwise the folder stays empty.
    for (BOOL goOn : {FALSE, TRUE}) {
        RecordingCopy engine;
        engine.stopAt = 1;  // the first file's first block
        engine.m_bContinueAfterFailure = goOn;
        engine.m_bOverwrite = TRUE;
        EXPECT_EQ(5, engine.Run(m_temp.Path("a\\*.txt"), m_temp.Path("t")));
        EXPECT_EQ(goOn ? 1u : 0u, EntryCount(m_temp.Path("t")));
        // Clears what the pass has copied, so that the next count starts from an empty folder.
        std::filesystem::remove_all(m_temp.Path("t"));
        ::CreateDirectoryA(m_temp.Path("t").c_str(), nullptr);
    }
}

TEST_F(CopyFilesTest, HiddenFilesPassedOverWhenExcluded)
{
    m_temp.Write("a\\h.txt", Bytes(7));
    m_temp.Write("a\\v.txt", Bytes(2));
    ::SetFileAttributesA(m_temp.Path("a\\h.txt").c_str(), FILE_ATTRIBUTE_HIDDEN);
    RecordingCopy engine;
    // Has to be switched off here, as hidden files are otherwise included.
    engine.m_bIncludeHiddenSystem = FALSE;
    EXPECT_EQ(0, engine.Run(m_temp.Path("a\\*.txt"), m_temp.Path("t")));
    EXPECT_FALSE(Exists(m_temp.Path("t\\h.txt")));
    EXPECT_TRUE(Exists(m_temp.Path("t\\v.txt")));
    // The hidden file's 7 bytes are left out of the total too.
    EXPECT_EQ("end 2/2 0/0", engine.calls.back());
}

}  // namespace
