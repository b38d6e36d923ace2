// A WinINet session (InternetOpen) with its status callback and the
// connections made from it. Used synchronously on one thread.
#pragma once

#include "platform/afx/CString.h"

#include <windows.h>
#include <wininet.h>

class CHttpConnection;
class CFtpConnection;

class CInternetSession
{
public:
    // Throws CInternetException when WinINet cannot open the session.
    CInternetSession(LPCTSTR pstrAgent, DWORD_PTR dwContext, DWORD dwAccessType, LPCTSTR pstrProxyName,
                     LPCTSTR pstrProxyBypass, DWORD dwFlags);
    virtual ~CInternetSession();
    CInternetSession(const CInternetSession&) = delete;
    CInternetSession& operator=(const CInternetSession&) = delete;

    // Numeric options (time-outs); throws on failure.
    void SetOption(DWORD dwOption, DWORD dwValue);

    // While enabled, WinINet's notices for this session's handles (of a
    // nonzero context) reach OnStatusCallback on the calling thread.
    BOOL EnableStatusCallback(BOOL bEnable = TRUE);
    virtual void OnStatusCallback(DWORD_PTR dwContext, DWORD dwInternetStatus, LPVOID lpvStatusInformation,
                                  DWORD dwStatusInformationLength);

    // New connections the caller deletes; throw on failure.
    CHttpConnection* GetHttpConnection(LPCTSTR pstrServer, INTERNET_PORT nPort, LPCTSTR pstrUserName = nullptr,
                                       LPCTSTR pstrPassword = nullptr);
    CFtpConnection* GetFtpConnection(LPCTSTR pstrServer, LPCTSTR pstrUserName, LPCTSTR pstrPassword,
                                     INTERNET_PORT nPort, BOOL bPassive);

    virtual void Close();
    DWORD_PTR GetContext() const { return m_dwContext; }
    operator HINTERNET() const { return m_hSession; }

private:
    static void CALLBACK StatusThunk(HINTERNET hInternet, DWORD_PTR dwContext, DWORD dwInternetStatus,
                                     LPVOID lpvStatusInformation, DWORD dwStatusInformationLength);

    HINTERNET m_hSession = nullptr;
    DWORD_PTR m_dwContext;
    BOOL m_bCallbackEnabled = FALSE;
};
