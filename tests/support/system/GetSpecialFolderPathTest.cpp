/*
 * Compares the folder paths the library returns with answers obtained separately, from the
 * registry for Program Files and from the shell for the desktop folders. Paths are expected
 * without a closing backslash, and an unknown folder number gives an empty string. COM is started
 * and ended inside each test, around the calls.
 */
#include "support/system/GetSpecialFolderPath.h"

#include <gtest/gtest.h>

#include <objbase.h>
#include <shlobj.h>

#include <string>

namespace {

std::string ProgramFilesFromRegistry()
{
    // Zeroed, so a failed lookup yields an empty string.
    char path[MAX_PATH] = {};
    DWORD size = sizeof(path);
    ::RegGetValueA(HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Windows\\CurrentVersion", "ProgramFilesDir", RRF_RT_REG_SZ,
                   nullptr, path, &size);
    return path;
}

TEST(GetSpecialFolderPathTest, KnownFoldersComeWithoutATrailingBackslash)
{
    ::CoInitialize(nullptr);
    EXPECT_EQ(ProgramFilesFromRegistry(), std::string(GetSpecialFolderPath(CSIDL_PROGRAM_FILES)));
    std::string windows = GetSpecialFolderPath(CSIDL_WINDOWS).GetString();
    // Guards back(), which must not be called on an empty string.
    ASSERT_GE(windows.size(), 3u);
    EXPECT_NE('\\', windows.back());
    EXPECT_EQ("", std::string(GetSpecialFolderPath(1000)));
    ::CoUninitialize();
}

std::string ShellAnswer(int nFolder)
{
    LPITEMIDLIST items = nullptr;
    if (FAILED(::SHGetSpecialFolderLocation(nullptr, nFolder, &items)) || items == nullptr)
        return std::string();
    char path[MAX_PATH] = {};
    const BOOL found = ::SHGetPathFromIDListA(items, path);
    ::CoTaskMemFree(items);
    std::string folder = found ? path : "";
    if (!folder.empty() && folder.back() == '\\')
        folder.pop_back();
    return folder;
}

// The desktop folders are read from the registry, without the shell's
// libraries, and must be what the shell answers.
TEST(GetSpecialFolderPathTest, DesktopFoldersFromTheRegistryAreTheShells)
{
    ::CoInitialize(nullptr);
    for (int nFolder : {CSIDL_DESKTOP, CSIDL_DESKTOPDIRECTORY, CSIDL_COMMON_DESKTOPDIRECTORY}) {
        // Adds the folder number to a failure message, since all three share these lines.
        SCOPED_TRACE(nFolder);
        const std::string registered = GetRegisteredShellFolderPath(nFolder).GetString();
        EXPECT_FALSE(registered.empty());
        EXPECT_EQ(ShellAnswer(nFolder), registered);
        EXPECT_EQ(registered, std::string(GetSpecialFolderPath(nFolder)));
    }
    // Other folders come from the shell alone.
    EXPECT_EQ("", std::string(GetRegisteredShellFolderPath(CSIDL_PROGRAM_FILES)));
    ::CoUninitialize();
}

}  // namespace
