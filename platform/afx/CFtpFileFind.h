// A listing of files on an FTP connection (FtpFindFirstFile).
#pragma once

#include "platform/afx/CString.h"

#include <windows.h>
#include <wininet.h>

class CFtpConnection;

class CFtpFileFind
{
public:
    CFtpFileFind(CFtpConnection* pConnection, DWORD_PTR dwContext);
    ~CFtpFileFind();
    CFtpFileFind(const CFtpFileFind&) = delete;
    CFtpFileFind& operator=(const CFtpFileFind&) = delete;

    // TRUE when something matches; FindNextFile then makes it the current one.
    BOOL FindFile(LPCTSTR pstrName, DWORD dwFlags);
    BOOL FindNextFile();
    ULONGLONG GetLength() const;
    void Close();

private:
    CFtpConnection* m_pConnection;
    DWORD_PTR m_dwContext;
    HINTERNET m_hFind = nullptr;
    WIN32_FIND_DATAA m_next = {};
    WIN32_FIND_DATAA m_current = {};
    BOOL m_bHasNext = FALSE;
};
