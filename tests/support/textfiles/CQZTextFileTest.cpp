/*
 * Checks how CQZTextFile loads a file, splits its text into lines and saves it again. The object
 * keeps the text and the path of the last successful load; Save with an empty path writes back to
 * that path, so it needs such a load first. Many texts hold NUL bytes, because lengths and not
 * terminators must decide where a text ends.
 */
#include "support/textfiles/CQZTextFile.h"

#include "tests/support/files/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<unsigned char> Bytes(const std::string& text)
{
    return std::vector<unsigned char>(text.begin(), text.end());
}

// Going through Bytes keeps what follows a NUL, so the comparisons below cover the whole text.
std::string Text(const CString& text)
{
    return text.Bytes();
}

TEST(CQZTextFileTest, LinesAreSplitAtCrLfOnly)
{
    // A CR LF separates lines, so a text ending in one has an empty last line, while an empty text
    // has no lines at all. A lone CR or LF stays inside its line.
    struct Case
    {
        std::string text;
        std::vector<std::string> lines;
    } cases[] = {
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"a\r\n", {"a", ""}},
        {"a\nb\rc", {"a\nb\rc"}},
        {"", {}},
        {std::string("x\0y\r\nz", 6), {std::string("x\0y", 3), "z"}},
    };
    for (const Case& c : cases) {
        CQZTextFile file;
        file.SetText(CString(c.text));
        ASSERT_EQ(static_cast<int>(c.lines.size()), file.GetLineCount()) << c.text;
        for (size_t i = 0; i < c.lines.size(); ++i)
            EXPECT_EQ(c.lines[i], Text(file.GetLine(static_cast<int>(i)))) << c.text;
        // Indexes just outside either end give an empty line.
        EXPECT_EQ("", Text(file.GetLine(-1)));
        EXPECT_EQ("", Text(file.GetLine(file.GetLineCount())));
    }
}

TEST(CQZTextFileTest, LoadKeepsEveryByteOfEveryBlock)
{
    TempFolder folder;
    // One NUL lies near the start and one beyond the first 8192 bytes. A load that took its data
    // for C strings would lose what follows them.
    std::string content(20000, 'a');
    content[5] = '\0';
    content[8195] = '\0';
    content += "\r\nlast";
    CQZTextFile file;
    ASSERT_EQ(CQZTextFile::readDone, file.Load(folder.Write("z.txt", Bytes(content)).c_str()));
    EXPECT_EQ(content, Text(file.GetText()));
    ASSERT_EQ(2, file.GetLineCount());
    EXPECT_EQ("last", Text(file.GetLine(1)));
}

TEST(CQZTextFileTest, FilesAboveTenMebibytesAreRefused)
{
    TempFolder folder;
    // 0xA00000 is 10 * 1024 * 1024, or 10485760 bytes. This size is still accepted; one byte more
    // is refused.
    std::vector<unsigned char> bytes(0xA00000, 'x');
    CQZTextFile file;
    EXPECT_EQ(CQZTextFile::readDone, file.Load(folder.Write("limit.txt", bytes).c_str()));
    EXPECT_EQ(0xA00000, file.GetText().GetLength());
    bytes.push_back('x');
    // The object still holds the previous file here, so the checks below also show that a refusal
    // drops the old text.
    EXPECT_EQ(CQZTextFile::readTooLarge, file.Load(folder.Write("over.txt", bytes).c_str()));
    EXPECT_TRUE(file.GetText().IsEmpty());
    EXPECT_EQ(0, file.GetLineCount());
}

TEST(CQZTextFileTest, FailedLoadsLeaveNoTextAndNoPath)
{
    TempFolder folder;
    CQZTextFile file;
    ASSERT_EQ(CQZTextFile::readDone, file.Load(folder.Write("a.txt", Bytes("old")).c_str()));
    // A missing file and a folder that cannot be read as a file give different results, but both
    // clear the text.
    EXPECT_EQ(CQZTextFile::readNoStatus, file.Load(folder.Path("missing.txt").c_str()));
    EXPECT_TRUE(file.GetText().IsEmpty());
    EXPECT_EQ(CQZTextFile::readCannotOpen, file.Load(folder.Root().c_str()));
    file.SetText("new");
    // The failed loads also dropped the path of a.txt, which therefore must keep its old content.
    EXPECT_EQ(1, file.Save(""));  // no loaded file to write back to
    EXPECT_EQ(Bytes("old"), TempFolder::Read(folder.Path("a.txt")));
}

TEST(CQZTextFileTest, SaveWritesBackToTheLoadedFileAndTruncatesIt)
{
    TempFolder folder;
    const std::string path = folder.Write("t.txt", Bytes("a much longer old text"));
    CQZTextFile file;
    ASSERT_EQ(CQZTextFile::readDone, file.Load(path.c_str()));
    // The explicit length of 4 keeps the final NUL. Saving leaves 4 bytes where there were 22, so
    // a file that was not truncated would show the rest of the old text.
    file.SetText(CString(std::string("new\0", 4)));
    EXPECT_EQ(0, file.Save(""));
    EXPECT_EQ(Bytes(std::string("new\0", 4)), TempFolder::Read(path));
    EXPECT_EQ(0, file.Save(folder.Path("other.txt").c_str()));
    EXPECT_EQ(Bytes(std::string("new\0", 4)), TempFolder::Read(folder.Path("other.txt")));
}

TEST(CQZTextFileTest, WriteFailuresAreReported)
{
    TempFolder folder;
    // A folder as the target and a missing parent folder both give 1.
    EXPECT_EQ(1, CQZTextFile::Write(folder.Root().c_str(), "x"));
    EXPECT_EQ(1, CQZTextFile::Write(folder.Path("no/such/folder.txt").c_str(), "x"));
#ifndef _WIN32
    // Opens, then every write fails: the disk is full.
    EXPECT_EQ(1, CQZTextFile::Write("/dev/full", "x"));
#endif
}

}  // namespace
