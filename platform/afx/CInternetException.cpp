/*
 * Turns a failed internet call into a heap-allocated exception that carries the error number and
 * the caller's context.
 */
#include "platform/afx/CInternetException.h"

#include <windows.h>

IMPLEMENT_DYNAMIC(CInternetException, CException)

void AfxThrowInternetException(DWORD_PTR dwContext, DWORD dwError)
{
    CInternetException* exception = new CInternetException(dwError != 0 ? dwError : ::GetLastError());
    exception->m_dwContext = dwContext;
    throw exception;
}
