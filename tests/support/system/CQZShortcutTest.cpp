/*
 * Checks CQZShortcut by creating links in a scratch folder and reading the saved .lnk files back
 * with ShellLinkFile instead of asking the class. The fixture sets up COM around each test and
 * holds one fixed set of link properties, so a test varies just folder, name and hot key. The
 * failure tests put an obstacle in the way, such as a folder where a file should go, and then
 * check both the result code and what is left on disk.
 */
#include "support/system/CQZShortcut.h"

#include "tests/support/files/TempFolder.h"
#include "tests/support/system/ShellLinkFile.h"

#include <gtest/gtest.h>

#include <objbase.h>

#include <filesystem>
#include <string>

namespace {

class CQZShortcutTest : public ::testing::Test
{
protected:
    // Shell links are COM objects, so COM must be ready on this thread before Create runs.
    void SetUp() override { ::CoInitialize(nullptr); }
    void TearDown() override { ::CoUninitialize(); }

    // Target, working folder and icon file all differ, so a value stored in the wrong field shows
    // up.
    int Create(const std::string& folder, const std::string& name, WORD hotKey = 0)
    {
        CQZShortcut shortcut;
        return shortcut.Create(name.c_str(), folder.c_str(), "C:\\windows\\notepad.exe", "-x", "C:\\windows",
                               "C:\\windows\\regedit.exe", 2, SW_SHOWMINNOACTIVE, hotKey, "d");
    }

    TempFolder folder;
};

TEST_F(CQZShortcutTest, CreateMakesTheFoldersAndALinkWithEveryField)
{
    // Neither a nor b exists yet, so Create has to make two levels.
    const std::string where = folder.Path("a") + "\\b";
    ASSERT_EQ(CQZShortcut::createDone, Create(where, "t", 0x0641));
    ShellLinkFile link = ShellLinkFile::Read(where + "\\t.lnk");
    ASSERT_TRUE(link.valid);
    EXPECT_EQ(0x0641, link.hotKey);
    EXPECT_EQ("-x", link.arguments);
    EXPECT_EQ("d", link.description);
    EXPECT_EQ("C:\\windows", link.workingFolder);
    EXPECT_EQ("C:\\windows\\regedit.exe", link.iconLocation);
    EXPECT_EQ(2, link.iconIndex);
    EXPECT_EQ(static_cast<uint32_t>(SW_SHOWMINNOACTIVE), link.showCommand);
    // Compared in lower case, because the stored target may differ from the given path in case.
    EXPECT_EQ("c:\\windows\\notepad.exe", [&] {
        std::string lower = link.target;
        for (char& c : lower)
            c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
        return lower;
    }());
    // The link is first saved under a name ending in ~, which must be gone after a success.
    EXPECT_FALSE(std::filesystem::exists(where + "\\t.lnk~"));
}

TEST_F(CQZShortcutTest, AnOldPifOrUrlShortcutGivesWayToTheNewLink)
{
    for (const char* extension : {".url", ".pif"}) {
        folder.Write(std::string("t") + extension, {'o', 'l', 'd'});
        ASSERT_EQ(CQZShortcut::createDone, Create(folder.Root(), "t")) << extension;
        EXPECT_FALSE(std::filesystem::exists(folder.Path(std::string("t") + extension))) << extension;
        EXPECT_TRUE(ShellLinkFile::Read(folder.Path("t.lnk")).valid) << extension;
        // Removed so that the next extension starts without a .lnk in the folder.
        std::filesystem::remove(folder.Path("t.lnk"));
    }
}

TEST_F(CQZShortcutTest, AFailedSaveKeepsTheOldShortcut)
{
    folder.Write("t.lnk", {'o', 'l', 'd'});
    folder.Write("t.url", {'u', 'r', 'l'});
    std::filesystem::create_directory(folder.Path("t.lnk~"));  // the new link cannot be saved
    EXPECT_EQ(CQZShortcut::createLinkFailed, Create(folder.Root(), "t"));
    EXPECT_EQ((std::vector<unsigned char>{'o', 'l', 'd'}), TempFolder::Read(folder.Path("t.lnk")));
    // The old .url goes away only once the new link is saved, so a failure leaves it in place.
    EXPECT_TRUE(std::filesystem::exists(folder.Path("t.url")));
}

TEST_F(CQZShortcutTest, LinkPathsOf250CharactersAreRefused)
{
    const std::string where = folder.Path("new");
    const size_t fixed = where.size() + 1 + 4;  // backslash and ".lnk"
    // Keeps 250 - fixed from wrapping around, as both are unsigned, should the scratch path be
    // very long.
    ASSERT_LT(fixed, 240u);
    // Fills the link path to exactly 250: with a folder of 60 characters, fixed is 65 and the name
    // gets 185. One character less, 249, is accepted below.
    const std::string tooLong(250 - fixed, 'n');
    EXPECT_EQ(CQZShortcut::createPathTooLong, Create(where, tooLong));
    EXPECT_TRUE(std::filesystem::is_directory(where));  // the folder comes first
    EXPECT_TRUE(std::filesystem::is_empty(where));
    EXPECT_EQ(CQZShortcut::createDone, Create(where, std::string(249 - fixed, 'n')));
}

TEST_F(CQZShortcutTest, AFolderThatCannotBeMadeIsReported)
{
    folder.Write("file", {'x'});
    EXPECT_EQ(CQZShortcut::createNoFolder, Create(folder.Path("file") + "\\sub", "t"));
}

TEST_F(CQZShortcutTest, DeleteRemovesOnlyTheFirstShortcutFileThatExists)
{
    CQZShortcut shortcut;
    EXPECT_EQ(0, shortcut.Delete(folder.Root().c_str(), "none"));
    folder.Write("t.lnk", {'l'});
    folder.Write("t.pif", {'p'});
    folder.Write("t.url", {'u'});
    // Two backslashes at the end of the folder must not keep the file from being found.
    EXPECT_EQ(0, shortcut.Delete((folder.Root() + "\\\\").c_str(), "t"));
    EXPECT_FALSE(std::filesystem::exists(folder.Path("t.lnk")));
    // One call removes one file, in the order .lnk, .pif, .url.
    EXPECT_TRUE(std::filesystem::exists(folder.Path("t.pif")));
    EXPECT_EQ(0, shortcut.Delete(folder.Root().c_str(), "t"));
    EXPECT_FALSE(std::filesystem::exists(folder.Path("t.pif")));
    EXPECT_TRUE(std::filesystem::exists(folder.Path("t.url")));
    // A folder named like a link is found but cannot be deleted as a file, which gives 1; finding
    // nothing gives 0.
    std::filesystem::create_directory(folder.Path("d.lnk"));
    EXPECT_EQ(1, shortcut.Delete(folder.Root().c_str(), "d"));
}

}  // namespace
