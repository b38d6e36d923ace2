// Where the Windows Installer lives.
#include "support/msi/InstallerFolder.h"

#include "support/registry/CQZRegistry.h"

#include <windows.h>

namespace {

const int kLocalMachine = 3;
const char kInstallerKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Installer";
const char kNoValue[] = "NONE";

CString WithoutTrailingBackslashes(CString path)
{
    path.TrimRight('\\');
    return path;
}

bool HoldsMsiDll(const CString& folder)
{
    // Expects a folder without a closing backslash.
    return ::GetFileAttributesA(folder + "\\msi.dll") != INVALID_FILE_ATTRIBUTES;
}

// Accepts the registered folder only if msi.dll is really there, so an outdated entry falls
// through to the next source.
CString RegisteredFolder()
{
    CQZRegistry registry;
    CString value;
    if (!registry.GetValue(kLocalMachine, kInstallerKey, "InstallerLocation", kNoValue, value, TRUE))
        return CString();
    if (value == kNoValue)
        return CString();
    value = WithoutTrailingBackslashes(value);
    return !value.IsEmpty() && HoldsMsiDll(value) ? value : CString();
}

CString LoadedFolder()
{
    // Lets the system's own library search decide, then asks the loaded module for its path.
    HMODULE module = ::LoadLibraryA("msi.dll");
    if (module == nullptr)
        return CString();
    char path[MAX_PATH] = {};
    // The path must be read before FreeLibrary, after which the handle may no longer be valid.
    const DWORD length = ::GetModuleFileNameA(module, path, MAX_PATH);
    ::FreeLibrary(module);
    // A length of MAX_PATH means the path was cut off.
    if (length == 0 || length >= MAX_PATH)
        return CString();
    CString folder(path);
    const int lastBackslash = folder.ReverseFind('\\');
    return lastBackslash > 0 ? WithoutTrailingBackslashes(folder.Left(lastBackslash)) : CString();
}

CString SystemFolder()
{
    char path[MAX_PATH] = {};
    // When the buffer is too small the call returns the size it needs, which the next line
    // rejects.
    const UINT length = ::GetSystemDirectoryA(path, MAX_PATH);
    return length > 0 && length < MAX_PATH ? WithoutTrailingBackslashes(path) : CString();
}

}  // namespace

// Tries the registry, then the loaded library, then the system folder. An empty string from one
// source means the next is asked, and the result has no closing backslash.
CString GetInstallerFolder()
{
    CString folder = RegisteredFolder();
    if (folder.IsEmpty())
        folder = LoadedFolder();
    if (folder.IsEmpty())
        folder = SystemFolder();
    return folder;
}

CString GetMsiDllPath()
{
    return GetInstallerFolder() + "\\msi.dll";
}

CString GetMsiexecPath()
{
    return GetInstallerFolder() + "\\msiexec.exe";
}
