// The document's services of the HTTP and FTPWI libraries.
#include "core/document/CRuntimeDoc.h"

#include "core/script/CLUAEngine.h"

void ClearHTTPErrorInfo()
{
    SetHTTPErrorInfo(0, 0);
}

// Without a document both values are dropped and the getters below answer 0, so callers need no
// check of their own.
void SetHTTPErrorInfo(DWORD dwNumber, DWORD dwStatus)
{
    if (g_pRuntimeDoc == nullptr)
        return;
    g_pRuntimeDoc->m_dwLastInternetError = dwNumber;
    g_pRuntimeDoc->m_dwLastHTTPStatus = dwStatus;
}

DWORD GetHTTPErrorNumber()
{
    return g_pRuntimeDoc != nullptr ? g_pRuntimeDoc->m_dwLastInternetError : 0;
}

DWORD GetHTTPStatusCode()
{
    return g_pRuntimeDoc != nullptr ? g_pRuntimeDoc->m_dwLastHTTPStatus : 0;
}

void ClearFTPErrorNumber()
{
    SetFTPErrorNumber(0);
}

void SetFTPErrorNumber(DWORD dwNumber)
{
    if (g_pRuntimeDoc != nullptr)
        g_pRuntimeDoc->m_dwLastFTPError = dwNumber;
}

DWORD GetFTPErrorNumber()
{
    return g_pRuntimeDoc != nullptr ? g_pRuntimeDoc->m_dwLastFTPError : 0;
}

// The script global is read at each call, so a script can change it between two requests. Without
// a document the answer is FALSE.
BOOL GetIgnoreInvalidCertificate()
{
    return g_pRuntimeDoc != nullptr && g_pRuntimeDoc->GetScriptEngine().GetGlobalBoolean("_IgnoreInvalidCertificate");
}
