/*
 * Keeps the failure's details unchanged and passes the stored text, with the caller's buffer and
 * its size, to the base's CopyMessage.
 */
#include "ui/slideshow/CThreadException.h"

IMPLEMENT_DYNAMIC(CThreadException, CException)

CThreadException::CThreadException(const CThread* pThread, const CString& strMessage, int nCode)
    : m_pThread(pThread), m_strMessage(strMessage), m_nCode(nCode)
{}

BOOL CThreadException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const
{
    return CopyMessage(m_strMessage, lpszError, nMaxError, pnHelpContext);
}
