// Thrown when memory runs out, or when a memory file cannot grow.
#pragma once

#include "platform/afx/CException.h"

class CMemoryException : public CException
{
    DECLARE_DYNAMIC(CMemoryException)

public:
    BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) const override;
};

[[noreturn]] void AfxThrowMemoryException();
