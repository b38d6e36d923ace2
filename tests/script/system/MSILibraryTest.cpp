// The MSI library in a document, through its Lua check files: against
// Wine's installer with a package of the tests' own (removed again after
// every test), and against installer folders whose msi.dll lacks the entry
// points or is no DLL at all, named by "InstallerLocation" for the test.
#include "core/document/CRuntimeDoc.h"
#include "core/script/CLUAEngine.h"

#include "tests/script/runner/LuaCheck.h"
#include "tests/support/files/TempFolder.h"
#include "tests/testpaths/TestPaths.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Runs the MSI check files in a document that SetUp fills with the package path, the product codes
// and the system installer's path and version. Two tests work with the installer the machine has;
// the other two first point a registry value at a different folder. TearDown undoes both kinds of
// change, restoring the registry value and then removing the product, so that a failed test leaves
// nothing for the next one.
const char kProductCode[] = "{6F1C2A8E-3B4D-4E5F-9A10-2B3C4D5E6F70}";
const char kUpgradeCode[] = "{0A1B2C3D-4E5F-4061-8728-394A5B6C7D8E}";
const char kInstallerKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Installer";
const char kLocationValue[] = "InstallerLocation";

// Takes its argument by value and changes that copy, so the caller's string stays as it was:
// "C:/a/b" comes back as "C:\a\b".
std::string WindowsPath(std::string path)
{
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

std::string SystemMsiPath()
{
    char folder[MAX_PATH] = {};
    ::GetSystemDirectoryA(folder, MAX_PATH);
    return std::string(folder) + "\\msi.dll";
}

// "a.b.c.d" of the system's msi.dll, read here without the library.
std::string SystemMsiVersion()
{
    const std::string path = SystemMsiPath();
    DWORD handle = 0;
    // The size is 0 when the file is missing or has no version data. The vector is then empty, and
    // the test below returns an empty string before anything is read.
    std::vector<BYTE> data(::GetFileVersionInfoSizeA(path.c_str(), &handle));
    // VerQueryValueA sets this to a place inside data, so it is valid only as long as data lives.
    VS_FIXEDFILEINFO* info = nullptr;
    UINT length = 0;
    if (data.empty() || !::GetFileVersionInfoA(path.c_str(), 0, static_cast<DWORD>(data.size()), data.data()) ||
        !::VerQueryValueA(data.data(), "\\", reinterpret_cast<void**>(&info), &length))
        return "";
    // Each DWORD packs two parts of 16 bits, the high one first: 0x00050001 in dwFileVersionMS
    // gives "5.1".
    return std::to_string(HIWORD(info->dwFileVersionMS)) + "." + std::to_string(LOWORD(info->dwFileVersionMS)) + "." +
           std::to_string(HIWORD(info->dwFileVersionLS)) + "." + std::to_string(LOWORD(info->dwFileVersionLS));
}

// Lets a check file wait the given milliseconds. The leading :: in the body picks the Windows
// function; without it the name would mean this one.
int Sleep(lua_State* L)
{
    ::Sleep(static_cast<DWORD>(luaL_checknumber(L, 1)));
    return 0;
}

class MSILibraryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CLUAEngine& engine = doc.GetScriptEngine();
        engine.SetGlobalString("Package", WindowsPath(TestPath(QZ_MSI_PACKAGE)).c_str());
        engine.SetGlobalString("ProductCode", kProductCode);
        engine.SetGlobalString("UpgradeCode", kUpgradeCode);
        engine.SetGlobalString("SystemMsiVersion", SystemMsiVersion().c_str());
        engine.SetGlobalString("SystemMsiPath", SystemMsiPath().c_str());
        engine.SetGlobalString("ScratchFolder", folder.Root().c_str());
        lua_register(doc.GetLuaState(), "Sleep", Sleep);
    }
    void TearDown() override
    {
        // The location goes back first, so that the removal runs under the machine's own setting.
        RestoreInstallerLocation();
        RemoveProduct();
    }

    // The product goes whatever the test left, through the installer itself.
    void RemoveProduct()
    {
        HMODULE msi = ::LoadLibraryA("msi.dll");
        if (msi == nullptr)
            return;
        typedef int(WINAPI * SetUI)(int, HWND*);
        typedef UINT(WINAPI * Configure)(LPCSTR, int, int);
        auto setUI = reinterpret_cast<SetUI>(reinterpret_cast<void*>(::GetProcAddress(msi, "MsiSetInternalUI")));
        auto configure =
            reinterpret_cast<Configure>(reinterpret_cast<void*>(::GetProcAddress(msi, "MsiConfigureProductA")));
        // Both entry points are looked up at run time and may be absent, in which case the removal
        // is skipped.
        if (setUI != nullptr && configure != nullptr) {
            // Set before the product is configured, because the level applies to the installer
            // calls that follow in this process.
            setUI(2, nullptr);
            // The result is ignored, since a test that installed nothing leaves no product to
            // remove.
            configure(kProductCode, 0, 2);
        }
        ::FreeLibrary(msi);
    }

    // Remembers the present value before it writes the new one, for RestoreInstallerLocation. The
    // parameter hides the fixture's own folder member here.
    void SetInstallerLocation(const std::string& folder)
    {
        HKEY key = nullptr;
        ASSERT_EQ(ERROR_SUCCESS, ::RegCreateKeyExA(HKEY_LOCAL_MACHINE, kInstallerKey, 0, nullptr, 0,
                                                   KEY_READ | KEY_WRITE, nullptr, &key, nullptr));
        char value[MAX_PATH] = {};
        DWORD size = sizeof(value);
        // Whether the value existed is kept apart from its text, so that a missing value is later
        // deleted again and not written back as an empty one.
        hadLocation = ::RegQueryValueExA(key, kLocationValue, nullptr, nullptr, reinterpret_cast<BYTE*>(value),
                                         &size) == ERROR_SUCCESS;
        savedLocation = hadLocation ? value : "";
        // Set before the write, so TearDown restores the old state even if the write fails.
        changedLocation = true;
        // The length written below counts the closing NUL, as REG_SZ data requires: the 4
        // characters of "C:\x" go in as 5 bytes.
        const std::string path = WindowsPath(folder);
        ::RegSetValueExA(key, kLocationValue, 0, REG_SZ, reinterpret_cast<const BYTE*>(path.c_str()),
                         static_cast<DWORD>(path.size() + 1));
        ::RegCloseKey(key);
    }

    void RestoreInstallerLocation()
    {
        // Tests that never called SetInstallerLocation leave the registry untouched.
        if (!changedLocation)
            return;
        HKEY key = nullptr;
        if (::RegOpenKeyExA(HKEY_LOCAL_MACHINE, kInstallerKey, 0, KEY_WRITE, &key) != ERROR_SUCCESS)
            return;
        if (hadLocation)
            ::RegSetValueExA(key, kLocationValue, 0, REG_SZ, reinterpret_cast<const BYTE*>(savedLocation.c_str()),
                             static_cast<DWORD>(savedLocation.size() + 1));
        else
            ::RegDeleteValueA(key, kLocationValue);
        ::RegCloseKey(key);
    }

    // Declared before the document and so destroyed after it: the folder outlasts the Lua state
    // that was given its path.
    TempFolder folder;
    CRuntimeDoc doc;
    bool changedLocation = false;
    bool hadLocation = false;
    std::string savedLocation;
};

TEST_F(MSILibraryTest, InstallsQueriesAndRemovesAProduct)
{
    EXPECT_LUA_CHECKS(doc, TestPath(QZ_TEST_DATA_DIR "/MSILibrary.lua"));
}

TEST_F(MSILibraryTest, TheOtherEntryPoints)
{
    EXPECT_LUA_CHECKS(doc, TestPath(QZ_TEST_DATA_DIR "/MSIFunctions.lua"));
}

// Wine prefers its own msi.dll to one at the path asked for unless the
// process starts with an override: CTest runs this one on its own with it.
TEST_F(MSILibraryTest, DISABLED_AnInstallerWithoutTheEntryPoints)
{
    SetInstallerLocation(TestPath(QZ_FAKE_MSI_DIR));
    EXPECT_LUA_CHECKS(doc, TestPath(QZ_TEST_DATA_DIR "/MSIMissingEntryPoints.lua"));
}

TEST_F(MSILibraryTest, AnInstallerFolderWithoutADll)
{
    SetInstallerLocation(TestPath(QZ_NO_DLL_MSI_DIR));
    EXPECT_LUA_CHECKS(doc, TestPath(QZ_TEST_DATA_DIR "/MSINoInstaller.lua"));
}

}  // namespace
