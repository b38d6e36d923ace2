/*
 * Finds a folder's path in two stages: GetSpecialFolderPath tries the registry value that
 * kRegisteredFolders lists for it, and asks the shell only when that comes back empty. A stale or
 * relative registry value therefore costs no more than the shell call.
 */
#include "support/system/GetSpecialFolderPath.h"

#include "support/registry/CQZRegistry.h"

#include <windows.h>
#include <shlobj.h>

namespace {

const int kRootCurrentUser = 2;
const int kRootLocalMachine = 3;
const char kUserShellFolders[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";

// The values the shell itself reads for these folders.
struct RegisteredFolder
{
    int nFolder;
    int nRoot;
    const char* pszValue;
};

// Folders not in this table go straight to the shell. Each number may stand here once, since the
// search ends at its first row.
const RegisteredFolder kRegisteredFolders[] = {
    {CSIDL_DESKTOP, kRootCurrentUser, "Desktop"},
    {CSIDL_DESKTOPDIRECTORY, kRootCurrentUser, "Desktop"},
    {CSIDL_COMMON_DESKTOPDIRECTORY, kRootLocalMachine, "Common Desktop"},
};

CString WithoutTrailingBackslash(CString folder)
{
    if (folder.GetLength() > 0 && folder[folder.GetLength() - 1] == '\\')
        folder = folder.Left(folder.GetLength() - 1);
    return folder;
}

// Only a full path ("C:\..." or "\\server\..."): a relative one would be read
// against whatever folder is current.
bool IsExistingFullFolder(const CString& path)
{
    const bool bFull = path.GetLength() >= 3 && ((path[1] == ':' && path[2] == '\\') || path.Left(2) == "\\\\");
    if (!bFull)
        return false;
    const DWORD attributes = ::GetFileAttributesA(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

CString GetShellFolderPath(int nFolder)
{
    LPITEMIDLIST items = nullptr;
    if (FAILED(::SHGetSpecialFolderLocation(nullptr, nFolder, &items)) || items == nullptr)
        return CString();
    char path[MAX_PATH] = {};
    // The item list belongs to the caller and is freed on both outcomes, before the result is
    // looked at. A folder without a file-system path, such as a virtual one, ends up empty.
    BOOL found = ::SHGetPathFromIDListA(items, path);
    ::CoTaskMemFree(items);
    return found ? WithoutTrailingBackslash(path) : CString();
}

}  // namespace

CString GetRegisteredShellFolderPath(int nFolder)
{
    for (const RegisteredFolder& folder : kRegisteredFolders) {
        if (folder.nFolder != nFolder)
            continue;
        CQZRegistry registry;
        CString path;
        if (!registry.GetValue(folder.nRoot, kUserShellFolders, folder.pszValue, "", path, TRUE) ||
            !IsExistingFullFolder(path))
            return CString();
        return WithoutTrailingBackslash(path);
    }
    return CString();
}

CString GetSpecialFolderPath(int nFolder)
{
    // The registry first: the shell's libraries cost start-up time and memory.
    const CString registered = GetRegisteredShellFolderPath(nFolder);
    return registered.IsEmpty() ? GetShellFolderPath(nFolder) : registered;
}
