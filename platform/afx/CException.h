// The base of the library's exceptions. They are thrown as pointers made
// with new and caught as pointers; the catcher calls Delete():
//     catch (CException* e) { ...; e->Delete(); }
#pragma once

#include "platform/afx/CObject.h"

class CException : public CObject
{
    DECLARE_DYNAMIC(CException)

public:
    explicit CException(BOOL bAutoDelete = TRUE) : m_bAutoDelete(bAutoDelete) {}

    // Frees a heap exception; one made on the stack (bAutoDelete FALSE) stays.
    void Delete();

    // Overridables: copies the message into the caller's buffer (always
    // terminated, cut to fit); FALSE when the exception has no message.
    virtual BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) const;
    // Shows the message in a box of the given type (MB_ flags) through the
    // procedure the window layer installs (the application does, as it is
    // made), and returns the box's answer; 0 when none is installed.
    virtual int ReportError(UINT nType = 0, UINT nMessageID = 0);

    BOOL m_bAutoDelete;

protected:
    static BOOL CopyMessage(LPCTSTR lpszMessage, LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext);
};

// The message box behind CException::ReportError: the text (empty when the
// exception has none), the box type and the caller's fallback string id.
typedef int (*AFX_REPORT_ERROR_PROC)(LPCTSTR lpszText, UINT nType, UINT nMessageID);
void AfxSetReportErrorProc(AFX_REPORT_ERROR_PROC pfnReportError);
