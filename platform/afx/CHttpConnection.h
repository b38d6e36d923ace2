// A connection to an HTTP server; requests are opened on it.
#pragma once

#include "platform/afx/CInternetConnection.h"

class CHttpFile;

class CHttpConnection : public CInternetConnection
{
public:
    enum {
        HTTP_VERB_POST = 0,
        HTTP_VERB_GET = 1,
    };

    CHttpConnection(CInternetSession* pSession, LPCTSTR pstrServer, INTERNET_PORT nPort, LPCTSTR pstrUserName,
                    LPCTSTR pstrPassword, DWORD_PTR dwContext);

    // A new request the caller deletes; throws on failure.
    CHttpFile* OpenRequest(int nVerb, LPCTSTR pstrObjectName, LPCTSTR pstrReferer, DWORD_PTR dwContext,
                           LPCTSTR* ppstrAcceptTypes, LPCTSTR pstrVersion, DWORD dwFlags);
};
