/*
 * Implements the shared parts of the exceptions: self-deletion, bounded copying of messages and
 * reporting to the user. ReportError gets its text through the virtual GetErrorMessage and hands
 * it to one process-wide procedure, which must be installed first for a box to appear.
 */
#include "platform/afx/CException.h"

#include <algorithm>
#include <cstring>

IMPLEMENT_DYNAMIC(CException, CObject)

namespace {
AFX_REPORT_ERROR_PROC g_pfnReportError = nullptr;
}

void AfxSetReportErrorProc(AFX_REPORT_ERROR_PROC pfnReportError)
{
    g_pfnReportError = pfnReportError;
}

void CException::Delete()
{
    if (m_bAutoDelete)
        delete this;
}

// The base has no text, so it leaves an empty string that ReportError can pass on without looking
// at the result.
BOOL CException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const
{
    if (pnHelpContext)
        *pnHelpContext = 0;
    if (lpszError && nMaxError > 0)
        *lpszError = '\0';
    return FALSE;
}

BOOL CException::CopyMessage(LPCTSTR lpszMessage, LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext)
{
    if (pnHelpContext)
        *pnHelpContext = 0;
    if (!lpszError || nMaxError == 0)
        return FALSE;
    // One place is kept for the terminator: with nMaxError 5, "abcdef" is stored as "abcd" and a
    // zero.
    size_t length = std::min<size_t>(std::strlen(lpszMessage), nMaxError - 1);
    std::memcpy(lpszError, lpszMessage, length);
    lpszError[length] = '\0';
    return TRUE;
}

int CException::ReportError(UINT nType, UINT nMessageID)
{
    if (!g_pfnReportError)
        return 0;
    char message[512];
    GetErrorMessage(message, sizeof(message));
    return g_pfnReportError(message, nType, nMessageID);
}
