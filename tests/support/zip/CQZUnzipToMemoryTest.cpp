#include "support/zip/CQZUnzipToMemory.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/zipkit/ZipKit.h"
#include "support/zip/CQZZipDir.h"

namespace
{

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
// the archive password, folder names off.
std::string MakeDataFile(const std::string& password)
{
    const std::string stream = "project stream " + std::string(40000, 'p');
    std::ofstream("_proj.dat", std::ios::binary) << stream;
    std::ofstream("_detect.dat", std::ios::binary) << "detect";
    std::remove("data.cdd");
    const std::string items = "\"_proj.dat\" \"_detect.dat\"";
    ZIPCMDSTRUCT cmd;
    memset(&cmd, 0, sizeof cmd);
    cmd.structSize = sizeof cmd;
    cmd.Function = ZIP_ADD;
    cmd.lpszZIPFile = "data.cdd";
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
    const std::string stream = MakeDataFile(password);
    CQZZipDir dir;
    ASSERT_EQ(dir.ReadDirectory("data.cdd", "_proj.dat", FALSE), 0);
    const CQZZipEntryInfo* entry = dir.FindEntry("_proj.dat");
    ASSERT_NE(entry, nullptr);
    std::vector<char> buffer(entry->m_info.dwSize);
    CQZUnzipToMemory unzip;
    unzip.m_bQuiet = TRUE;
    ASSERT_EQ(unzip.Extract("data.cdd", "\"_proj.dat\"", buffer.data(), DWORD(buffer.size()),
                            password.c_str()),
              0);
    EXPECT_EQ(std::string(buffer.begin(), buffer.end()), stream);
}

TEST(CQZUnzipToMemory, FailuresGiveTheKitsCodes)
{
    const std::string password = ProjectPassword();
    const std::string stream = MakeDataFile(password);
    CQZUnzipToMemory unzip;
    std::vector<char> buffer(stream.size());
    const DWORD size = DWORD(buffer.size());
    EXPECT_EQ(unzip.Extract("data.cdd", "_proj.dat", buffer.data(), size, "wrong"), UNZIP_ERR_BAD_KEY);
    EXPECT_EQ(unzip.Extract("data.cdd", "_proj.dat", buffer.data(), size, nullptr), UNZIP_ERR_BAD_KEY);
    EXPECT_EQ(unzip.Extract("data.cdd", "_proj.dat", nullptr, size, password.c_str()), UNZIP_ERR_SYNTAX);
    EXPECT_EQ(unzip.Extract("data.cdd", "_proj.dat", buffer.data(), size - 1, password.c_str()),
              UNZIP_ERR_DISK_FULL);
    EXPECT_EQ(unzip.Extract("data.cdd", "_fonts.dat", buffer.data(), size, password.c_str()),
              UNZIP_ERR_NO_FILES);
    EXPECT_EQ(unzip.Extract("data.cdd", "_proj.dat", buffer.data(), 0x80000000u, password.c_str()),
              UNZIP_ERR_SYNTAX);
}

TEST(CQZUnzipToMemory, InfoZipArchiveWithItsPassword)
{
    const std::string expected = ReadFile("fixtures/src/docs/guide.txt");
    std::vector<char> buffer(expected.size());
    CQZUnzipToMemory unzip;
    ASSERT_EQ(unzip.Extract("fixtures/secret.zip", "DOCS/GUIDE.TXT", buffer.data(),
                            DWORD(buffer.size()), "secret"),
              0);
    EXPECT_EQ(std::string(buffer.begin(), buffer.end()), expected);
}
