/*
 * Wraps two system queries and reports a failure as FALSE or an empty path.
 */
#include "support/system/SystemPlatform.h"

BOOL GetSystemPlatformId(DWORD& platformId)
{
    OSVERSIONINFOA version = {};
    // GetVersionExA fails unless the size is set beforehand.
    version.dwOSVersionInfoSize = sizeof(version);
    if (!::GetVersionExA(&version))
        return FALSE;
    platformId = version.dwPlatformId;
    return TRUE;
}

CString GetWindowsFolder()
{
    char folder[MAX_PATH] = {};
    UINT length = ::GetWindowsDirectoryA(folder, MAX_PATH);
    // MAX_PATH or more is the size needed.
    if (length == 0 || length >= MAX_PATH)
        return CString();
    CString path = folder;
    path.TrimRight('\\');
    return path;
}
