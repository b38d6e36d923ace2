/*
 * Drives the kit's UnzipExecute through the public record of CQZUnzipFiles, which the object fills
 * with pointers to its own buffers. A test sets the path, destination or password, changes
 * Function when it wants a listing instead of the default extraction, and reads the outcome from
 * the return code, the record, m_names or the disk. Because the record points into the object, the
 * object must stay alive and in place while the kit uses it. Tests that extract clear their output
 * folder first, so old files cannot pass for new ones.
 */
#include "support/zip/CQZUnzipFiles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The record is packed: its fields are read by value.
template <typename T>
T V(T value)
{
    return value;
}

}  // namespace

TEST(CQZUnzipFiles, DefaultsMakeAnExtractRecord)
{
    CQZUnzipFiles files;
    const UNZIPCMDSTRUCT& cmd = files.m_cmd;
    EXPECT_EQ(V(cmd.structSize), int32_t(sizeof(UNZIPCMDSTRUCT)));
    EXPECT_EQ(V(cmd.Function), UNZIP_EXTRACT);
    EXPECT_EQ(V(cmd.lpszZIPFile), files.m_szZipFile);
    EXPECT_EQ(V(cmd.lpszDestination), files.m_szDestination);
    EXPECT_EQ(V(cmd.quietFlag), 1);
    EXPECT_EQ(V(cmd.updateFlag), 1);
    EXPECT_EQ(V(cmd.overWriteFlag), 0);
    EXPECT_EQ(V(cmd.freshenFlag), 0);
    EXPECT_EQ(V(cmd.recurseFlag), 0);
    EXPECT_EQ(V(cmd.decryptFlag), 0);
    EXPECT_EQ(V(cmd.lpMajorUserData), &files);
    EXPECT_TRUE(files.m_names.IsEmpty());
    EXPECT_STREQ(files.m_szZipFile, "");
}

// How the Zip library lists an archive: count, then one information call per
// entry, folders marked in the attributes.
TEST(CQZUnzipFiles, ListsThroughItsRecord)
{
    CQZUnzipFiles files;
    ASSERT_TRUE(files.SetZipFile("fixtures/plain.zip"));
    files.m_cmd.Function = UNZIP_COUNTALLZIPMEMBERS;
    ASSERT_EQ(UnzipExecute(&files.m_cmd), 0);
    // This must hold before the loop, which makes one information call for each counted entry.
    ASSERT_EQ(V(files.m_cmd.returnCount), 6);
    UNZIPENTRYINFO info;
    files.m_cmd.Function = UNZIP_GETNEXTZIPINFO;
    // The kit writes each entry into this one structure, so its attributes have to be read before
    // the next call replaces them.
    files.m_cmd.zInfo = &info;
    std::vector<bool> folders;
    for (int i = 0; i < 6; ++i) {
        ASSERT_EQ(UnzipExecute(&files.m_cmd), 0);
        folders.push_back((info.dwAttributes & 0x10) != 0);
    }
    EXPECT_EQ(folders, (std::vector<bool>{false, true, false, false, false, false}));
}

TEST(CQZUnzipFiles, OverlongPathIsRefusedNotCut)
{
    CQZUnzipFiles files;
    ASSERT_TRUE(files.SetZipFile("fixtures/plain.zip"));
    // A text of ZIPKIT_MAX_PATH characters leaves no room for the closing zero; one character less
    // still fits. The refusal also empties the buffer, so the kit cannot go on with the earlier
    // archive.
    EXPECT_FALSE(files.SetZipFile(CString('x', ZIPKIT_MAX_PATH)));
    EXPECT_STREQ(files.m_szZipFile, "");
    files.m_cmd.Function = UNZIP_COUNTALLZIPMEMBERS;
    EXPECT_EQ(UnzipExecute(&files.m_cmd), UNZIP_ERR_SYNTAX);
    EXPECT_TRUE(files.SetZipFile(CString('x', ZIPKIT_MAX_PATH - 1)));
}

TEST(CQZUnzipFiles, ExtractionReportsNamesAndHonoursTheCancelFlag)
{
    std::filesystem::remove_all("unzip-files-out");
    CQZUnzipFiles files;
    files.SetZipFile("fixtures/plain.zip");
    // Writing into the buffer is enough, as the record already points to it.
    strcpy(files.m_szDestination, "unzip-files-out");
    ASSERT_EQ(UnzipExecute(&files.m_cmd), 0);
    std::vector<std::string> names;
    // GetNext returns the name at pos and moves pos on; it becomes null after the last name, which
    // ends the loop.
    for (POSITION pos = files.m_names.GetHeadPosition(); pos;)
        names.push_back(static_cast<LPCSTR>(files.m_names.GetNext(pos)));
    const char sep = std::filesystem::path::preferred_separator == '\\' ? '\\' : '/';
    EXPECT_EQ(names, (std::vector<std::string>{"readme.txt", "docs", std::string("docs") + sep + "guide.txt",
                                               "Case.txt", "case.txt", "a long file name.text"}));

    int cancel = 1;
    // The object keeps only the address, so the flag must outlive the call below.
    files.m_pCancel = &cancel;
    std::filesystem::remove_all("unzip-files-out");
    EXPECT_EQ(UnzipExecute(&files.m_cmd), UNZIP_ERR_CANCELLED);
    EXPECT_FALSE(std::filesystem::exists("unzip-files-out/readme.txt"));
}

TEST(CQZUnzipFiles, ExtractsAProtectedArchiveWithItsPassword)
{
    std::filesystem::remove_all("unzip-secret-out");
    CQZUnzipFiles files;
    files.SetZipFile("fixtures/secret.zip");
    strcpy(files.m_szDestination, "unzip-secret-out");
    // No password is set yet, so the protected archive has to answer with the key error.
    EXPECT_EQ(UnzipExecute(&files.m_cmd), UNZIP_ERR_BAD_KEY);

    ASSERT_TRUE(files.SetPassword("secret"));
    EXPECT_EQ(V(files.m_cmd.decryptFlag), 1);
    EXPECT_EQ(V(files.m_cmd.lpszDecryptCode), files.m_szPassword);
    // Clearing the folder again makes the file measured below a product of this call.
    std::filesystem::remove_all("unzip-secret-out");
    ASSERT_EQ(UnzipExecute(&files.m_cmd), 0);
    EXPECT_EQ(std::filesystem::file_size("unzip-secret-out/readme.txt"), 13u);

    // A password too long for the record leaves the record without one.
    EXPECT_FALSE(files.SetPassword(CString('x', CQZUnzipFiles::kPasswordSize)));
    EXPECT_EQ(V(files.m_cmd.decryptFlag), 0);
    // The size counts the closing zero, so the longest password that fits is one character
    // shorter.
    EXPECT_TRUE(files.SetPassword(CString('x', CQZUnzipFiles::kPasswordSize - 1)));
}
