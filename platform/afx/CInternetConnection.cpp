/*
 * Owns one WinINet connection handle from construction to Close, for whichever service the derived
 * class names. The session is dereferenced at once, so it must not be null.
 */
#include "platform/afx/CInternetConnection.h"

#include "platform/afx/CInternetException.h"
#include "platform/afx/CInternetSession.h"

CInternetConnection::CInternetConnection(CInternetSession* pSession, LPCTSTR pstrServer, INTERNET_PORT nPort,
                                         LPCTSTR pstrUserName, LPCTSTR pstrPassword, DWORD dwService, DWORD dwFlags,
                                         DWORD_PTR dwContext)
    : m_pSession(pSession), m_dwContext(dwContext)
{
    m_hConnection =
        ::InternetConnectA(*pSession, pstrServer, nPort, pstrUserName, pstrPassword, dwService, dwFlags, dwContext);
    // If this throws, the destructor does not run, and there is no handle to release.
    if (m_hConnection == nullptr)
        AfxThrowInternetException(dwContext);
}

CInternetConnection::~CInternetConnection()
{
    CInternetConnection::Close();
}

void CInternetConnection::Close()
{
    if (m_hConnection != nullptr)
        ::InternetCloseHandle(m_hConnection);
    // Clearing the handle makes a second Close harmless, such as the destructor's after an
    // explicit one.
    m_hConnection = nullptr;
}
