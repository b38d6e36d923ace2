// Listing (unzip functions 1-4): counts, entry records, name specs.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/zipkit/ZipKit.h"
#include "tests/platform/zipkit/ZipKitTestSupport.h"

using namespace zipkit_test;

namespace {

// Fields of the packed records are read by value: a reference to one would
// be misaligned.
template <typename T>
T V(T value)
{
    return value;
}

// Lists through the record as the directory classes do: count, then one
// information call per counted entry.
std::vector<UNZIPENTRYINFO> List(const std::string& archive, const char* spec, bool recurse, int* result = nullptr)
{
    // A null spec lists the whole archive, any other value the matching entries. The information
    // function chosen further down must belong to the same pair as this count function.
    UNZIPCMDSTRUCT cmd = UnzipRecord(spec ? UNZIP_COUNTNAMEDZIPMEMBERS : UNZIP_COUNTALLZIPMEMBERS, archive);
    cmd.lpszFilespec = spec;
    cmd.recurseFlag = recurse;
    // The count call comes first: it leaves the number of entries in returnCount, which bounds the
    // loop below. On failure the code goes to the caller and the list stays empty.
    const int code = UnzipExecute(&cmd);
    if (result)
        *result = code;
    std::vector<UNZIPENTRYINFO> entries;
    if (code != UNZIP_OK)
        return entries;
    // One record serves all the calls. Each call overwrites it, and push_back keeps a copy before
    // the next one.
    UNZIPENTRYINFO info;
    cmd.Function = spec ? UNZIP_GETNEXTNAMEDZIPINFO : UNZIP_GETNEXTZIPINFO;
    cmd.zInfo = &info;
    // returnCount is read again on each pass, so the loop relies on the information calls leaving
    // the count as it was.
    for (int32_t i = 0; i < cmd.returnCount; ++i) {
        EXPECT_EQ(UnzipExecute(&cmd), UNZIP_OK);
        entries.push_back(info);
    }
    return entries;
}

std::vector<std::string> Names(const std::vector<UNZIPENTRYINFO>& entries)
{
    std::vector<std::string> names;
    for (const UNZIPENTRYINFO& info : entries)
        names.push_back(info.szName);
    return names;
}

}  // namespace

TEST(ZipKitList, ListsAnInfoZipArchiveInStoredOrder)
{
    const std::vector<UNZIPENTRYINFO> entries = List(Fixture("plain.zip"), nullptr, false);
    EXPECT_EQ(Names(entries), (std::vector<std::string>{"readme.txt", "docs/", "docs/guide.txt", "Case.txt", "case.txt",
                                                        "a long file name.text"}));
    // wIndex is the zero-based position in the archive, so without a spec it equals the position
    // in the list.
    for (size_t i = 0; i < entries.size(); ++i)
        EXPECT_EQ(V(entries[i].wIndex), i);
}

TEST(ZipKitList, EntryRecordCarriesTheStoredFacts)
{
    const std::vector<UNZIPENTRYINFO> entries = List(Fixture("plain.zip"), nullptr, false);
    ASSERT_EQ(entries.size(), 6u);
    const UNZIPENTRYINFO& readme = entries[0];
    // "hello, world" is 12 bytes and the newline makes 13.
    EXPECT_EQ(V(readme.dwSize), 13u);
    // The text stops at the minute and the seconds have their own field: together they give
    // 05:06:08.
    EXPECT_STREQ(readme.szDateTime, "03/04/21  05:06");
    EXPECT_EQ(V(readme.dwSeconds), 8u);
    EXPECT_EQ(V(readme.wInFolder), 0);
    // Bit 0 of the flags marks an encrypted entry in the zip format.
    EXPECT_EQ(V(readme.wFlags) & 1, 0);
    EXPECT_EQ(V(readme.dwAttributes) & (ZIPKIT_ATTR_FOLDER | ZIPKIT_ATTR_ENCRYPTED | ZIPKIT_ATTR_LONG_NAME), 0u);
    EXPECT_EQ(V(readme.dwCrc), 0xf4247453u);  // CRC-32 of "hello, world\n"

    // The indexes follow the stored order checked in the test above: 1 is docs/, 2 is
    // docs/guide.txt and 5 is the long name.
    EXPECT_NE(V(entries[1].dwAttributes) & ZIPKIT_ATTR_FOLDER, 0u);
    EXPECT_EQ(V(entries[2].wInFolder), 1);
    // The folder part does not make a name long: docs/guide.txt has 14 characters in all and still
    // goes without the flag.
    EXPECT_EQ(V(entries[2].dwAttributes) & ZIPKIT_ATTR_LONG_NAME, 0u);
    EXPECT_NE(V(entries[5].dwAttributes) & ZIPKIT_ATTR_LONG_NAME, 0u);

    const std::vector<UNZIPENTRYINFO> secret = List(Fixture("secret.zip"), nullptr, false);
    ASSERT_FALSE(secret.empty());
    EXPECT_EQ(V(secret[0].wFlags) & 1, 1);
    EXPECT_NE(V(secret[0].dwAttributes) & ZIPKIT_ATTR_ENCRYPTED, 0u);
    // Method 8 is deflate.
    EXPECT_EQ(V(secret[2].wMethod), 8);
    // One number a line with its newline: 9 lines of 2 bytes, 90 of 3, 900 of 4, 9000 of 5 and
    // 40001 of 6, which is 18 + 270 + 3600 + 45000 + 240006 = 288894.
    EXPECT_EQ(V(secret[2].dwSize), 288894u);  // seq 1 50000
}

TEST(ZipKitList, SpecsMatchQuotedNamesWildcardsAndCaseBlindly)
{
    struct Case
    {
        const char* spec;
        bool recurse;
        std::vector<std::string> names;
    };
    // Without recursion a spec must account for the folder too: *.txt and guide.txt both miss
    // docs/guide.txt, while docs\guide.txt finds it, a backslash counting as a slash. A match
    // ignores case, so CASE.TXT yields both Case.txt and case.txt. The pattern *.* after docs/
    // also takes the folder entry docs/ itself, whose remaining name is empty, but *.* alone and
    // docs.* do not.
    const Case cases[] = {
        {"\"readme.txt\"", false, {"readme.txt"}},
        {"readme.txt", false, {"readme.txt"}},
        {"\"README.TXT\"", false, {"readme.txt"}},
        {"\"CASE.TXT\"", false, {"Case.txt", "case.txt"}},
        {"\"*.txt\"", false, {"readme.txt", "Case.txt", "case.txt"}},
        {"\"*.txt\"", true, {"readme.txt", "docs/guide.txt", "Case.txt", "case.txt"}},
        {"\"docs\\guide.txt\"", false, {"docs/guide.txt"}},
        {"\"guide.txt\"", false, {}},
        {"\"readme.txt\" \"a long file name.text\"", false, {"readme.txt", "a long file name.text"}},
        {"\"r?adme.*\"", false, {"readme.txt"}},
        {"\"*.*\"", false, {"readme.txt", "Case.txt", "case.txt", "a long file name.text"}},
        {"\"docs.*\"", false, {}},
        {"\"docs/*.*\"", false, {"docs/", "docs/guide.txt"}},
        {"\"nothing\"", false, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Names(List(Fixture("plain.zip"), c.spec, c.recurse)), c.names) << c.spec;
}

TEST(ZipKitList, ListingEndsWithIndexOutOfBounds)
{
    const std::string archive = Fixture("plain.zip");
    UNZIPCMDSTRUCT cmd = UnzipRecord(UNZIP_COUNTNAMEDZIPMEMBERS, archive);
    cmd.lpszFilespec = "\"readme.txt\"";
    ASSERT_EQ(UnzipExecute(&cmd), UNZIP_OK);
    // One entry matches, so the first information call below uses up the listing and the second
    // runs past its end.
    ASSERT_EQ(cmd.returnCount, 1);
    UNZIPENTRYINFO info;
    cmd.Function = UNZIP_GETNEXTNAMEDZIPINFO;
    cmd.zInfo = &info;
    EXPECT_EQ(UnzipExecute(&cmd), UNZIP_OK);
    EXPECT_EQ(UnzipExecute(&cmd), UNZIP_ERR_INDEX);
    // The listing is already at its end here, yet the code is the syntax one: a missing record is
    // reported ahead of the end of the listing.
    cmd.zInfo = nullptr;
    EXPECT_EQ(UnzipExecute(&cmd), UNZIP_ERR_SYNTAX);
}

TEST(ZipKitList, BadArchivesAndRecordsGiveCodes)
{
    const std::string folder = ScratchFolder();
    WriteFile(folder + "/text.zip", "this is not a zip archive at all, only text");
    // List overwrites this on each call, so every check of the code belongs to the List call just
    // before it.
    int code = UNZIP_OK;
    EXPECT_TRUE(List(folder + "/text.zip", nullptr, false, &code).empty());
    EXPECT_EQ(code, UNZIP_ERR_STRUCTURE);
    EXPECT_TRUE(List(folder + "/missing.zip", nullptr, false, &code).empty());
    EXPECT_EQ(code, UNZIP_ERR_NOT_FOUND);
    EXPECT_TRUE(List(Fixture("plain.zip"), "\"unterminated", false, &code).empty());
    EXPECT_EQ(code, UNZIP_ERR_SYNTAX);
    // A path of exactly ZIPKIT_MAX_PATH characters is already too long. It is refused as a syntax
    // error and not reported as a file that was not found.
    EXPECT_TRUE(List(std::string(ZIPKIT_MAX_PATH, 'a'), nullptr, false, &code).empty());
    EXPECT_EQ(code, UNZIP_ERR_SYNTAX);

    const std::string plain = Fixture("plain.zip");
    UNZIPCMDSTRUCT cmd = UnzipRecord(UNZIP_COUNTALLZIPMEMBERS, plain);
    cmd.structSize = 100;
    EXPECT_EQ(UnzipExecute(&cmd), UNZIP_ERR_SYNTAX);
    // The right size is put back first, so that the function number is the one thing wrong in the
    // next call.
    cmd.structSize = sizeof cmd;
    cmd.Function = 7;
    EXPECT_EQ(UnzipExecute(&cmd), UNZIP_ERR_SYNTAX);
    EXPECT_EQ(UnzipExecute(nullptr), UNZIP_ERR_SYNTAX);
}

// Every truncation of a real archive fails with a code, or lists what is
// still readable; none crashes or hangs.
TEST(ZipKitList, TruncatedArchivesGiveCodes)
{
    const std::string folder = ScratchFolder();
    const std::string whole = ReadFile(Fixture("secret.zip"));
    // The loop steps by a 97th of the size. Below 97 bytes that step would be 0 and the loop would
    // never end; above 100 it is at least 1.
    ASSERT_GT(whole.size(), 100u);
    const std::string path = folder + "/cut.zip";
    // Starts with an empty file and stays below the full size, so the whole archive is never among
    // the cuts. An archive of 9700 bytes would be cut at 0, 100, 200 and so on up to 9600.
    for (size_t length = 0; length < whole.size(); length += whole.size() / 97) {
        WriteFile(path, whole.substr(0, length));
        int code = UNZIP_OK;
        // The code is not checked, since a listing may succeed or fail here; the call has to
        // return.
        List(path, nullptr, false, &code);
        // Larger than the 288894 bytes of big.txt, so a failure below cannot come from a lack of
        // room.
        std::vector<char> block(300000);
        UNZIPCMDSTRUCT cmd = UnzipRecord(UNZIP_FILETOMEM, path);
        cmd.lpszFilespec = "\"big.txt\"";
        cmd.lpMemBlock = block.data();
        cmd.lMemBlockSize = int32_t(block.size());
        cmd.decryptFlag = 1;
        cmd.lpszDecryptCode = "secret";
        EXPECT_NE(UnzipExecute(&cmd), UNZIP_OK) << length;
    }
}

// Thread clean-up drops the thread's listing: the next information call
// starts a new listing from the first entry.
TEST(ZipKitList, ThreadCleanupStartsListingsAfresh)
{
    // The start-up and clean-up calls report success as a nonzero value, whereas UnzipExecute
    // returns UNZIP_OK.
    EXPECT_NE(UnzipProcessStartup(nullptr), 0);
    EXPECT_NE(UnzipThreadStartup(), 0);
    const std::string archive = Fixture("plain.zip");
    UNZIPCMDSTRUCT cmd = UnzipRecord(UNZIP_COUNTALLZIPMEMBERS, archive);
    ASSERT_EQ(UnzipExecute(&cmd), UNZIP_OK);
    UNZIPENTRYINFO info;
    cmd.Function = UNZIP_GETNEXTZIPINFO;
    cmd.zInfo = &info;
    ASSERT_EQ(UnzipExecute(&cmd), UNZIP_OK);
    // A second call moves the listing on to docs/. Had the clean-up not dropped it, the next call
    // would give docs/guide.txt, so a restart can be told from a continuation.
    ASSERT_EQ(UnzipExecute(&cmd), UNZIP_OK);
    EXPECT_STREQ(info.szName, "docs/");
    EXPECT_NE(UnzipThreadCleanup(), 0);
    // No count call comes before this one: the information call opens the new listing by itself.
    ASSERT_EQ(UnzipExecute(&cmd), UNZIP_OK);
    EXPECT_STREQ(info.szName, "readme.txt");
    EXPECT_EQ(V(info.wIndex), 0);
    EXPECT_NE(UnzipProcessCleanup(), 0);
}
