#include "support/system/GetSpecialFolderPath.h"

#include <gtest/gtest.h>

#include <objbase.h>
#include <shlobj.h>

#include <string>

namespace {

std::string ProgramFilesFromRegistry()
{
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
    ASSERT_GE(windows.size(), 3u);
    EXPECT_NE('\\', windows.back());
    EXPECT_EQ("", std::string(GetSpecialFolderPath(1000)));
    ::CoUninitialize();
}

}  // namespace
