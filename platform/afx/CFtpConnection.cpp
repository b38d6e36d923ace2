/*
 * Runs FTP operations on the connection handle that the base constructor opens for the FTP
 * service. The folder methods report failure through their result, with the reason left in
 * GetLastError, while OpenFile throws.
 */
#include "platform/afx/CFtpConnection.h"

#include "platform/afx/CInternetException.h"
#include "platform/afx/CInternetFile.h"

#include <vector>

CFtpConnection::CFtpConnection(CInternetSession* pSession, LPCTSTR pstrServer, LPCTSTR pstrUserName,
                               LPCTSTR pstrPassword, DWORD_PTR dwContext, INTERNET_PORT nPort, BOOL bPassive)
    : CInternetConnection(pSession, pstrServer, nPort, pstrUserName, pstrPassword, INTERNET_SERVICE_FTP,
                          bPassive ? INTERNET_FLAG_PASSIVE : 0, dwContext)
{}

BOOL CFtpConnection::GetCurrentDirectory(CString& strDirName) const
{
    // The first try has room for MAX_PATH characters and a terminator. If that is too small,
    // WinINet puts the needed size in length, and the second try uses a buffer one byte larger
    // than that. strDirName changes only on success.
    std::vector<char> buffer(MAX_PATH + 1);
    DWORD length = static_cast<DWORD>(buffer.size());
    if (!::FtpGetCurrentDirectoryA(m_hConnection, buffer.data(), &length)) {
        if (::GetLastError() != ERROR_INSUFFICIENT_BUFFER)
            return FALSE;
        buffer.resize(length + 1);
        length = static_cast<DWORD>(buffer.size());
        if (!::FtpGetCurrentDirectoryA(m_hConnection, buffer.data(), &length))
            return FALSE;
    }
    strDirName = buffer.data();
    return TRUE;
}

BOOL CFtpConnection::SetCurrentDirectory(LPCTSTR pstrDirName)
{
    return ::FtpSetCurrentDirectoryA(m_hConnection, pstrDirName);
}

BOOL CFtpConnection::CreateDirectory(LPCTSTR pstrDirName)
{
    return ::FtpCreateDirectoryA(m_hConnection, pstrDirName);
}

CInternetFile* CFtpConnection::OpenFile(LPCTSTR pstrFileName, DWORD dwAccess, DWORD dwFlags, DWORD_PTR dwContext)
{
    HINTERNET file = ::FtpOpenFileA(m_hConnection, pstrFileName, dwAccess, dwFlags, dwContext);
    // Checked before the file object is made, so a CInternetFile is not built on a null handle.
    if (file == nullptr)
        AfxThrowInternetException(dwContext);
    return new CInternetFile(file, dwContext);
}
