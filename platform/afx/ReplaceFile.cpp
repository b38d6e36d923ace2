/*
 * Flushes the new file to the disk and then renames it over the old one, with Win32 calls on
 * Windows and POSIX calls elsewhere. A template holds the order of the two steps once for both
 * character types. Each failure comes back as a constant text, and null means success.
 */
#include "platform/afx/ReplaceFile.h"

#ifdef _WIN32
#include "platform/afx/CodePage.h"
#include "platform/afx/WinTypes.h"

#include <cstring>
#include <string>
#else
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

#ifdef _WIN32

bool WrittenThrough(const wchar_t* pszPath)
{
    HANDLE hFile = CreateFileW(pszPath, GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hFile == INVALID_HANDLE_VALUE)
        return false;
    const BOOL bFlushed = FlushFileBuffers(hFile);
    // CloseHandle stands first in the condition, so the handle is closed even when the flush
    // failed.
    return CloseHandle(hFile) && bFlushed;
}

bool MovedOver(const wchar_t* pszNew, const wchar_t* pszPath)
{
    return MoveFileExW(pszNew, pszPath, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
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

template <typename Char>
const char* ReplaceWithNew(const Char* pszPath, const Char* pszNew)
{
    // The flush must come before the move: a rename that reached the disk ahead of the data could
    // leave an incomplete file under the final name.
    if (!WrittenThrough(pszNew))
        return "cannot write the new file through to the disk";
    if (!MovedOver(pszNew, pszPath))
        return "cannot replace the file";
    return nullptr;
}

#ifdef _WIN32

std::wstring Wide(const char* pszAnsi)
{
    const std::u16string wide = CodePage::ToUtf16(pszAnsi, std::strlen(pszAnsi));
    return std::wstring(wide.begin(), wide.end());
}

#endif

}  // namespace

#ifdef _WIN32

const char* ReplaceFileWithNew(const char* pszPath, const char* pszNew)
{
    // The temporary strings live until the end of the full expression, so both pointers stay valid
    // during the call.
    return ReplaceWithNew(Wide(pszPath).c_str(), Wide(pszNew).c_str());
}

const char* ReplaceFileWithNew(const wchar_t* pszPath, const wchar_t* pszNew)
{
    return ReplaceWithNew(pszPath, pszNew);
}

#else

const char* ReplaceFileWithNew(const char* pszPath, const char* pszNew)
{
    return ReplaceWithNew(pszPath, pszNew);
}

#endif
