// The system's web browser ActiveX control in a child window: made by its
// class id, driven through its dispatch interface by dispatch id. Every
// call throws COleDispatchException when the control refuses it or fails.
#pragma once

#include "platform/afxwin/CWnd.h"

class CWebBrowser2 : public CWnd
{
    DECLARE_DYNCREATE(CWebBrowser2)

public:
    static const CLSID kClassId;

    // The control as a child window; FALSE when it cannot be made, with no
    // window left.
    BOOL Create(LPCTSTR pszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParent, UINT nId);

    // Methods
    void GoBack();
    void GoForward();
    // The address, with the four optional arguments (flags, target frame,
    // post data, headers) left empty.
    void Navigate(LPCTSTR pszURL);
    void Stop();
    void Refresh();
    void ExecWB(long nCommand, long nOption);

    // Properties got
    // The document's dispatch interface (the caller releases it), or null.
    LPDISPATCH GetDocument();
    CString GetLocationURL();

private:
    void Call(DISPID id);
};
