/*
 * Gives WinINet's notices fixed texts and passes them to the owner. A notice without a text, or
 * without an owner to show it, ends here and cannot raise the cancel flag. This code sets the flag
 * but never clears it, and the FTP functions read it after their blocking calls.
 */
#include "support/internet/CQZWinInetInternetSession.h"

#include "support/internet/CQZWinInetFunctions.h"

LPCTSTR CQZWinInetInternetSession::StatusText(DWORD dwInternetStatus, DWORD_PTR dwContext)
{
    const bool ftpContext = dwContext == 4 || dwContext == 5;
    switch (dwInternetStatus) {
    case INTERNET_STATUS_RESOLVING_NAME: return "Resolving host name.";
    case INTERNET_STATUS_NAME_RESOLVED: return "Host name resolved.";
    case INTERNET_STATUS_CONNECTING_TO_SERVER: return "Connecting to server.";
    case INTERNET_STATUS_CONNECTED_TO_SERVER: return "Connected to server.";
    case INTERNET_STATUS_CLOSING_CONNECTION: return "Closing connection to server.";
    case INTERNET_STATUS_CONNECTION_CLOSED: return "Connection closed with server.";
    case INTERNET_STATUS_HANDLE_CREATED: return ftpContext ? "Creating handle." : nullptr;
    case INTERNET_STATUS_HANDLE_CLOSING: return ftpContext ? "Closing handle." : nullptr;
    case INTERNET_STATUS_REQUEST_COMPLETE: return "Request Complete..";
    case INTERNET_STATUS_REDIRECT: return "Redirecting.";
    default: return nullptr;
    }
}

void CQZWinInetInternetSession::OnStatusCallback(DWORD_PTR dwContext, DWORD dwInternetStatus, LPVOID, DWORD)
{
    if (m_pOwner == nullptr)
        return;
    const LPCTSTR text = StatusText(dwInternetStatus, dwContext);
    if (text == nullptr)
        return;
    // Zeros and an empty time accompany a notice that carries only text.
    if (m_pOwner->OnStatus(0, 0, 0.0, 0, CString(), text) == 0)
        m_bCancel = 1;
    // Copies the owner's cancel, so code that checks only the session sees it too.
    if (m_pOwner->m_bCancel)
        m_bCancel = 1;
}
