/*
 * Runs the delete engine on real files in a temporary folder and checks three things: its result
 * code, what is left on disk, and the status lines and progress calls it makes. A subclass
 * overrides the two hooks to record what they are given, and its progress hook can ask for a stop.
 * The fixture builds a small tree before each test. A test then sets the source and the flags,
 * calls Run, and compares the recorder and the disk with what it expects.
 */
#include "support/files/CQZLUADeleteFiles.h"

#include "tests/support/files/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Files and folders both count, hidden and read-only ones too, since the call fails only when the
// attributes cannot be read.
bool Exists(const std::string& path)
{
    return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

class RecordingDelete : public CQZLUADeleteFiles
{
public:
    void OnStatusText(const CString& text) override { lines.push_back(std::string(text)); }
    int OnProgress(const CString& path, int done, int total) override
    {
        calls.push_back(std::string(path) + " " + std::to_string(done) + "/" + std::to_string(total));
        // The size is compared after the push, so stopAt = 1 answers 0 on the very first call. The
        // default 0 never matches, as the list holds at least one entry by now.
        return stopAt == int(calls.size()) ? 0 : 1;
    }
    std::vector<std::string> lines, calls;
    int stopAt = 0;
};

// t\a\x.txt, t\b\ (empty), t\y.txt
class DeleteFilesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // CreateDirectoryA makes one level only, so t has to come before the two folders inside
        // it.
        for (const char* folder : {"t", "t\\a", "t\\b"})
            ::CreateDirectoryA(m_temp.Path(folder).c_str(), nullptr);
        m_temp.Write("t\\a\\x.txt", {'x'});
        m_temp.Write("t\\y.txt", {'y'});
    }
    void Recursive(RecordingDelete& engine, const std::string& source)
    {
        engine.m_source = source.c_str();
        engine.m_bRecurse = TRUE;
        engine.m_bContinueAfterFailure = TRUE;
    }
    TempFolder m_temp;
};

TEST_F(DeleteFilesTest, TreeGoesButTheBaseFolderStays)
{
    RecordingDelete engine;
    Recursive(engine, m_temp.Path("t\\*.*"));
    EXPECT_EQ(CQZLUADeleteFiles::resultDone, engine.Run(TRUE));
    EXPECT_TRUE(Exists(m_temp.Path("t")));
    for (const char* gone : {"t\\a", "t\\b", "t\\y.txt", "t\\a\\x.txt"})
        EXPECT_FALSE(Exists(m_temp.Path(gone))) << gone;
    EXPECT_EQ(4u, engine.calls.size());
    EXPECT_EQ("Start deleting files", engine.lines.front());
    EXPECT_EQ("End deleting files", engine.lines.back());
}

TEST_F(DeleteFilesTest, WalkUpNeverLeavesTheBaseInAnySpelling)
{
    // Base folders written with a doubled backslash, in other letters and
    // with a dot step: the emptied folders of the tree go, the base and the
    // folder above it (empty once the base would go) stay.
    std::remove(m_temp.Path("t\\y.txt").c_str());
    ::RemoveDirectoryA(m_temp.Path("t\\b").c_str());
    // Each pass builds deep and z.txt again, because the pass before deleted them. That works only
    // while t\a itself survives, as CreateDirectoryA needs the parent.
    for (const std::string& source : {m_temp.Path("t\\a") + "\\\\*.*", m_temp.Path("T\\.\\A\\*.*")}) {
        ::CreateDirectoryA(m_temp.Path("t\\a\\deep").c_str(), nullptr);
        m_temp.Write("t\\a\\deep\\z.txt", {'z'});
        RecordingDelete engine;
        Recursive(engine, source);
        EXPECT_EQ(CQZLUADeleteFiles::resultDone, engine.Run(FALSE)) << source;
        EXPECT_FALSE(Exists(m_temp.Path("t\\a\\deep"))) << source;
        EXPECT_TRUE(Exists(m_temp.Path("t\\a"))) << source;
    }
    EXPECT_TRUE(Exists(m_temp.Path("t")));
}

TEST_F(DeleteFilesTest, ReadOnlyGoesHiddenIsPassedOver)
{
    const std::string hidden = m_temp.Write("t\\h.txt", {'h'});
    ::SetFileAttributesA(hidden.c_str(), FILE_ATTRIBUTE_HIDDEN);
    ::SetFileAttributesA(m_temp.Path("t\\y.txt").c_str(), FILE_ATTRIBUTE_READONLY);
    RecordingDelete engine;
    engine.m_source = m_temp.Path("t\\*.txt").c_str();
    engine.m_bIncludeHiddenSystem = FALSE;
    EXPECT_EQ(CQZLUADeleteFiles::resultDone, engine.Run(TRUE));
    EXPECT_TRUE(Exists(hidden));
    EXPECT_FALSE(Exists(m_temp.Path("t\\y.txt")));
    // Only y.txt counts: h.txt matches the pattern but is hidden, and a\x.txt lies one level below
    // the folder searched.
    EXPECT_EQ(1, engine.m_nTotal);
    EXPECT_EQ(2u, engine.calls.size());
}

TEST_F(DeleteFilesTest, HookStopsBeforeTheFirstDeletion)
{
    RecordingDelete engine;
    Recursive(engine, m_temp.Path("t\\*.*"));
    engine.stopAt = 1;
    // A stop from the hook is reported as a failure, even though Recursive tells the engine to go
    // on after failures.
    EXPECT_EQ(CQZLUADeleteFiles::resultFailed, engine.Run(TRUE));
    EXPECT_TRUE(Exists(m_temp.Path("t\\a\\x.txt")));
    EXPECT_TRUE(Exists(m_temp.Path("t\\y.txt")));
    EXPECT_EQ(1u, engine.calls.size());
    EXPECT_EQ("Failed to delete one or more files", engine.lines[engine.lines.size() - 2]);
}

// Without a wildcard the source names a single entry, so the empty folder b goes itself, unlike
// the base folder of a *.* source. A file that is not there gives resultDone, not a failure.
TEST_F(DeleteFilesTest, SingleEntriesAndInvalidSources)
{
    RecordingDelete folder;
    folder.m_source = m_temp.Path("t\\b").c_str();
    EXPECT_EQ(CQZLUADeleteFiles::resultDone, folder.Run(TRUE));
    EXPECT_FALSE(Exists(m_temp.Path("t\\b")));

    RecordingDelete missing;
    missing.m_source = m_temp.Path("t\\none.txt").c_str();
    EXPECT_EQ(CQZLUADeleteFiles::resultDone, missing.Run(TRUE));
    EXPECT_TRUE(Exists(m_temp.Path("t")));

    const struct
    {
        const char* source;
        const char* line;
    } invalid[] = {
        {"", "Source was empty"},
        {"C:\\", "Source was less than 4 characters"},
        {"C:\\t\\", "Source ends with a slash"},
        {"abcd", "Source did not have drive specifier"},
        {"C:\\a|b", "Source contains invalid character"},
    };
    for (const auto& c : invalid) {
        RecordingDelete engine;
        engine.m_source = c.source;
        EXPECT_EQ(CQZLUADeleteFiles::resultInvalidSource, engine.Run(TRUE)) << c.source;
        // Exactly these four lines in this order, so a source is refused with one reason and the
        // closing line still comes.
        EXPECT_THAT(engine.lines,
                    ::testing::ElementsAre("Start deleting files", c.line, "Invalid source", "End deleting files"));
    }
}

}  // namespace
