// The buffered log file: folders and read-only files on open, appending,
// what is kept while the file cannot be written.
#include "core/debug/CSetupLog.h"
#include "tests/core/debug/TempFolder.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace {

TEST(SetupLog, OpenCreatesMissingFoldersAndEmptiesOnRequest)
{
    TempFolder folder;
    std::string path = folder.Path("a\\b\\log.txt");
    CSetupLog log;
    // Starts at a value other than 0, so the 0 expected below must have been written by Open.
    int error = -1;
    ASSERT_TRUE(log.Open(path.c_str(), TRUE, &error));
    EXPECT_EQ(0, error);
    EXPECT_EQ("", ReadFileText(path));

    WriteFileText(path, "old ");
    // Open may be called again on the same object. With FALSE the writes go after "old "; with
    // TRUE, further down, the file is emptied.
    ASSERT_TRUE(log.Open(path.c_str(), FALSE, &error));
    log.m_bEnabled = TRUE;
    log.Write("one ", TRUE);
    log.Write("two", TRUE);
    EXPECT_EQ("old one two", ReadFileText(path));

    ASSERT_TRUE(log.Open(path.c_str(), TRUE, &error));
    EXPECT_EQ("", ReadFileText(path));
}

TEST(SetupLog, OpenMakesAReadOnlyLogWritable)
{
    TempFolder folder;
    std::string path = folder.Path("log.txt");
    WriteFileText(path, "kept ");
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY);
    ASSERT_TRUE(CSetupLog::IsReadOnly(path.c_str()));

    CSetupLog log;
    ASSERT_TRUE(log.Open(path.c_str(), FALSE, nullptr));
    EXPECT_FALSE(CSetupLog::IsReadOnly(path.c_str()));
    log.m_bEnabled = TRUE;
    // Clearing the attribute must not cost the content: "kept " still stands ahead of the new
    // text.
    log.Write("more", TRUE);
    EXPECT_EQ("kept more", ReadFileText(path));
}

TEST(SetupLog, TextIsCollectedOnlyWhileEnabledAndWrittenOnFlush)
{
    TempFolder folder;
    std::string path = folder.Path("log.txt");
    {
        CSetupLog log;
        ASSERT_TRUE(log.Open(path.c_str(), TRUE, nullptr));
        // The log is still disabled, so this text is lost rather than held, even with the flush
        // flag set.
        log.Write("dropped", TRUE);
        log.m_bEnabled = TRUE;
        // FALSE leaves the text in the buffer, which is why the file still reads empty on the next
        // line.
        log.Write("held ", FALSE);
        EXPECT_EQ("", ReadFileText(path));
        log.Write("back", FALSE);
    }  // the destructor flushes
    EXPECT_EQ("held back", ReadFileText(path));
}

TEST(SetupLog, FailedOpenReportsItsCauseAndKeepsTextForALaterFile)
{
    TempFolder folder;
    CSetupLog log;
    log.m_bEnabled = TRUE;
    int error = 0;
    // A folder of that name is in the way.
    CreateDirectoryA(folder.Path("busy").c_str(), nullptr);
    EXPECT_FALSE(log.Open(folder.Path("busy").c_str(), TRUE, &error));
    EXPECT_NE(0, error);
    // With no file open the flush has nowhere to go and the text stays in the buffer. The later
    // Open with TRUE empties the file, not the buffer, so "early " comes out ahead of "late".
    log.Write("early ", TRUE);

    std::string path = folder.Path("log.txt");
    ASSERT_TRUE(log.Open(path.c_str(), TRUE, nullptr));
    log.Write("late", TRUE);
    EXPECT_EQ("early late", ReadFileText(path));
}

TEST(SetupLog, TextHeldForAnUnwritableFileIsBounded)
{
    CSetupLog log;
    log.m_bEnabled = TRUE;
    // 40 chunks of 65,536 bytes make 2,621,440, written without a file ever being opened. The two
    // checks below want the buffer within its limit, yet less than one chunk short of it, so it is
    // neither unbounded nor thrown away whole.
    std::string chunk(64 * 1024, 'x');
    for (int i = 0; i < 40; ++i)
        log.Write(chunk.c_str(), TRUE);
    EXPECT_LE(log.m_strBuffer.GetLength(), CSetupLog::kMaxBufferedBytes);
    EXPECT_GT(log.m_strBuffer.GetLength(), CSetupLog::kMaxBufferedBytes - 64 * 1024);
}

}  // namespace
