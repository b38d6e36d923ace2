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
    EXPECT_EQ(1, ini.SetFile(folder.Path("missing.ini").c_str(), TRUE));
    EXPECT_EQ("dflt", std::string(ini.GetValue("s", "v", "dflt")));
    EXPECT_FALSE(ini.SetValue("s", "v", "x"));
    CStringList names;
    EXPECT_FALSE(ini.GetSectionNames(&names));
    EXPECT_FALSE(std::filesystem::exists(folder.Path("missing.ini")));
    EXPECT_EQ(0, ini.SetFile(folder.Path("missing.ini").c_str(), FALSE));
    EXPECT_TRUE(ini.SetValue("s", "v", "x"));
    EXPECT_EQ("x", std::string(ini.GetValue("s", "v", "dflt")));
}

TEST(CQZIniFileTest, ValuesAreCutTo8191Characters)
{
    TempFolder folder;
    const std::string path = folder.Write("long.ini", Bytes("[s]\r\nv=" + std::string(9000, 'x') + "\r\n"));
    CQZIniFile ini;
    ASSERT_EQ(0, ini.SetFile(path.c_str(), TRUE));
    EXPECT_EQ(std::string(8191, 'x'), std::string(ini.GetValue("s", "v", "")));
    EXPECT_EQ("", std::string(ini.GetValue("s", "missing", "")));
}

TEST(CQZIniFileTest, NamesAreListedInFileOrder)
{
    TempFolder folder;
    const std::string path = folder.Write("n.ini", Bytes("[one]\r\nb=1\r\nbare line\r\na=2=3\r\n[two]\r\n"));
    CQZIniFile ini;
    ASSERT_EQ(0, ini.SetFile(path.c_str(), TRUE));
    CStringList sections;
    sections.AddTail("dropped");
    EXPECT_TRUE(ini.GetSectionNames(&sections));
    EXPECT_EQ((std::vector<std::string>{"one", "two"}), Names(sections));
    CStringList values;
    values.AddTail("kept");
    EXPECT_TRUE(ini.GetValueNames("one", &values));
    EXPECT_EQ((std::vector<std::string>{"kept", "b", "", "a"}), Names(values));
    CStringList none;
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
    std::vector<unsigned char> bytes = TempFolder::Read(path);
    const std::string text(bytes.begin(), bytes.end());
    EXPECT_EQ(std::string::npos, text.find("x=1"));
    EXPECT_NE(std::string::npos, text.find("y=2"));
    EXPECT_EQ(std::string::npos, text.find("[b]"));
    EXPECT_EQ(std::string::npos, text.find("z=3"));
}

}  // namespace
