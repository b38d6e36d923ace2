// Thrown by the internet classes when a WinINet call fails: the WinINet (or
// system) error number and the context of the call.
#pragma once

#include "platform/afx/CException.h"

class CInternetException : public CException
{
    DECLARE_DYNAMIC(CInternetException)

public:
    explicit CInternetException(DWORD dwError) : m_dwError(dwError) {}

    DWORD m_dwError;
    DWORD_PTR m_dwContext = 0;
};

// Throws a new CInternetException with the error (GetLastError when 0).
[[noreturn]] void AfxThrowInternetException(DWORD_PTR dwContext, DWORD dwError = 0);
