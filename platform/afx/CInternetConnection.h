// A connection to one server (InternetConnect), made by a session.
#pragma once

#include "platform/afx/CString.h"

#include <windows.h>
#include <wininet.h>

class CInternetSession;

class CInternetConnection
{
public:
    virtual ~CInternetConnection();
    CInternetConnection(const CInternetConnection&) = delete;
    CInternetConnection& operator=(const CInternetConnection&) = delete;

    virtual void Close();
    CInternetSession* GetSession() const { return m_pSession; }
    DWORD_PTR GetContext() const { return m_dwContext; }
    operator HINTERNET() const { return m_hConnection; }

protected:
    // Throws CInternetException when the connection cannot be made.
    CInternetConnection(CInternetSession* pSession, LPCTSTR pstrServer, INTERNET_PORT nPort, LPCTSTR pstrUserName,
                        LPCTSTR pstrPassword, DWORD dwService, DWORD dwFlags, DWORD_PTR dwContext);

    HINTERNET m_hConnection = nullptr;
    CInternetSession* m_pSession;
    DWORD_PTR m_dwContext;
};
