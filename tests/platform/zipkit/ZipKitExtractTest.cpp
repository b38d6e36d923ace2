// Extraction to a folder (unzip function 8).
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <iterator>
#include <string>
#include <cstring>
#include <vector>

#include "platform/zipkit/ZipKit.h"
#include "platform/zipkit/ZipKitFiles.h"
#include "tests/platform/zipkit/ZipKitTestSupport.h"

using namespace zipkit_test;

namespace {

// Runs extraction through the command record and checks the returned code and what is then on
// disk: contents, times, and nothing left behind by a failed entry. Extraction ties a record to
// the two path strings its pointers refer to; a test sets flags, password, file spec or callbacks
// on cmd and then calls Execute. The callbacks are plain functions without captures, so what they
// collect comes back through the user pointer set next to them, or through a static.
struct Extraction
{
    std::string archive;
    std::string destination;
    UNZIPCMDSTRUCT cmd;

    // The strings are copied before the pointers are taken, and archive is declared ahead of cmd
    // because the record is built from it. A copied Extraction would still point at the first
    // one's paths.
    Extraction(const std::string& archivePath, const std::string& folder)
        : archive(archivePath), destination(folder), cmd(UnzipRecord(UNZIP_EXTRACT, archive))
    {
        cmd.lpszDestination = destination.c_str();
        cmd.lpszZIPFile = archive.c_str();
    }
    int Execute() { return UnzipExecute(&cmd); }
};

// Notes each name offered to the rename callback and returns 0, which leaves the name as it is.
int CollectName(char* name, void* user)
{
    static_cast<std::vector<std::string>*>(user)->push_back(name);
    return 0;
}

}  // namespace

TEST(ZipKitExtract, ExtractsAnInfoZipArchiveWithItsPassword)
{
    const std::string out = ScratchFolder();
    Extraction run(Fixture("secret.zip"), out);
    run.cmd.decryptFlag = 1;
    run.cmd.lpszDecryptCode = "secret";
    ASSERT_EQ(run.Execute(), UNZIP_OK);
    for (const char* name : {"readme.txt", "docs/guide.txt", "big.txt"})
        EXPECT_EQ(ReadFile(out + "/" + name), ReadFile(std::string("fixtures/src/") + name)) << name;
}

TEST(ZipKitExtract, WrongPasswordWritesNothingAndKeepsExistingFiles)
{
    const std::string out = ScratchFolder();
    WriteFile(out + "/readme.txt", "mine");
    Extraction run(Fixture("secret.zip"), out);
    run.cmd.overWriteFlag = 1;
    run.cmd.decryptFlag = 1;
    run.cmd.lpszDecryptCode = "guess";
    EXPECT_EQ(run.Execute(), UNZIP_ERR_BAD_KEY);
    EXPECT_EQ(ReadFile(out + "/readme.txt"), "mine");
    EXPECT_FALSE(Exists(out + "/big.txt"));
}

// Hostile names (leaving the destination, or naming a device) are refused;
// everything else of the archive still arrives.
TEST(ZipKitExtract, NamesThatLeaveTheDestinationAreRefused)
{
    const std::string folder = ScratchFolder();
    const std::string archive = folder + "/hostile.zip";
    // 17 names to refuse, then 5 to keep. Windows ignores blanks and dots at the end of a name, so
    // ".. " can turn into the parent folder. It reserves device names whatever their case or
    // extension, and takes the superscript three (B3 in Latin-1) as a digit. console, com10 and
    // lpt0 only resemble devices and must arrive.
    MakeArchive(archive, {{"../escape.txt", "x"},
                          {"good/../../escape2.txt", "x"},
                          {"/absolute.txt", "x"},
                          {"\\rooted.txt", "x"},
                          {"C:drive.txt", "x"},
                          {"D:/drive2.txt", "x"},
                          {"file.txt:stream", "x"},
                          {"sub\\..\\..\\escape3.txt", "x"},
                          {".. /escape4.txt", "x"},
                          {".../escape5.txt", "x"},
                          {"CON", "x"},
                          {"nul.txt", "x"},
                          {"sub/com1.log", "x"},
                          {"Lpt9", "x"},
                          {"aux .tar.gz", "x"},
                          {"com\xB3.log", "x"},
                          {"prn/inner.txt", "x"},
                          {"fine/kept.txt", "kept"},
                          {"fine.txt", "fine"},
                          {"console.txt", "device-like"},
                          {"com10.txt", "device-like"},
                          {"lpt0", "device-like"}});
    const std::string out = folder + "/out";
    std::vector<std::string> messages;
    Extraction run(archive, out);
    run.cmd.lpMessageDisplay = [](const char* text, int kind, void* user) {
        EXPECT_EQ(kind, ZIPKIT_MSG_ERROR);
        static_cast<std::vector<std::string>*>(user)->push_back(text);
        // Returning 1 lets extraction go on to the next entry, so one message per refused name
        // adds up to 17.
        return 1;
    };
    run.cmd.lpMessageDisplayData = &messages;
    EXPECT_EQ(run.Execute(), UNZIP_ERR_CREATE);
    EXPECT_EQ(messages.size(), 17u);
    EXPECT_EQ(ReadFile(out + "/fine/kept.txt"), "kept");
    EXPECT_EQ(ReadFile(out + "/fine.txt"), "fine");
    for (const char* kept : {"/console.txt", "/com10.txt", "/lpt0"})
        EXPECT_EQ(ReadFile(out + kept), "device-like") << kept;
    // The names climb one level above the destination, so they would land directly in folder; the
    // last one looks a level higher still.
    for (const char* escaped :
         {"/escape.txt", "/escape2.txt", "/escape3.txt", "/escape4.txt", "/escape5.txt", "/../escape.txt"})
        EXPECT_FALSE(Exists(folder + escaped)) << escaped;
}

TEST(ZipKitExtract, MessageCallbackCanStopAtTheFirstFailure)
{
    const std::string folder = ScratchFolder();
    const std::string archive = folder + "/hostile.zip";
    MakeArchive(archive, {{"../escape.txt", "x"}, {"later.txt", "later"}});
    Extraction run(archive, folder + "/out");
    // 0 stops the run: later.txt has a good name and is missing only because it comes after the
    // refused entry.
    run.cmd.lpMessageDisplay = [](const char*, int, void*) { return 0; };
    EXPECT_EQ(run.Execute(), UNZIP_ERR_CREATE);
    EXPECT_FALSE(Exists(folder + "/out/later.txt"));
}

TEST(ZipKitExtract, OverwriteAndUpdateFlagsDecideAboutExistingFiles)
{
    const std::string folder = ScratchFolder();
    const std::string archive = folder + "/a.zip";
    MakeArchive(archive, {{"file.txt", "from archive"}});  // dated 2020; the disk file now or 10 years back
    struct Case
    {
        int update, overwrite;
        bool existingIsOlder;
        const char* expected;
    };
    // With update set, age alone decides: an older disk file is replaced even with overwrite 0, a
    // newer one is kept even with overwrite 1. Without update, overwrite alone decides, whatever
    // the age.
    const Case cases[] = {
        {0, 0, true, "on disk"},  {0, 1, false, "from archive"}, {1, 1, true, "from archive"},
        {1, 1, false, "on disk"}, {1, 0, true, "from archive"},
    };
    for (const Case& c : cases) {
        const std::string out = folder + "/out";
        WriteFile(out + "/file.txt", "on disk");
        if (c.existingIsOlder) {
            const std::filesystem::path path = out + "/file.txt";
            std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) -
                                                       std::chrono::hours(24 * 365 * 10));
        }
        Extraction run(archive, out);
        run.cmd.updateFlag = c.update;
        run.cmd.overWriteFlag = c.overwrite;
        EXPECT_EQ(run.Execute(), UNZIP_OK);
        EXPECT_EQ(ReadFile(out + "/file.txt"), c.expected) << c.update << c.overwrite << c.existingIsOlder;
    }
}

TEST(ZipKitExtract, NewAndReplacedFilesCarryTheStoredTime)
{
    const std::string folder = ScratchFolder();
    const std::string archive = folder + "/a.zip";
    MakeArchive(archive, {{"new.txt", "fresh"}, {"old.txt", "replacing"}, {"sub/deep.txt", "below"}});
    const std::string out = folder + "/out";
    WriteFile(out + "/old.txt", "on disk");
    Extraction run(archive, out);
    run.cmd.overWriteFlag = 1;
    ASSERT_EQ(run.Execute(), UNZIP_OK);
    // Stored as local time of 13 September 2020; a day either way covers
    // every time zone.
    const time_t stored = 1600000000;
    for (const char* name : {"new.txt", "old.txt", "sub/deep.txt"}) {
        const ZipKitFiles::Status status = ZipKitFiles::GetStatus(out + "/" + name);
        EXPECT_TRUE(status.exists) << name;
        EXPECT_LE(std::abs(double(status.modified - stored)), 86400.0) << name;
    }
    EXPECT_EQ(ReadFile(out + "/old.txt"), "replacing");
}

// A stored entry damaged at its end fails its CRC only after several chunks
// went to disk; a target name held by a folder cannot be written at all.
TEST(ZipKitExtract, EntriesFailingPartwayLeaveNothingWrittenAndOldFilesAsTheyWere)
{
    const std::string folder = ScratchFolder();
    const std::string archive = folder + "/a.zip";
    const std::string content(300 * 1024, 'x');
    MakeArchive(archive, {{"damaged.bin", content, "", 0}, {"taken", "a folder has this name"}});
    std::string bytes = ReadFile(archive);
    // The search finds the content because the entry is stored uncompressed. Changing its last
    // byte leaves the recorded CRC as it was, so the mismatch shows only at the end.
    bytes[bytes.find(content) + content.size() - 1] = 'y';
    WriteFile(archive, bytes);

    for (const bool replacing : {false, true}) {
        const std::string out = folder + (replacing ? "/replacing" : "/new");
        std::filesystem::create_directories(out + "/taken");
        if (replacing)
            WriteFile(out + "/damaged.bin", "on disk");
        Extraction run(archive, out);
        run.cmd.overWriteFlag = 1;
        // Both entries fail; the code returned is that of damaged.bin, the first in the archive.
        EXPECT_EQ(run.Execute(), UNZIP_ERR_CRC) << replacing;
        EXPECT_EQ(ReadFile(out + "/damaged.bin"), replacing ? "on disk" : "") << replacing;
        EXPECT_TRUE(std::filesystem::is_directory(out + "/taken")) << replacing;
        const auto left = std::distance(std::filesystem::directory_iterator(out), {});
        // The folder taken is one entry and the old damaged.bin the second. In the new folder the
        // count of 1 also rules out an empty damaged.bin, which comparing the text could miss.
        EXPECT_EQ(left, replacing ? 2 : 1) << "no temporaries stay";
    }
}

TEST(ZipKitExtract, DroppingFolderNamesAndRenameCallback)
{
    std::vector<std::string> reported;
    const std::string out = ScratchFolder();
    Extraction run(Fixture("plain.zip"), out);
    run.cmd.lpszFilespec = "\"docs/*\" \"readme.txt\"";
    run.cmd.noDirectoryNamesFlag = 1;
    run.cmd.lpRenameProc = &CollectName;
    run.cmd.lpRenameUserData = &reported;
    ASSERT_EQ(run.Execute(), UNZIP_OK);
    // The names come without docs/, so folders are dropped before the callback runs, and
    // readme.txt comes first although the spec names it last.
    EXPECT_EQ(reported, (std::vector<std::string>{"readme.txt", "guide.txt"}));
    EXPECT_EQ(ReadFile(out + "/guide.txt"), "the guide\n");
    EXPECT_FALSE(Exists(out + "/docs"));
}

TEST(ZipKitExtract, RenamedNamesAreCheckedLikeStoredOnes)
{
    const std::string folder = ScratchFolder();
    Extraction run(Fixture("plain.zip"), folder + "/out");
    run.cmd.lpszFilespec = "\"readme.txt\" \"case.txt\"";
    // Overwrites the name in the buffer and returns 1 to have the new one used. Both replacements
    // are longer than the names they replace, so the buffer needs room beyond the original name.
    run.cmd.lpRenameProc = [](char* name, void*) {
        if (std::string(name) == "readme.txt") {
            strcpy(name, "renamed.txt");
        } else {
            strcpy(name, "../outside.txt");
        }
        return 1;
    };
    // case.txt is a good name in the archive; its new name is what fails, so the check has to
    // follow the callback.
    EXPECT_EQ(run.Execute(), UNZIP_ERR_CREATE);
    EXPECT_EQ(ReadFile(folder + "/out/renamed.txt"), "hello, world\n");
    EXPECT_FALSE(Exists(folder + "/outside.txt"));
}

TEST(ZipKitExtract, FoldersAreRecreatedAndSpecsSelect)
{
    const std::string out = ScratchFolder();
    Extraction run(Fixture("plain.zip"), out);
    // Upper case matches the lower-case .txt names, and the pattern has to reach the end of the
    // name, since .text is not taken.
    run.cmd.lpszFilespec = "\"*.TXT\"";
    run.cmd.recurseFlag = 1;
    ASSERT_EQ(run.Execute(), UNZIP_OK);
    EXPECT_TRUE(Exists(out + "/docs/guide.txt"));
    EXPECT_TRUE(Exists(out + "/readme.txt"));
    EXPECT_FALSE(Exists(out + "/a long file name.text"));

    Extraction none(Fixture("plain.zip"), out);
    none.cmd.lpszFilespec = "\"*.doc\"";
    EXPECT_EQ(none.Execute(), UNZIP_ERR_NO_FILES);
}

TEST(ZipKitExtract, StatusCallbacksReportAndCancelWithoutLeavingHalfFiles)
{
    struct Progress
    {
        std::vector<std::string> major;
        std::vector<uint32_t> minor;
        bool cancelInBig = false;
    } progress;
    const std::string out = ScratchFolder();
    Extraction run(Fixture("secret.zip"), out);
    run.cmd.decryptFlag = 1;
    run.cmd.lpszDecryptCode = "secret";
    run.cmd.lpMajorStatus = [](const char* item, uint32_t, void* user) {
        static_cast<Progress*>(user)->major.push_back(item);
        return 0;
    };
    run.cmd.lpMajorUserData = &progress;
    run.cmd.lpMinorStatus = [](const char* item, uint32_t percent, void* user) {
        Progress& p = *static_cast<Progress*>(user);
        p.minor.push_back(percent);
        // Waiting for a percent above 0 cancels big.txt after work on it has begun, when a partial
        // file could already exist.
        return (p.cancelInBig && std::string(item) == "big.txt" && percent > 0) ? 1 : 0;
    };
    run.cmd.lpMinorUserData = &progress;
    ASSERT_EQ(run.Execute(), UNZIP_OK);
    EXPECT_EQ(progress.major, (std::vector<std::string>{"readme.txt", "docs/guide.txt", "big.txt"}));
    EXPECT_EQ(progress.minor.back(), 100u);

    const std::string again = out + "/again";
    Extraction cancelled(Fixture("secret.zip"), again);
    // Takes over flags, password and callbacks, but also run's pointers: the destination must be
    // set again, and the archive path stays valid only while run lives.
    cancelled.cmd = run.cmd;
    cancelled.cmd.lpszDestination = again.c_str();
    progress.cancelInBig = true;
    EXPECT_EQ(cancelled.Execute(), UNZIP_ERR_CANCELLED);
    EXPECT_TRUE(Exists(again + "/readme.txt"));
    EXPECT_FALSE(Exists(again + "/big.txt"));
}

TEST(ZipKitExtract, SecondCallFromACallbackIsBusy)
{
    const std::string out = ScratchFolder();
    Extraction run(Fixture("plain.zip"), out);
    // Static, since a lambda without captures can write to it. The -1 is assigned separately so
    // that a repeated test starts afresh and a callback that did not run is noticed.
    static int nested;
    nested = -1;
    run.cmd.lpMajorStatus = [](const char*, uint32_t, void* user) {
        nested = UnzipExecute(static_cast<UNZIPCMDSTRUCT*>(user));
        return 0;
    };
    // The record itself is the user data, so the nested call repeats the very command in progress.
    run.cmd.lpMajorUserData = &run.cmd;
    EXPECT_EQ(run.Execute(), UNZIP_OK);
    EXPECT_EQ(nested, UNZIP_ERR_BUSY);
}

TEST(ZipKitExtract, OverlongPathsGiveCodesNotTruncation)
{
    const std::string folder = ScratchFolder();
    // A destination that is too long fails the whole command; below, a single entry that is too
    // long fails alone and the next one is still written.
    Extraction longDestination(Fixture("plain.zip"), folder + "/" + std::string(ZIPKIT_MAX_PATH, 'd'));
    EXPECT_EQ(longDestination.Execute(), UNZIP_ERR_SYNTAX);

    const std::string archive = folder + "/deep.zip";
    // 200 + 1 + 100 + 4 = 305 characters, but each part stays below the 255 that file systems
    // commonly allow, so the length of the whole path is what counts.
    const std::string longName = std::string(200, 'n') + "/" + std::string(100, 'm') + ".txt";
    MakeArchive(archive, {{longName, "deep"}, {"short.txt", "short"}});
    Extraction run(archive, folder + "/out");
    EXPECT_EQ(run.Execute(), UNZIP_ERR_CREATE);
    EXPECT_EQ(ReadFile(folder + "/out/short.txt"), "short");
}
