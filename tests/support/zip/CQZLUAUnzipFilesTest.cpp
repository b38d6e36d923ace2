// The unzip engine of Zip.Extract: its record per setter, its list text, its
// progress hook, the names reported per Run and what it refuses to pass on.
#include "support/zip/CQZLUAUnzipFiles.h"

#include "tests/support/zip/ZipEngineTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace zipengine_test;

namespace {

// Keeps the kind and text of each progress report, and answers 0 from the report numbered stopAt
// on, which tells the engine to stop.
class CRecordingUnzip : public CQZLUAUnzipFiles
{
public:
    int OnProgress(const CString& text, UINT number, int kind) override
    {
        kinds.push_back(kind);
        texts.push_back(static_cast<LPCSTR>(text));
        EXPECT_LE(number, 100u);
        // The report is stored before the count is compared, so stopAt = 1 refuses the very first
        // one. The default is too high to be reached in these tests.
        return int(kinds.size()) >= stopAt ? 0 : 1;
    }
    // Where an extracted name lies: the destination is held with a
    // backslash, which only Windows takes for a separator, so the test
    // reads back through the same text the kit wrote to.
    std::string Out(const std::string& name) const { return std::string(m_szDestination) + name; }
    std::vector<int> kinds;
    std::vector<std::string> texts;
    int stopAt = INT32_MAX;
};

}  // namespace

TEST(CQZLUAUnzipFiles, DefaultsExtractWithFolderNamesAndUpdate)
{
    CQZLUAUnzipFiles unzip;
    const UNZIPCMDSTRUCT& cmd = unzip.m_cmd;
    EXPECT_EQ(V(cmd.structSize), int32_t(sizeof(UNZIPCMDSTRUCT)));
    EXPECT_EQ(V(cmd.Function), UNZIP_EXTRACT);
    // The record points at the object's own buffers, so a setter that rewrites a buffer changes
    // what the kit sees without touching the pointer.
    EXPECT_EQ(V(cmd.lpszZIPFile), unzip.m_szZipFile);
    EXPECT_EQ(V(cmd.lpszDestination), unzip.m_szDestination);
    EXPECT_EQ(V(cmd.quietFlag), 1);
    EXPECT_EQ(V(cmd.updateFlag), 1);
    EXPECT_EQ(V(cmd.overWriteFlag), 1);
    EXPECT_EQ(V(cmd.recurseFlag), 0);
    EXPECT_EQ(V(cmd.noDirectoryNamesFlag), 0);
    EXPECT_EQ(V(cmd.decryptFlag), 0);
    // The user data is the object itself, which gives code that holds only the record a way back
    // to the object whose hook is to be called.
    EXPECT_EQ(V(cmd.lpRenameUserData), &unzip);
    EXPECT_EQ(V(cmd.lpMessageDisplayData), &unzip);
    EXPECT_EQ(unzip.m_nOverwriteMode, 1);
    EXPECT_TRUE(unzip.m_bUseFolderNames);
}

TEST(CQZLUAUnzipFiles, SettersFillTheRecord)
{
    CQZLUAUnzipFiles unzip;
    const struct
    {
        const char* given;
        // The held text ends in exactly one backslash: two given are cut to one, a missing one is
        // added, and an empty destination becomes a lone backslash.
        const char* held;
    } destinations[] = {{"D:\\out\\\\", "D:\\out\\"}, {"D:\\out", "D:\\out\\"}, {"C:", "C:\\"}, {"", "\\"}};
    for (const auto& destination : destinations) {
        unzip.SetDestination(destination.given);
        EXPECT_STREQ(unzip.m_szDestination, destination.held) << destination.given;
    }

    const struct
    {
        // Mode 1 sets both flags, mode 2 only the overwrite flag, and other values count as 0. One
        // object goes through all rows in order, so row 7 after row 2 also shows that an overwrite
        // flag set earlier is cleared.
        int mode, update, overwrite;
    } modes[] = {{0, 0, 0}, {1, 1, 1}, {2, 0, 1}, {7, 0, 0}, {-1, 0, 0}};
    for (const auto& mode : modes) {
        unzip.SetOverwriteMode(mode.mode);
        EXPECT_EQ(V(unzip.m_cmd.updateFlag), mode.update) << mode.mode;
        EXPECT_EQ(V(unzip.m_cmd.overWriteFlag), mode.overwrite) << mode.mode;
        EXPECT_EQ(V(unzip.m_cmd.freshenFlag), 0) << mode.mode;
    }

    unzip.SetUseFolderNames(FALSE);
    EXPECT_EQ(V(unzip.m_cmd.noDirectoryNamesFlag), 1);
    unzip.SetRecurse(TRUE);
    EXPECT_EQ(V(unzip.m_cmd.recurseFlag), 1);
    unzip.SetPassword(TRUE, "secret");
    EXPECT_EQ(V(unzip.m_cmd.decryptFlag), 1);
    EXPECT_EQ(V(unzip.m_cmd.lpszDecryptCode), unzip.m_szPassword);
    unzip.SetPassword(FALSE, "");
    // Turning the password off must take the pointer out of the record, not leave it on an emptied
    // buffer.
    EXPECT_EQ(V(unzip.m_cmd.lpszDecryptCode), nullptr);
}

// Every Run starts with no reported names; the list text quotes each item.
TEST(CQZLUAUnzipFiles, ExtractsAndReportsNamesPerRun)
{
    // Files left by an earlier run of the test would satisfy the reads below even if nothing were
    // extracted now.
    std::filesystem::remove_all("unzip-engine-out");
    CRecordingUnzip unzip;
    unzip.SetZipFile("fixtures/plain.zip");
    unzip.SetDestination("unzip-engine-out");
    AddList(unzip, {"readme.txt", "docs\\*"});
    // Mode 2 overwrites without the update flag, so the second Run below meets the files of the
    // first and still extracts and reports them.
    unzip.SetOverwriteMode(2);
    ASSERT_EQ(unzip.Run(), 0);
    EXPECT_STREQ(V(unzip.m_cmd.lpszFilespec), "\"readme.txt\" \"docs\\*\"");
    EXPECT_EQ(unzip.m_reportedNames.GetCount(), 3) << "readme.txt, docs and docs/guide.txt";
    EXPECT_EQ(ReadBytes(unzip.Out("readme.txt")), "hello, world\n");
    EXPECT_EQ(ReadBytes(unzip.Out("docs/guide.txt")), "the guide\n");
    // A run that extracts something must give reports of both kinds, 0 and 1.
    EXPECT_NE(std::find(unzip.kinds.begin(), unzip.kinds.end(), 0), unzip.kinds.end());
    EXPECT_NE(std::find(unzip.kinds.begin(), unzip.kinds.end(), 1), unzip.kinds.end());

    ASSERT_EQ(unzip.Run(), 0);
    // Without the reset at the start of Run the names of both runs would add up to 6.
    EXPECT_EQ(unzip.m_reportedNames.GetCount(), 3);
}

TEST(CQZLUAUnzipFiles, HookAnsweringZeroStopsAndKeepsExistingFiles)
{
    std::filesystem::remove_all("unzip-engine-stop");
    CRecordingUnzip unzip;
    unzip.SetZipFile("fixtures/secret.zip");
    unzip.SetDestination("unzip-engine-stop");
    unzip.SetPassword(TRUE, "secret");
    unzip.SetOverwriteMode(2);
    unzip.stopAt = 1;
    std::filesystem::create_directories("unzip-engine-stop");
    // The file must exist before Run. Mode 2 would overwrite it, so finding "mine" afterwards
    // shows that the stop came before the old content was given up.
    std::ofstream(unzip.Out("readme.txt"), std::ios::binary) << "mine";
    EXPECT_EQ(unzip.Run(), UNZIP_ERR_CANCELLED);
    EXPECT_EQ(ReadBytes(unzip.Out("readme.txt")), "mine");

    // A wrong password leaves the existing file whole too.
    CRecordingUnzip wrong;
    // This object keeps the default stopAt, so its hook never asks for a stop and the error can
    // come only from the password.
    wrong.SetZipFile("fixtures/secret.zip");
    wrong.SetDestination("unzip-engine-stop");
    wrong.SetPassword(TRUE, "guess");
    wrong.SetOverwriteMode(2);
    EXPECT_EQ(wrong.Run(), UNZIP_ERR_BAD_KEY);
    EXPECT_EQ(ReadBytes(wrong.Out("readme.txt")), "mine");
}

TEST(CQZLUAUnzipFiles, RefusesWhatItCannotPassOnWhole)
{
    const struct
    {
        // The first item would be quoted as "x" "*", and its second half would select the whole
        // archive. In the third case the 259 letters grow to 260 with the backslash that
        // SetDestination adds, so the length has to be judged after that step.
        const char* what;
        std::string item, archive, destination, password;
    } cases[] = {
        {"a quote in an item", "x\" \"*", "fixtures/plain.zip", "unzip-engine-refused", ""},
        {"an archive path of 260", "*", std::string(260, 'a'), "unzip-engine-refused", ""},
        {"a destination of 259 and its backslash", "*", "fixtures/plain.zip", std::string(259, 'd'), ""},
        {"a password of 100", "*", "fixtures/secret.zip", "unzip-engine-refused", std::string(100, 'w')},
        {"a password of 66", "*", "fixtures/secret.zip", "unzip-engine-refused", std::string(66, 'w')},
    };
    for (const auto& c : cases) {
        std::filesystem::remove_all("unzip-engine-refused");
        CRecordingUnzip unzip;
        unzip.SetZipFile(c.archive.c_str());
        unzip.SetDestination(c.destination.c_str());
        if (!c.password.empty())
            unzip.SetPassword(TRUE, c.password.c_str());
        AddList(unzip, {c.item});
        EXPECT_EQ(unzip.Run(), UNZIP_ERR_SYNTAX) << c.what;
        // An empty report list together with the missing output folder shows that the refusal
        // comes before any extraction starts.
        EXPECT_TRUE(unzip.kinds.empty()) << c.what;
        EXPECT_FALSE(std::filesystem::exists("unzip-engine-refused")) << c.what;
    }
}

TEST(CQZLUAUnzipFiles, NestedRunIsBusy)
{
    class CNesting : public CQZLUAUnzipFiles
    {
    public:
        int OnProgress(const CString&, UINT, int) override
        {
            // The value -1 marks that no inner run was tried yet, so only the first report starts
            // one. The inner object is of the plain base class, so its own reports would not come
            // back into this hook and nest deeper.
            if (nested == -1) {
                CQZLUAUnzipFiles inner;
                inner.SetZipFile("fixtures/plain.zip");
                inner.SetDestination("unzip-engine-inner");
                nested = inner.Run();
            }
            // Answering 1 lets the outer run go on, which is why it can still end with 0 after the
            // inner one was turned away.
            return 1;
        }
        int nested = -1;
    };
    std::filesystem::remove_all("unzip-engine-inner");
    CNesting unzip;
    unzip.SetZipFile("fixtures/plain.zip");
    unzip.SetDestination("unzip-engine-busy");
    unzip.SetOverwriteMode(2);
    EXPECT_EQ(unzip.Run(), 0);
    EXPECT_EQ(unzip.nested, UNZIP_ERR_BUSY);
    // The busy answer must come before the inner run creates its destination.
    EXPECT_FALSE(std::filesystem::exists("unzip-engine-inner"));
}
