/*
 * Opens HTTP requests on the connection handle made by the base constructor. OpenRequest only
 * prepares a request; nothing of it is sent until SendRequest is called on the returned CHttpFile.
 */
#include "platform/afx/CHttpConnection.h"

#include "platform/afx/CHttpFile.h"
#include "platform/afx/CInternetException.h"

CHttpConnection::CHttpConnection(CInternetSession* pSession, LPCTSTR pstrServer, INTERNET_PORT nPort,
                                 LPCTSTR pstrUserName, LPCTSTR pstrPassword, DWORD_PTR dwContext)
    : CInternetConnection(pSession, pstrServer, nPort, pstrUserName, pstrPassword, INTERNET_SERVICE_HTTP, 0, dwContext)
{}

CHttpFile* CHttpConnection::OpenRequest(int nVerb, LPCTSTR pstrObjectName, LPCTSTR pstrReferer, DWORD_PTR dwContext,
                                        LPCTSTR* ppstrAcceptTypes, LPCTSTR pstrVersion, DWORD dwFlags)
{
    // Any value other than HTTP_VERB_GET becomes POST, so 1 gives "GET" while 0 and an unknown 7
    // both give "POST".
    const LPCTSTR verb = nVerb == HTTP_VERB_GET ? "GET" : "POST";
    HINTERNET request = ::HttpOpenRequestA(m_hConnection, verb, pstrObjectName, pstrVersion, pstrReferer,
                                           ppstrAcceptTypes, dwFlags, dwContext);
    if (request == nullptr)
        AfxThrowInternetException(dwContext);
    return new CHttpFile(request, dwContext);
}
