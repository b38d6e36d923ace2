/*
 * Runs CQZIniFile against real files in a temporary folder. Each test writes the starting bytes,
 * or leaves the file missing, picks the path with SetFile and then works through the object.
 * Results are checked through its getters or, where the exact content matters, by reading the
 * bytes back. SetFile has to accept the path first: after a refusal reads give the default and
 * writes fail.
 */
#include "support/textfiles/CQZIniFile.h"

#include "tests/support/files/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<unsigned char> Bytes(const std::string& text)
{
    return std::vector<unsigned char>(text.begin(), text.end());
}

// GetNext returns the current entry and moves the position on, so the loop ends after the tail and
// an empty list gives an empty vector.
std::vector<std::string> Names(const CStringList& list)
{
    std::vector<std::string> names;
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
        names.push_back(list.GetNext(pos).GetString());
    return names;
}

TEST(CQZIniFileTest, AMissingFileThatMustExistIsNotUsed)
{
    TempFolder folder;
    CQZIniFile ini;
    // The result 1 means refused. The calls below then must neither work on the path nor create
    // the file.
    EXPECT_EQ(1, ini.SetFile(folder.Path("missing.ini").c_str(), TRUE));
    EXPECT_EQ("dflt", std::string(ini.GetValue("s", "v", "dflt")));
    EXPECT_FALSE(ini.SetValue("s", "v", "x"));
    CStringList names;
    EXPECT_FALSE(ini.GetSectionNames(&names));
    EXPECT_FALSE(std::filesystem::exists(folder.Path("missing.ini")));
    // The same missing path is accepted once the file need not exist, and a value can be written
    // and read back.
    EXPECT_EQ(0, ini.SetFile(folder.Path("missing.ini").c_str(), FALSE));
    EXPECT_TRUE(ini.SetValue("s", "v", "x"));
    EXPECT_EQ("x", std::string(ini.GetValue("s", "v", "dflt")));
}

TEST(CQZIniFileTest, ValuesAreCutTo8191Characters)
{
    TempFolder folder;
    // Of the 9000 characters the last 809 are cut off without an error.
    const std::string path = folder.Write("long.ini", Bytes("[s]\r\nv=" + std::string(9000, 'x') + "\r\n"));
    CQZIniFile ini;
    ASSERT_EQ(0, ini.SetFile(path.c_str(), TRUE));
    EXPECT_EQ(std::string(8191, 'x'), std::string(ini.GetValue("s", "v", "")));
    EXPECT_EQ("", std::string(ini.GetValue("s", "missing", "")));
}

TEST(CQZIniFileTest, NamesAreListedInFileOrder)
{
    TempFolder folder;
    // The bare line has no equals sign and is listed as an empty name. The line a=2=3 is split at
    // its first equals sign, so its name is a.
    const std::string path = folder.Write("n.ini", Bytes("[one]\r\nb=1\r\nbare line\r\na=2=3\r\n[two]\r\n"));
    CQZIniFile ini;
    ASSERT_EQ(0, ini.SetFile(path.c_str(), TRUE));
    CStringList sections;
    // The two lists start with an entry to show the difference: GetSectionNames replaces what the
    // list holds, GetValueNames appends to it.
    sections.AddTail("dropped");
    EXPECT_TRUE(ini.GetSectionNames(&sections));
    EXPECT_EQ((std::vector<std::string>{"one", "two"}), Names(sections));
    CStringList values;
    values.AddTail("kept");
    EXPECT_TRUE(ini.GetValueNames("one", &values));
    EXPECT_EQ((std::vector<std::string>{"kept", "b", "", "a"}), Names(values));
    CStringList none;
    // An unknown section counts as success with no names; a null list is refused.
    EXPECT_TRUE(ini.GetValueNames("missing", &none));
    EXPECT_TRUE(none.IsEmpty());
    EXPECT_FALSE(ini.GetValueNames("one", nullptr));
}

TEST(CQZIniFileTest, DeletionsRemoveOneValueOrAWholeSection)
{
    TempFolder folder;
    const std::string path = folder.Write("d.ini", Bytes("[a]\r\nx=1\r\ny=2\r\n[b]\r\nz=3\r\n"));
    CQZIniFile ini;
    ASSERT_EQ(0, ini.SetFile(path.c_str(), TRUE));
    EXPECT_TRUE(ini.DeleteValue("a", "x"));
    EXPECT_TRUE(ini.DeleteSection("b"));
    // The file is read directly, so a section heading left behind would be noticed even if it held
    // no values.
    std::vector<unsigned char> bytes = TempFolder::Read(path);
    const std::string text(bytes.begin(), bytes.end());
    EXPECT_EQ(std::string::npos, text.find("x=1"));
    EXPECT_NE(std::string::npos, text.find("y=2"));
    EXPECT_EQ(std::string::npos, text.find("[b]"));
    EXPECT_EQ(std::string::npos, text.find("z=3"));
}

TEST(CQZIniFileTest, TextsBeyondTheLimitAreRefusedWithNothingWritten)
{
    TempFolder folder;
    const std::string original = "[a]\r\nx=1\r\n";
    const std::string path = folder.Write("big.ini", Bytes(original));
    CQZIniFile ini;
    ASSERT_EQ(0, ini.SetFile(path.c_str(), TRUE));
    // The first text is exactly at the limit and the second one character above it, which pins the
    // limit from both sides.
    const std::string fits(CQZIniFile::kMaxProfileText, 'f');
    const std::string big(CQZIniFile::kMaxProfileText + 1, 'b');
    const std::string huge(100000, 'h');
    for (const std::string& text : {big, huge}) {
        // Both lengths run through the same lines, so the trace tells which one failed.
        SCOPED_TRACE(text.size());
        const char* t = text.c_str();
        EXPECT_FALSE(ini.SetValue(t, "x", "v"));
        EXPECT_FALSE(ini.SetValue("a", t, "v"));
        EXPECT_FALSE(ini.SetValue("a", "x", t));
        EXPECT_FALSE(ini.DeleteValue("a", t));
        EXPECT_FALSE(ini.DeleteValue(t, "x"));
        EXPECT_FALSE(ini.DeleteSection(t));
        EXPECT_EQ("dflt", std::string(ini.GetValue(t, "x", "dflt")));
        EXPECT_EQ("dflt", std::string(ini.GetValue("a", t, "dflt")));
        CStringList names;
        EXPECT_FALSE(ini.GetValueNames(t, &names));
        // Comparing the whole file catches a text that was shortened and then written or deleted
        // under another name.
        const std::vector<unsigned char> bytes = TempFolder::Read(path);
        EXPECT_EQ(original, std::string(bytes.begin(), bytes.end()));
    }
    // A value of the longest length is written and read back up to the
    // reader's own buffer.
    EXPECT_TRUE(ini.SetValue("a", "long", fits.c_str()));
    EXPECT_EQ(std::string(8191, 'f'), std::string(ini.GetValue("a", "long", "")));
    // With its drive this path is longer than MAX_PATH. It is refused even though the file need
    // not exist, and later writes are refused too.
    EXPECT_EQ(1, ini.SetFile((std::string("C:\\") + std::string(MAX_PATH, 'p')).c_str(), FALSE));
    EXPECT_FALSE(ini.SetValue("a", "x", "v"));
}

}  // namespace
