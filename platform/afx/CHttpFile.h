// An HTTP request: sent with headers and a body, then read as a file.
#pragma once

#include "platform/afx/CInternetFile.h"

class CHttpFile : public CInternetFile
{
public:
    using CInternetFile::CInternetFile;

    // Throws CInternetException when the request cannot be sent.
    BOOL SendRequest(LPCTSTR pstrHeaders = nullptr, DWORD dwHeadersLen = 0, LPVOID lpOptional = nullptr,
                     DWORD dwOptionalLen = 0);
    // Throws when the answer has no status.
    BOOL QueryInfoStatusCode(DWORD& dwStatusCode) const;
    // FALSE when the answer lacks the header.
    BOOL QueryInfo(DWORD dwInfoLevel, CString& strValue) const;
    BOOL QueryOption(DWORD dwOption, DWORD& dwValue) const;
    BOOL SetOption(DWORD dwOption, DWORD dwValue);
    BOOL SetOption(DWORD dwOption, LPVOID lpBuffer, DWORD dwBufferLength);
    // The system's dialog for an error of this request (InternetErrorDlg).
    DWORD ErrorDlg(HWND hParent, DWORD dwError, DWORD dwFlags);
};
