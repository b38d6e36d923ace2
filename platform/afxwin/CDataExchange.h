// Moves values between a dialog's controls and its members (DDX_*), in
// the direction UpdateData asks for.
#pragma once

#include "platform/afx/Afx.h"

class CWnd;

class CDataExchange
{
public:
    // Thrown by Fail: UpdateData catches it and reports FALSE.
    struct Failure
    {};

    CDataExchange(CWnd* dialog, BOOL saveAndValidate) : m_pDlgWnd(dialog), m_bSaveAndValidate(saveAndValidate) {}

    // The control with this id; fails the exchange when there is none.
    HWND PrepareCtrl(int id);
    [[noreturn]] void Fail();

    CWnd* m_pDlgWnd;
    BOOL m_bSaveAndValidate;
};

// Attaches the control to the object the first time (SubclassDlgItem).
void DDX_Control(CDataExchange* exchange, int id, CWnd& control);
// The control's text and the member.
void DDX_Text(CDataExchange* exchange, int id, CString& value);
// A check box's state and the member.
void DDX_Check(CDataExchange* exchange, int id, BOOL& value);
