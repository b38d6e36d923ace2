#include "platform/afx/ReplaceFile.h"

#ifdef _WIN32
#include "platform/afx/WinTypes.h"
#else
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

#ifdef _WIN32

bool WrittenThrough(const char* pszPath)
{
    HANDLE hFile = CreateFileA(pszPath, GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hFile == INVALID_HANDLE_VALUE)
        return false;
    const BOOL bFlushed = FlushFileBuffers(hFile);
    return CloseHandle(hFile) && bFlushed;
}

bool MovedOver(const char* pszNew, const char* pszPath)
{
    return MoveFileExA(pszNew, pszPath, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

#else

bool WrittenThrough(const char* pszPath)
{
    const int nFile = open(pszPath, O_RDWR);
    if (nFile < 0)
        return false;
    const bool bSynced = fsync(nFile) == 0;
    return close(nFile) == 0 && bSynced;
}

bool MovedOver(const char* pszNew, const char* pszPath)
{
    return std::rename(pszNew, pszPath) == 0;
}

#endif

}  // namespace

const char* ReplaceFileWithNew(const char* pszPath, const char* pszNew)
{
    if (!WrittenThrough(pszNew))
        return "cannot write the new file through to the disk";
    if (!MovedOver(pszNew, pszPath))
        return "cannot replace the file";
    return nullptr;
}
