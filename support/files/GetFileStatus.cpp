#include "support/files/GetFileStatus.h"

#include <cstring>

BOOL GetFileStatus(LPCSTR path, CFileStatus& status)
{
    CFileStatus found;
    const size_t length = path ? std::strlen(path) : 0;
    if (length == 0 || length >= MAX_PATH || !CFile::GetStatus(path, found)) {
        status.m_szFullName[0] = '\0';
        return FALSE;
    }
    // File systems that keep no creation or access time report none (or
    // one before 1970): the last write stands in for it.
    if (found.m_ctime.GetTime() <= 0)
        found.m_ctime = found.m_mtime;
    if (found.m_atime.GetTime() <= 0)
        found.m_atime = found.m_mtime;
    std::memcpy(found.m_szFullName, path, length + 1);
    status = found;
    return TRUE;
}
