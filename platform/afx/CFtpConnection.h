// A logged-in connection to an FTP server: its current folder, new folders
// and remote files to read.
#pragma once

#include "platform/afx/CInternetConnection.h"

class CInternetFile;

class CFtpConnection : public CInternetConnection
{
public:
    // Connects and logs in; throws on failure.
    CFtpConnection(CInternetSession* pSession, LPCTSTR pstrServer, LPCTSTR pstrUserName, LPCTSTR pstrPassword,
                   DWORD_PTR dwContext, INTERNET_PORT nPort, BOOL bPassive);

    BOOL GetCurrentDirectory(CString& strDirName) const;
    BOOL SetCurrentDirectory(LPCTSTR pstrDirName);
    BOOL CreateDirectory(LPCTSTR pstrDirName);
    // A new remote file the caller deletes; throws on failure.
    CInternetFile* OpenFile(LPCTSTR pstrFileName, DWORD dwAccess, DWORD dwFlags, DWORD_PTR dwContext);
};
