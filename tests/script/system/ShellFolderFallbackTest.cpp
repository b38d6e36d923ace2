// Shell.GetFolder when the shell knows no path: the registry values of the
// folder table, and on the 95 family the values that family keeps instead.
// This program puts its own system facts and shell lookup in place of the
// library's, so it can play either family with a shell that answers nothing.
#include "core/script/CLUAEngine.h"
#include "support/system/GetSpecialFolderPath.h"
#include "support/system/SystemPlatform.h"

#include "tests/script/runner/LuaCheck.h"

#include <gtest/gtest.h>

#include <string>

namespace {
DWORD g_platformId = VER_PLATFORM_WIN32_NT;
}  // namespace

BOOL GetSystemPlatformId(DWORD& platformId)
{
    platformId = g_platformId;
    return TRUE;
}

CString GetWindowsFolder()
{
    return CString();
}

CString GetSpecialFolderPath(int)
{
    return CString();
}

namespace {

const char kShellFolders[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

std::string RawString(HKEY hive, const char* key, const char* name)
{
    char value[MAX_PATH] = {};
    DWORD size = sizeof(value);
    if (::RegGetValueA(hive, key, name, RRF_RT_REG_SZ, nullptr, value, &size) != ERROR_SUCCESS)
        return std::string();
    return value;
}

std::string Quoted(const std::string& text)
{
    return luacheck::LuaLiteral(text);
}

TEST(ShellFolderFallback, TheRegistryTablesStandInForTheShell)
{
    const std::string programFiles =
        RawString(HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Windows\\CurrentVersion", "ProgramFilesDir");
    const std::string commonStartup = RawString(HKEY_LOCAL_MACHINE, kShellFolders, "Common Startup");
    const std::string startup = RawString(HKEY_CURRENT_USER, kShellFolders, "Startup");
    ASSERT_GE(programFiles.size(), 3u);
    ASSERT_GE(startup.size(), 3u);
    const bool hasCommonStartup = commonStartup.size() >= 3;
    for (DWORD platformId : {DWORD(VER_PLATFORM_WIN32_NT), DWORD(VER_PLATFORM_WIN32_WINDOWS)}) {
        SCOPED_TRACE(platformId);
        g_platformId = platformId;
        const bool is95 = platformId == VER_PLATFORM_WIN32_WINDOWS;
        // The common start-up folder falls back on the user's own on the 95 family.
        const std::string expectedStartup = hasCommonStartup ? commonStartup : is95 ? startup : "";
        CLUAEngine engine;
        const std::string checks = "check{\"Shell.GetFolder\", {38}, {" + Quoted(programFiles) +
                                   "}, 0}\n"
                                   "check{\"Shell.GetFolder\", {24}, {" +
                                   Quoted(expectedStartup) +
                                   "}, 0}\n"
                                   "check{\"Shell.GetFolder\", {1000}, {\"\"}, 2304}\n";
        EXPECT_TRUE(luacheck::RunText(engine.GetState(), "ShellFolderFallback", checks));
    }
}

}  // namespace
