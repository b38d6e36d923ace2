// The edit field of a drop-down combo box, taken over so that its keys
// reach the combo box's object: Tab moves the focus and is not typed, and
// every key waits as "On Key" locals until the combo box raises the event
// from a message it posts to itself.
#pragma once

#include "platform/afxwin/CEdit.h"

class CQZComboBox;

class CSubClassEdit : public CEdit
{
public:
    // Null until the combo box attached the edit window.
    CQZComboBox* m_pCombo = nullptr;
    // The locals of the last key not yet reported; empty when none waits.
    CString m_strPendingKey;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    void OnKeyDown(UINT nKey, UINT, UINT);
    void OnSysKeyDown(UINT nKey, UINT, UINT);
    void OnChar(UINT nChar, UINT, UINT);

    DECLARE_MESSAGE_MAP()

private:
    void KeyPrelude(UINT nKey);
};
