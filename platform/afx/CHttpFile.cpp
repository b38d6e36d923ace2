/*
 * Sends an HTTP request and reads its status, headers and options through the one request handle.
 * SendRequest comes first, as the status and answer headers exist only once the server has
 * replied. SendRequest and QueryInfoStatusCode throw on failure; the other methods return the
 * system's result.
 */
#include "platform/afx/CHttpFile.h"

#include "platform/afx/CInternetException.h"

#include <cstring>
#include <vector>

BOOL CHttpFile::SendRequest(LPCTSTR pstrHeaders, DWORD dwHeadersLen, LPVOID lpOptional, DWORD dwOptionalLen)
{
    if (!::HttpSendRequestA(m_hFile, pstrHeaders, dwHeadersLen, lpOptional, dwOptionalLen))
        AfxThrowInternetException(m_dwContext);
    return TRUE;
}

BOOL CHttpFile::QueryInfoStatusCode(DWORD& dwStatusCode) const
{
    DWORD length = sizeof(dwStatusCode);
    // The number flag makes WinINet convert the status text, so it writes a DWORD straight into
    // the caller's variable.
    if (!::HttpQueryInfoA(m_hFile, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &dwStatusCode, &length, nullptr))
        AfxThrowInternetException(m_dwContext);
    return TRUE;
}

BOOL CHttpFile::QueryInfo(DWORD dwInfoLevel, CString& strValue) const
{
    std::vector<char> buffer(256);
    DWORD length = static_cast<DWORD>(buffer.size());
    if (!::HttpQueryInfoA(m_hFile, dwInfoLevel, buffer.data(), &length, nullptr)) {
        if (::GetLastError() != ERROR_INSUFFICIENT_BUFFER)
            return FALSE;
        // length now holds the size needed: if it says 301, the buffer grows to 302 bytes and the
        // query is repeated.
        buffer.resize(length + 1);
        length = static_cast<DWORD>(buffer.size());
        if (!::HttpQueryInfoA(m_hFile, dwInfoLevel, buffer.data(), &length, nullptr))
            return FALSE;
    }
    // The text ends at the first zero byte or after length bytes, whichever comes first.
    strValue = CString(buffer.data(), static_cast<int>(strnlen(buffer.data(), length)));
    return TRUE;
}

BOOL CHttpFile::QueryOption(DWORD dwOption, DWORD& dwValue) const
{
    DWORD length = sizeof(dwValue);
    return ::InternetQueryOptionA(m_hFile, dwOption, &dwValue, &length);
}

BOOL CHttpFile::SetOption(DWORD dwOption, DWORD dwValue)
{
    return ::InternetSetOptionA(m_hFile, dwOption, &dwValue, sizeof(dwValue));
}

BOOL CHttpFile::SetOption(DWORD dwOption, LPVOID lpBuffer, DWORD dwBufferLength)
{
    return ::InternetSetOptionA(m_hFile, dwOption, lpBuffer, dwBufferLength);
}

DWORD CHttpFile::ErrorDlg(HWND hParent, DWORD dwError, DWORD dwFlags)
{
    return ::InternetErrorDlg(hParent, m_hFile, dwError, dwFlags, nullptr);
}
