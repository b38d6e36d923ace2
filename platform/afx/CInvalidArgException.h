// Thrown when a caller passes an argument outside what a member accepts
// (an index past the end of an array, a null list position ...).
#pragma once

#include "platform/afx/CException.h"

class CInvalidArgException : public CException
{
    DECLARE_DYNAMIC(CInvalidArgException)

public:
    BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) const override;
};

[[noreturn]] void AfxThrowInvalidArgException();
