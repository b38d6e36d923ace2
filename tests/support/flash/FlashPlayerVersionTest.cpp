/*
 * Checks the player version that is read through the registry, and the movie size that is given
 * only with a player registered. While a StagedClassesRoot lives, HKEY_CLASSES_ROOT leads to a
 * scratch key in this process, where a test can register a file of its choice as the player. The
 * version is -1 without a registration, 0 when no version can be had from what is registered, and
 * otherwise the major version of the file.
 */
#include "support/flash/FlashPlayerVersion.h"
#include "support/flash/QZFlashFileInfo.h"

#include "tests/support/files/TempFolder.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

namespace {

// Points this process's view of HKEY_CLASSES_ROOT at a scratch key of the
// current user, so a player registration can be staged without touching the
// machine's classes.
class StagedClassesRoot
{
public:
    StagedClassesRoot()
    {
        // The process id keeps test runs that go on at the same time out of each other's keys.
        m_path = "Software\\QZTest\\ClassesRoot" + std::to_string(GetCurrentProcessId());
        EXPECT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_CURRENT_USER, m_path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                                                 nullptr, &m_root, nullptr));
        // The redirection holds for the whole process, so only one of these objects may live at a
        // time: the destructor of one would end the redirection for both.
        EXPECT_EQ(ERROR_SUCCESS, RegOverridePredefKey(HKEY_CLASSES_ROOT, m_root));
    }
    ~StagedClassesRoot()
    {
        // The normal view comes back before the scratch key is closed and deleted, so nothing
        // looks up classes in a key that is going away.
        RegOverridePredefKey(HKEY_CLASSES_ROOT, nullptr);
        RegCloseKey(m_root);
        RegDeleteTreeA(HKEY_CURRENT_USER, m_path.c_str());
        RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\QZTest");  // left while another run has its key there
    }

    // May be called again on the same object: RegCreateKeyExA opens a key that exists, and the new
    // value replaces the old one.
    void RegisterPlayer(const std::string& file, DWORD type = REG_EXPAND_SZ)
    {
        HKEY server;
        ASSERT_EQ(ERROR_SUCCESS,
                  RegCreateKeyExA(m_root, "CLSID\\{D27CDB6E-AE6D-11cf-96B8-444553540000}\\InprocServer32", 0, nullptr,
                                  0, KEY_ALL_ACCESS, nullptr, &server, nullptr));
        // A null name sets the default value of the key. The size includes the closing zero, which
        // string values must have.
        RegSetValueExA(server, nullptr, 0, type, reinterpret_cast<const BYTE*>(file.c_str()), DWORD(file.size() + 1));
        RegCloseKey(server);
    }

private:
    std::string m_path;
    HKEY m_root = nullptr;
};

// Reads the version resource independently of the code under test, and gives -1 when there is
// none. The major number is the upper half of dwFileVersionMS: 0x000A0000 gives 10.
int MajorVersionOf(const char* file)
{
    DWORD ignored = 0;
    std::string info(GetFileVersionInfoSizeA(file, &ignored), '\0');
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT size = 0;
    if (info.empty() || !GetFileVersionInfoA(file, 0, DWORD(info.size()), &info[0]) ||
        !VerQueryValueA(&info[0], "\\", reinterpret_cast<void**>(&fixed), &size))
        return -1;
    // The pointer leads into the buffer info, so the value has to be taken before that goes out of
    // scope.
    return HIWORD(fixed->dwFileVersionMS);
}

TEST(FlashPlayerVersionTest, NoRegistration)
{
    StagedClassesRoot classes;
    EXPECT_EQ(-1, GetFlashPlayerVersion());
}

TEST(FlashPlayerVersionTest, VersionResourceOfTheRegisteredFile)
{
    char system[MAX_PATH];
    ASSERT_NE(0u, GetSystemDirectoryA(system, MAX_PATH));
    const std::string kernel = std::string(system) + "\\kernel32.dll";
    const int expected = MajorVersionOf(kernel.c_str());
    ASSERT_GT(expected, 0);

    StagedClassesRoot classes;
    // kernel32.dll serves as the player because it is present on Windows and has a version
    // resource. The variable in the path has to be expanded before the file can be found.
    classes.RegisterPlayer("%SystemRoot%\\system32\\kernel32.dll");
    EXPECT_EQ(expected, GetFlashPlayerVersion());
}

TEST(FlashPlayerVersionTest, FileWithoutVersionResource)
{
    TempFolder folder;
    StagedClassesRoot classes;
    classes.RegisterPlayer(folder.Write("Flash.ocx", {'n', 'o', 't', ' ', 'a', ' ', 'd', 'l', 'l'}), REG_SZ);
    // Registered but without a version is 0, which callers can tell from the -1 of no
    // registration.
    EXPECT_EQ(0, GetFlashPlayerVersion());
    // Replaces the value above with one that is not a string type.
    classes.RegisterPlayer("not text", REG_BINARY);
    EXPECT_EQ(0, GetFlashPlayerVersion());
}

// 'FWS', version 8, length 21, a 15-bit rectangle of 0..11000 by 0..8000
// twips (550 x 400 pixels), frame rate and frame count.
const std::vector<unsigned char> kStageMovie = {'F',  'W',  'S',  8,    21,   0, 0, 0,  0x78, 0x00, 0x05,
                                                0x5F, 0x00, 0x00, 0x0F, 0xA0, 0, 0, 24, 1,    0};

TEST(FlashPlayerVersionTest, MovieSizeWithARegisteredPlayer)
{
    TempFolder folder;
    CQZFlashFileInfo info;
    ASSERT_TRUE(info.ReadFile(folder.Write("stage.swf", kStageMovie).c_str()));

    StagedClassesRoot classes;
    classes.RegisterPlayer("%SystemRoot%\\system32\\kernel32.dll");
    int height = 0, width = 0;
    EXPECT_TRUE(info.GetMovieSize(height, width));
    EXPECT_EQ(400, height);
    EXPECT_EQ(550, width);
}

TEST(FlashPlayerVersionTest, WithoutAPlayerThereIsNoMovieSize)
{
    TempFolder folder;
    CQZFlashFileInfo info;
    // Reading the file needs no player; only the size query below depends on the registration.
    ASSERT_TRUE(info.ReadFile(folder.Write("stage.swf", kStageMovie).c_str()));

    StagedClassesRoot classes;
    // Starting from -1 shows that the refused call sets both values to 0.
    int height = -1, width = -1;
    EXPECT_FALSE(info.GetMovieSize(height, width));
    EXPECT_EQ(0, height);
    EXPECT_EQ(0, width);
}

}  // namespace
