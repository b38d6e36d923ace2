/*
 * Opens a WinINet session, makes connections from it and passes WinINet's status notices to a
 * virtual method. The static StatusThunk has no object to work with, so it calls the newest
 * session in a per-thread list that EnableStatusCallback keeps. Enable the callback before making
 * connections, because WinINet handles inherit it when they are created. Close takes the session
 * off the list and then closes its handle.
 */
#include "platform/afx/CInternetSession.h"

#include "platform/afx/CFtpConnection.h"
#include "platform/afx/CHttpConnection.h"
#include "platform/afx/CInternetException.h"

#include <algorithm>
#include <vector>

namespace {

// WinINet hands its notices the handle's context, not the session: the
// sessions with a callback on this thread, the newest last. A session made
// while another one waits (a script run from a progress report) takes the
// notices until it is gone.
thread_local std::vector<CInternetSession*> t_callbackSessions;

}  // namespace

CInternetSession::CInternetSession(LPCTSTR pstrAgent, DWORD_PTR dwContext, DWORD dwAccessType, LPCTSTR pstrProxyName,
                                   LPCTSTR pstrProxyBypass, DWORD dwFlags)
    : m_dwContext(dwContext)
{
    m_hSession = ::InternetOpenA(pstrAgent, dwAccessType, pstrProxyName, pstrProxyBypass, dwFlags);
    if (m_hSession == nullptr)
        AfxThrowInternetException(dwContext);
}

CInternetSession::~CInternetSession()
{
    // Named with its class because virtual calls no longer reach a derived override once
    // destruction has come this far.
    CInternetSession::Close();
}

void CInternetSession::SetOption(DWORD dwOption, DWORD dwValue)
{
    if (!::InternetSetOptionA(m_hSession, dwOption, &dwValue, sizeof(dwValue)))
        AfxThrowInternetException(m_dwContext);
}

BOOL CInternetSession::EnableStatusCallback(BOOL bEnable)
{
    // Asking for the state already set changes nothing and returns TRUE; a closed session returns
    // FALSE.
    if (m_hSession == nullptr || bEnable == m_bCallbackEnabled)
        return m_hSession != nullptr;
    const INTERNET_STATUS_CALLBACK callback = bEnable ? &CInternetSession::StatusThunk : nullptr;
    if (::InternetSetStatusCallbackA(m_hSession, callback) == INTERNET_INVALID_STATUS_CALLBACK)
        return FALSE;
    m_bCallbackEnabled = bEnable;
    // The list belongs to the calling thread, so a session must be disabled on the thread that
    // enabled it.
    auto& sessions = t_callbackSessions;
    if (bEnable)
        sessions.push_back(this);
    else
        sessions.erase(std::remove(sessions.begin(), sessions.end(), this), sessions.end());
    return TRUE;
}

void CInternetSession::OnStatusCallback(DWORD_PTR, DWORD, LPVOID, DWORD) {}

void CALLBACK CInternetSession::StatusThunk(HINTERNET, DWORD_PTR dwContext, DWORD dwInternetStatus,
                                            LPVOID lpvStatusInformation, DWORD dwStatusInformationLength)
{
    // A handle can still send notices after the last session has left the list; back() on an empty
    // vector would be undefined.
    if (t_callbackSessions.empty())
        return;
    t_callbackSessions.back()->OnStatusCallback(dwContext, dwInternetStatus, lpvStatusInformation,
                                                dwStatusInformationLength);
}

CHttpConnection* CInternetSession::GetHttpConnection(LPCTSTR pstrServer, INTERNET_PORT nPort, LPCTSTR pstrUserName,
                                                     LPCTSTR pstrPassword)
{
    return new CHttpConnection(this, pstrServer, nPort, pstrUserName, pstrPassword, m_dwContext);
}

CFtpConnection* CInternetSession::GetFtpConnection(LPCTSTR pstrServer, LPCTSTR pstrUserName, LPCTSTR pstrPassword,
                                                   INTERNET_PORT nPort, BOOL bPassive)
{
    return new CFtpConnection(this, pstrServer, pstrUserName, pstrPassword, m_dwContext, nPort, bPassive);
}

void CInternetSession::Close()
{
    // Leaving the list comes first, as notices raised while the handle closes would otherwise call
    // into this session.
    EnableStatusCallback(FALSE);
    if (m_hSession != nullptr)
        ::InternetCloseHandle(m_hSession);
    m_hSession = nullptr;
}
