// What CFile::GetStatus reports about a file.
#pragma once

#include "platform/afx/CTime.h"

struct CFileStatus
{
    CTime m_ctime;  // creation
    CTime m_mtime;  // last write
    CTime m_atime;  // last access
    ULONGLONG m_size = 0;
    BYTE m_attribute = 0;  // CFile::Attribute bits (0x80 and above removed)
    BYTE m_padding = 0;
    TCHAR m_szFullName[MAX_PATH] = {};
};
