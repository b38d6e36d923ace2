#include "support/zip/CQZUnzipToMemory.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/zipkit/ZipKit.h"
#include "support/zip/CQZZipDir.h"

namespace {

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A 65-byte archive code with no zero byte, most bytes unprintable, like the
// one built into the engine.
std::string ProjectPassword()
{
    std::string password;
    for (int i = 0; i < 65; ++i)
        password += char(0x81 + (i * 37) % 126);
    return password;
}

// A data file as the project writer makes it: the kit's zip function with
// the archive password, folder names off. Each test has its own folder, as
// CTest runs the tests side by side.
std::string MakeDataFile(const std::string& password, std::string& dataFile)
{
    const std::string folder =
        std::string("unzip-to-memory-") + testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string stream = "project stream " + std::string(40000, 'p');
    std::ofstream(folder + "/_proj.dat", std::ios::binary) << stream;
    std::ofstream(folder + "/_detect.dat", std::ios::binary) << "detect";
    dataFile = folder + "/data.cdd";
    const std::string items = "\"" + folder + "/_proj.dat\" \"" + folder + "/_detect.dat\"";
    ZIPCMDSTRUCT cmd;
    memset(&cmd, 0, sizeof cmd);
    cmd.structSize = sizeof cmd;
    cmd.Function = ZIP_ADD;
    cmd.lpszZIPFile = dataFile.c_str();
    cmd.lpszItemList = items.c_str();
    cmd.compFactor = 9;
    cmd.noDirectoryNamesFlag = 1;
    cmd.noDirectoryEntriesFlag = 1;
    cmd.encryptFlag = 1;
    cmd.lpszEncryptCode = password.c_str();
    EXPECT_EQ(ZipExecute(&cmd), ZIP_OK);
    return stream;
}

}  // namespace

// The start-up road: list the data file for the entry, size a buffer from
// the directory, unzip into it with the archive password.
TEST(CQZUnzipToMemory, ProjectStreamRoundTripsThroughTheDataFile)
{
    const std::string password = ProjectPassword();
    std::string dataFile;
    const std::string stream = MakeDataFile(password, dataFile);
    CQZZipDir dir;
    ASSERT_EQ(dir.ReadDirectory(dataFile.c_str(), "_proj.dat", FALSE), 0);
    const CQZZipEntryInfo* entry = dir.FindEntry("_proj.dat");
    ASSERT_NE(entry, nullptr);
    std::vector<char> buffer(entry->m_info.dwSize);
    CQZUnzipToMemory unzip;
    unzip.m_bQuiet = TRUE;
    ASSERT_EQ(unzip.Extract(dataFile.c_str(), "\"_proj.dat\"", buffer.data(), DWORD(buffer.size()), password.c_str()),
              0);
    EXPECT_EQ(std::string(buffer.begin(), buffer.end()), stream);
}

TEST(CQZUnzipToMemory, FailuresGiveTheKitsCodes)
{
    const std::string password = ProjectPassword();
    std::string dataFile;
    const std::string stream = MakeDataFile(password, dataFile);
    const CString archive = dataFile.c_str();
    CQZUnzipToMemory unzip;
    std::vector<char> buffer(stream.size());
    const DWORD size = DWORD(buffer.size());
    EXPECT_EQ(unzip.Extract(archive, "_proj.dat", buffer.data(), size, "wrong"), UNZIP_ERR_BAD_KEY);
    EXPECT_EQ(unzip.Extract(archive, "_proj.dat", buffer.data(), size, nullptr), UNZIP_ERR_BAD_KEY);
    EXPECT_EQ(unzip.Extract(archive, "_proj.dat", nullptr, size, password.c_str()), UNZIP_ERR_SYNTAX);
    EXPECT_EQ(unzip.Extract(archive, "_proj.dat", buffer.data(), size - 1, password.c_str()), UNZIP_ERR_DISK_FULL);
    EXPECT_EQ(unzip.Extract(archive, "_fonts.dat", buffer.data(), size, password.c_str()), UNZIP_ERR_NO_FILES);
    EXPECT_EQ(unzip.Extract(archive, "_proj.dat", buffer.data(), 0x80000000u, password.c_str()), UNZIP_ERR_SYNTAX);
}

TEST(CQZUnzipToMemory, InfoZipArchiveWithItsPassword)
{
    const std::string expected = ReadFile("fixtures/src/docs/guide.txt");
    std::vector<char> buffer(expected.size());
    CQZUnzipToMemory unzip;
    ASSERT_EQ(unzip.Extract("fixtures/secret.zip", "DOCS/GUIDE.TXT", buffer.data(), DWORD(buffer.size()), "secret"), 0);
    EXPECT_EQ(std::string(buffer.begin(), buffer.end()), expected);
}
