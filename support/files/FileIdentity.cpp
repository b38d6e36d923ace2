/*
 * Decides whether two paths lead to one file by opening both and comparing volume serial number
 * and file index, neither of which depends on how a path is spelled.
 */
#include "support/files/FileIdentity.h"

#include <windows.h>

namespace {

// The backup-semantics flag lets a folder be opened as well.
bool ReadIdentity(const CString& path, BY_HANDLE_FILE_INFORMATION& information)
{
    // No access asked: the file is only looked at, whoever holds it.
    HANDLE handle = ::CreateFileA(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    const bool read = ::GetFileInformationByHandle(handle, &information) != FALSE;
    ::CloseHandle(handle);
    return read;
}

}  // namespace

bool IsSameFile(const CString& first, const CString& second)
{
    BY_HANDLE_FILE_INFORMATION a, b;
    // Both halves of the index must match, since one half alone can coincide.
    return ReadIdentity(first, a) && ReadIdentity(second, b) && a.dwVolumeSerialNumber == b.dwVolumeSerialNumber &&
           a.nFileIndexHigh == b.nFileIndexHigh && a.nFileIndexLow == b.nFileIndexLow;
}
