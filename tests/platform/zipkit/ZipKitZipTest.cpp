// Adding files (zip function 4), read back through the unzip side.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/zipkit/ZipKit.h"
#include "tests/platform/zipkit/ZipKitTestSupport.h"

using namespace zipkit_test;

namespace {

// A small tree: tree/a.txt, tree/b.log, tree/sub/c.txt, tree/sub/deeper/d.txt
std::string MakeTree(const std::string& folder)
{
    const std::string tree = folder + "/tree";
    // Long enough, and repetitive enough, to shrink under deflate; the other files hold three
    // bytes each, all different so that they can be told apart when read back.
    WriteFile(tree + "/a.txt", std::string(3000, 'a'));
    WriteFile(tree + "/b.log", "bee");
    WriteFile(tree + "/sub/c.txt", "sea");
    WriteFile(tree + "/sub/deeper/d.txt", "dee");
    return tree;
}

std::vector<UNZIPENTRYINFO> Entries(const std::string& archive)
{
    std::vector<UNZIPENTRYINFO> entries;
    UNZIPCMDSTRUCT cmd = UnzipRecord(UNZIP_COUNTALLZIPMEMBERS, archive);
    // An archive that cannot be counted gives an empty list, so tests that need entries check the
    // size or the names.
    if (UnzipExecute(&cmd) != UNZIP_OK)
        return entries;
    UNZIPENTRYINFO info;
    cmd.Function = UNZIP_GETNEXTZIPINFO;
    cmd.zInfo = &info;
    // Runs until a call fails, which is how the kit marks the end of a listing, so returnCount is
    // not needed here.
    while (UnzipExecute(&cmd) == UNZIP_OK)
        entries.push_back(info);
    return entries;
}

std::vector<std::string> SortedNames(const std::string& archive)
{
    std::vector<std::string> names;
    for (const UNZIPENTRYINFO& info : Entries(archive))
        names.push_back(info.szName);
    // Sorted so that tests compare the set of names without depending on the order in which the
    // kit stores them. A name stored twice still shows up twice.
    std::sort(names.begin(), names.end());
    return names;
}

std::string Extracted(const std::string& archive, const char* name, const char* password = nullptr, int* code = nullptr)
{
    // The block starts zero-filled, and the zeros behind the entry end the string built from it
    // below. Content must therefore be shorter than 100000 bytes and hold no zero byte.
    std::vector<char> block(100000);
    UNZIPCMDSTRUCT cmd = UnzipRecord(UNZIP_FILETOMEM, archive);
    // Kept in a variable because the record stores a pointer to it until the call.
    const std::string spec = std::string("\"") + name + "\"";
    cmd.lpszFilespec = spec.c_str();
    cmd.lpMemBlock = block.data();
    cmd.lMemBlockSize = int32_t(block.size());
    cmd.decryptFlag = password != nullptr;
    cmd.lpszDecryptCode = password;
    const int result = UnzipExecute(&cmd);
    if (code)
        *code = result;
    // A failure gives an empty string, the same as an empty entry; a caller that must tell them
    // apart passes code.
    return result == UNZIP_OK ? std::string(block.data()) : std::string();
}

}  // namespace

TEST(ZipKitZip, FolderNamesRecursionAndFolderEntries)
{
    const std::string folder = ScratchFolder();
    const std::string tree = MakeTree(folder);
    struct Case
    {
        const char* what;
        std::string items;
        bool recurse, folderNames;
        std::vector<std::string> names;
    };
    // With folder names on, an entry keeps the relative path as it was listed, beginning with
    // scratch/, and not just the part below the tree.
    const std::string stored = folder + "/tree";
    // The expected names are in sorted order, as SortedNames returns them. A wildcard with
    // recursion brings in matching files from subfolders but no folder entries, while listing the
    // folder itself adds an entry for it and for each folder below it. In the last case the ..
    // cancels sub, so tree/sub/../b.log is stored as tree/b.log.
    const Case cases[] = {
        {"wildcard, flat", Quoted({tree + "/*.txt"}), false, false, {"a.txt"}},
        {"wildcard, recursive, no folders", Quoted({tree + "/*.txt"}), true, false, {"a.txt", "c.txt", "d.txt"}},
        {"wildcard, recursive, folder names",
         Quoted({tree + "/*.txt"}),
         true,
         true,
         {stored + "/a.txt", stored + "/sub/c.txt", stored + "/sub/deeper/d.txt"}},
        {"folder, recursive, folder names",
         Quoted({tree + "/sub"}),
         true,
         true,
         {stored + "/sub/", stored + "/sub/c.txt", stored + "/sub/deeper/", stored + "/sub/deeper/d.txt"}},
        {"two files", Quoted({tree + "/b.log", tree + "/sub/c.txt"}), false, false, {"b.log", "c.txt"}},
        {"dot segments dropped", Quoted({tree + "/sub/../b.log"}), false, true, {stored + "/b.log"}},
    };
    for (const Case& c : cases) {
        const std::string archive = folder + "/out.zip";
        // ZIP_ADD adds to an archive that exists, so the previous case's entries would otherwise
        // show up in this one.
        std::remove(archive.c_str());
        ZIPCMDSTRUCT cmd = ZipRecord(archive, c.items);
        cmd.recurseFlag = c.recurse;
        // The record's flags switch folder names and entries off, hence the negation.
        cmd.noDirectoryNamesFlag = !c.folderNames;
        cmd.noDirectoryEntriesFlag = !c.folderNames;
        ASSERT_EQ(ZipExecute(&cmd), ZIP_OK) << c.what;
        EXPECT_EQ(SortedNames(archive), c.names) << c.what;
    }
}

TEST(ZipKitZip, LevelsChooseStoreOrDeflateAndContentRoundTrips)
{
    const std::string folder = ScratchFolder();
    const std::string tree = MakeTree(folder);
    for (int level : {0, 1, 9}) {
        const std::string archive = folder + "/level" + std::to_string(level) + ".zip";
        // A named string is needed here: the record keeps a pointer, and a temporary would be gone
        // before ZipExecute runs.
        const std::string cmdItems = Quoted({tree + "/a.txt"});
        ZIPCMDSTRUCT cmd = ZipRecord(archive, cmdItems);
        cmd.noDirectoryNamesFlag = 1;
        cmd.compFactor = level;
        ASSERT_EQ(ZipExecute(&cmd), ZIP_OK);
        const std::vector<UNZIPENTRYINFO> entries = Entries(archive);
        ASSERT_EQ(entries.size(), 1u);
        // Level 0 must give method 0, stored; levels 1 and 9 both give method 8, deflate.
        EXPECT_EQ(int(entries[0].wMethod), level ? 8 : 0) << level;
        EXPECT_EQ(Extracted(archive, "a.txt"), std::string(3000, 'a'));
    }
}

// Names past ASCII, as the kit's callers give them (the ANSI code page on
// Windows): an archive of such a name in such a folder, of files so named,
// one of them of bytes that read as UTF-8 too, is written, and its entries
// keep their bytes; added again, they replace their entries.
TEST(ZipKitZip, NamesPastAsciiAreWrittenAndKeepTheirBytes)
{
    // A lone C4 byte at the end is not valid UTF-8, so code that insists on UTF-8 paths would fail
    // on this folder already.
    const std::string folder = ScratchFolder() + "/Projekte-\xC4";
    // A hex escape runs on while hex digits follow; the t and the dot end it here. A letter from a
    // to f in that place would become part of the byte.
    WriteFile(folder + "/\xE9t\xE9.txt", "one");
    WriteFile(folder + "/\xC3\xA9t\xC3\xA9.txt", "two");
    const std::string archive = folder + "/Caf\xE9.zip";
    // In Latin-1 and in UTF-8 respectively these are the same word, but as bytes they are two
    // names. Converting either one would make them collide or change.
    const std::string items = Quoted({folder + "/\xE9t\xE9.txt", folder + "/\xC3\xA9t\xC3\xA9.txt"});
    ZIPCMDSTRUCT cmd = ZipRecord(archive, items);
    cmd.noDirectoryNamesFlag = 1;
    ASSERT_EQ(ZipExecute(&cmd), ZIP_OK);
    // Added again, each replaces its entry.
    WriteFile(folder + "/\xE9t\xE9.txt", "uno");
    // The same record is used a second time, which works because archive and items are still alive
    // and unchanged.
    ASSERT_EQ(ZipExecute(&cmd), ZIP_OK);
    // Two names and not four show that the entries were replaced. C3 sorts before E9 because
    // std::string compares bytes as unsigned.
    EXPECT_EQ(SortedNames(archive), (std::vector<std::string>{"\xC3\xA9t\xC3\xA9.txt", "\xE9t\xE9.txt"}));
    EXPECT_EQ(Extracted(archive, "\xE9t\xE9.txt"), "uno");
    EXPECT_EQ(Extracted(archive, "\xC3\xA9t\xC3\xA9.txt"), "two");
}

TEST(ZipKitZip, PasswordEncryptsEveryFile)
{
    const std::string folder = ScratchFolder();
    const std::string tree = MakeTree(folder);
    const std::string archive = folder + "/secret.zip";
    const std::string cmdItems = Quoted({tree + "/*"});
    ZIPCMDSTRUCT cmd = ZipRecord(archive, cmdItems);
    cmd.noDirectoryNamesFlag = 1;
    cmd.encryptFlag = 1;
    cmd.lpszEncryptCode = "pass word";
    ASSERT_EQ(ZipExecute(&cmd), ZIP_OK);
    // Bit 0 is the encryption flag. With no entries this loop would check nothing; the extraction
    // after it proves that b.log is there.
    for (const UNZIPENTRYINFO& info : Entries(archive))
        EXPECT_EQ(info.wFlags & 1, 1) << info.szName;
    EXPECT_EQ(Extracted(archive, "b.log", "pass word"), "bee");
    int code = UNZIP_OK;
    // The returned text is not needed, since the code alone tells the wrong password from other
    // failures.
    Extracted(archive, "b.log", "pass-word", &code);
    EXPECT_EQ(code, UNZIP_ERR_BAD_KEY);
}

TEST(ZipKitZip, AddingToAnArchiveReplacesEntriesOfTheSameName)
{
    const std::string folder = ScratchFolder();
    const std::string tree = MakeTree(folder);
    const std::string archive = folder + "/grow.zip";
    const std::string cmdItems = Quoted({tree + "/b.log"});
    ZIPCMDSTRUCT cmd = ZipRecord(archive, cmdItems);
    cmd.noDirectoryNamesFlag = 1;
    ASSERT_EQ(ZipExecute(&cmd), ZIP_OK);
    WriteFile(tree + "/b.log", "changed");
    // A new variable, since the record holds a pointer into the first list; the pointer is then
    // moved to this one, while the other fields stay as they were.
    const std::string items = Quoted({tree + "/b.log", tree + "/a.txt"});
    cmd.lpszItemList = items.c_str();
    ASSERT_EQ(ZipExecute(&cmd), ZIP_OK);
    // b.log is listed once although it was added twice, and its content is the later one.
    EXPECT_EQ(SortedNames(archive), (std::vector<std::string>{"a.txt", "b.log"}));
    EXPECT_EQ(Extracted(archive, "b.log"), "changed");
}

TEST(ZipKitZip, BadRequestsGiveCodesAndLeaveTheArchiveAlone)
{
    const std::string folder = ScratchFolder();
    const std::string tree = MakeTree(folder);
    const std::string archive = folder + "/keep.zip";
    const std::string firstItems = Quoted({tree + "/b.log"});
    ZIPCMDSTRUCT first = ZipRecord(archive, firstItems);
    ASSERT_EQ(ZipExecute(&first), ZIP_OK);
    // The complete bytes are kept, so even a rewrite that left the same entries but changed a
    // header would be noticed.
    const std::string before = ReadFile(archive);

    // One byte over the password limit. The path below exceeds its limit by its file name alone,
    // whatever the folder is called.
    const std::string tooLongPassword(ZIPKIT_MAX_PASSWORD + 1, 'p');
    const std::string tooLongPath = folder + "/" + std::string(ZIPKIT_MAX_PATH, 'z') + ".zip";
    struct Case
    {
        const char* what;
        std::string archive, items;
        int level;
        const char* password;
        int code;
    };
    // One bad item fails the whole request: b.log exists in the first case, yet absent.txt beside
    // it stops the add. A pattern with no match in an existing folder means there is nothing to
    // do, whereas a folder that does not exist counts as not found. In the last case the archive
    // path names the text file b.log, whose content is checked again after the loop.
    const Case cases[] = {
        {"missing file", archive, Quoted({tree + "/b.log", tree + "/absent.txt"}), 6, nullptr, ZIP_ERR_NOT_FOUND},
        {"empty list", archive, "", 6, nullptr, ZIP_ERR_NOTHING},
        {"wildcard matches nothing", archive, Quoted({tree + "/*.none"}), 6, nullptr, ZIP_ERR_NOTHING},
        {"level 10", archive, Quoted({tree + "/b.log"}), 10, nullptr, ZIP_ERR_PARAMETERS},
        {"level -1", archive, Quoted({tree + "/b.log"}), -1, nullptr, ZIP_ERR_PARAMETERS},
        {"password too long", archive, Quoted({tree + "/b.log"}), 6, tooLongPassword.c_str(), ZIP_ERR_PARAMETERS},
        {"archive path too long", tooLongPath, Quoted({tree + "/b.log"}), 6, nullptr, ZIP_ERR_PARAMETERS},
        {"listed path too long", archive, Quoted({tree + "/" + std::string(ZIPKIT_MAX_PATH, 'l')}), 6, nullptr,
         ZIP_ERR_PARAMETERS},
        {"open quote", archive, "\"" + tree + "/b.log", 6, nullptr, ZIP_ERR_PARAMETERS},
        {"missing folder", archive, Quoted({tree + "/absent/*.txt"}), 6, nullptr, ZIP_ERR_NOT_FOUND},
        {"archive is not a zip", tree + "/b.log", Quoted({tree + "/a.txt"}), 6, nullptr, ZIP_ERR_STRUCTURE},
    };
    for (const Case& c : cases) {
        // The record points into the case's own strings, which live as long as the table.
        ZIPCMDSTRUCT cmd = ZipRecord(c.archive, c.items);
        cmd.compFactor = c.level;
        cmd.encryptFlag = c.password != nullptr;
        cmd.lpszEncryptCode = c.password;
        EXPECT_EQ(ZipExecute(&cmd), c.code) << c.what;
        // This always reads keep.zip, also for the two cases that name a different archive.
        EXPECT_EQ(ReadFile(archive), before) << c.what;
    }
    EXPECT_EQ(ReadFile(tree + "/b.log"), "bee");
    EXPECT_EQ(ZipExecute(nullptr), ZIP_ERR_PARAMETERS);
}

TEST(ZipKitZip, StatusCallbacksReportAndCancelLeavesTheArchiveAlone)
{
    const std::string folder = ScratchFolder();
    const std::string tree = MakeTree(folder);
    const std::string archive = folder + "/progress.zip";
    // Shared by both callbacks through their user pointers. major collects the reported item
    // names, cancel makes the minor callback ask for a stop, and nested keeps the code of the
    // latest nested call, or -1 while there has been none.
    struct Progress
    {
        std::vector<std::string> major;
        bool cancel = false;
        int nested = -1;
    } progress;
    const std::string cmdItems = Quoted({tree + "/a.txt", tree + "/b.log"});
    ZIPCMDSTRUCT cmd = ZipRecord(archive, cmdItems);
    cmd.noDirectoryNamesFlag = 1;
    // A lambda without captures converts to a plain function pointer, so its state has to come
    // through user. Returning 0 lets the work go on.
    cmd.lpMajorStatus = [](const char* item, uint32_t, void* user) {
        static_cast<Progress*>(user)->major.push_back(item);
        return 0;
    };
    cmd.lpMajorUserData = &progress;
    // Calls the kit again from inside its own callback. The running call must make the nested one
    // fail as busy, whatever its archive and items are. The return value then decides whether the
    // outer call continues: nonzero cancels it.
    cmd.lpMinorStatus = [](const char*, uint32_t, void* user) {
        Progress& p = *static_cast<Progress*>(user);
        static const std::string name = "nested.zip", items = "\"x\"";
        ZIPCMDSTRUCT nested = ZipRecord(name, items);
        p.nested = ZipExecute(&nested);
        return p.cancel ? 1 : 0;
    };
    cmd.lpMinorUserData = &progress;
    ASSERT_EQ(ZipExecute(&cmd), ZIP_OK);
    // The callback is given names as they are stored, without folders here, in the order of the
    // item list.
    EXPECT_EQ(progress.major, (std::vector<std::string>{"a.txt", "b.log"}));
    EXPECT_EQ(progress.nested, ZIP_ERR_BUSY);

    const std::string before = ReadFile(archive);
    // The file differs from its stored entry now, so an add that went through would change the
    // archive's bytes.
    WriteFile(tree + "/a.txt", "new content");
    progress.cancel = true;
    // The first minor callback already returns 1. The entry for a.txt was due to be replaced, and
    // the comparison below shows that no part of that reaches the archive.
    EXPECT_EQ(ZipExecute(&cmd), ZIP_ERR_INTERRUPTED);
    EXPECT_EQ(ReadFile(archive), before);
}
