// A dispatch call that the object refused or that failed: the call's result
// and, when the object filled it in, its own error code and description.
// Thrown as a pointer, like every exception of the library.
#pragma once

#include "platform/afx/CException.h"
#include "platform/afx/CString.h"

class COleDispatchException : public CException
{
    DECLARE_DYNAMIC(COleDispatchException)

public:
    COleDispatchException(HRESULT hr, WORD wCode, LPCTSTR pszDescription);

    BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) const override;

    HRESULT m_scError;  // what Invoke answered
    WORD m_wCode;       // the object's own code, 0 when it gave none
    CString m_strDescription;
};

// Throws a new COleDispatchException.
[[noreturn]] void AfxThrowOleDispatchException(HRESULT hr, WORD wCode = 0, LPCTSTR pszDescription = nullptr);
