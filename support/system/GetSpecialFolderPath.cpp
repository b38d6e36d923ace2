#include "support/system/GetSpecialFolderPath.h"

#include <windows.h>
#include <shlobj.h>

CString GetSpecialFolderPath(int nFolder)
{
    LPITEMIDLIST items = nullptr;
    if (FAILED(::SHGetSpecialFolderLocation(nullptr, nFolder, &items)) || items == nullptr)
        return CString();
    char path[MAX_PATH] = {};
    BOOL found = ::SHGetPathFromIDListA(items, path);
    ::CoTaskMemFree(items);
    if (!found)
        return CString();
    CString folder = path;
    if (folder.GetLength() > 0 && folder[folder.GetLength() - 1] == '\\')
        folder = folder.Left(folder.GetLength() - 1);
    return folder;
}
