// Unzips one named entry of an archive file into a caller's buffer.
#pragma once

#include "platform/afx/Afx.h"

class CQZUnzipToMemory
{
public:
    CQZUnzipToMemory() = default;
    virtual ~CQZUnzipToMemory() = default;

    // 0, or the kit's unzip code: UNZIP_ERR_DISK_FULL when the entry holds
    // more than bufferSize bytes, UNZIP_ERR_BAD_KEY for a wrong or missing
    // password, UNZIP_ERR_SYNTAX for a null buffer or a password longer than
    // the kit takes. password: null for none.
    int Extract(CString archivePath, CString entryName, void* buffer, DWORD bufferSize, LPCSTR password);

    BOOL m_bQuiet = FALSE;
};
