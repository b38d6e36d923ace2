/*
 * Carries out a dialog's data exchange one control at a time: each DDX function finds its control
 * by id and copies the value in the direction m_bSaveAndValidate gives. Fail throws, so a missing
 * control ends the whole exchange and leaves the later fields untouched.
 */
#include "platform/afxwin/CDataExchange.h"

#include "platform/afxwin/CWnd.h"

HWND CDataExchange::PrepareCtrl(int id)
{
    HWND control = ::GetDlgItem(m_pDlgWnd->m_hWnd, id);
    if (control == nullptr)
        Fail();
    return control;
}

void CDataExchange::Fail()
{
    throw Failure{};
}

void DDX_Control(CDataExchange* exchange, int id, CWnd& control)
{
    // The exchange runs again on each UpdateData, but a control is subclassed only once.
    if (control.m_hWnd != nullptr)
        return;
    HWND hwnd = exchange->PrepareCtrl(id);
    if (!control.SubclassWindow(hwnd))
        exchange->Fail();
}

void DDX_Text(CDataExchange* exchange, int id, CString& value)
{
    HWND control = exchange->PrepareCtrl(id);
    if (!exchange->m_bSaveAndValidate) {
        ::SetWindowTextA(control, value);
        return;
    }
    CWnd::FromHandle(control)->GetWindowText(value);
}

void DDX_Check(CDataExchange* exchange, int id, BOOL& value)
{
    HWND control = exchange->PrepareCtrl(id);
    if (!exchange->m_bSaveAndValidate) {
        ::SendMessageA(control, BM_SETCHECK, value ? BST_CHECKED : BST_UNCHECKED, 0);
        return;
    }
    // The indeterminate state of a three-state box also reads as FALSE.
    value = ::SendMessageA(control, BM_GETCHECK, 0, 0) == BST_CHECKED;
}
