/*
 * Builds and throws the exception for a dispatch call that went wrong; its message is the stored
 * description or, when that is empty, one made from the result code.
 */
#include "platform/afxwin/COleDispatchException.h"

IMPLEMENT_DYNAMIC(COleDispatchException, CException)

COleDispatchException::COleDispatchException(HRESULT hr, WORD wCode, LPCTSTR pszDescription)
    : m_scError(hr), m_wCode(wCode), m_strDescription(pszDescription != nullptr ? pszDescription : "")
{}

BOOL COleDispatchException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const
{
    CString strMessage = m_strDescription;
    // A null description was stored as empty text, so it ends here too: 0x80020009 reads "Dispatch
    // call failed (0x80020009)."
    if (strMessage.IsEmpty())
        strMessage.Format("Dispatch call failed (0x%08lX).", static_cast<unsigned long>(m_scError));
    return CopyMessage(strMessage, lpszError, nMaxError, pnHelpContext);
}

void AfxThrowOleDispatchException(HRESULT hr, WORD wCode, LPCTSTR pszDescription)
{
    throw new COleDispatchException(hr, wCode, pszDescription);
}
