/*
 * Passes the keys of a combo box's edit field to the combo box: the edit control handles a key
 * first, then KeyPrelude moves the focus on Tab and stores the key's locals before posting the
 * message that reports them.
 */
#include "ui/lists/CSubClassEdit.h"

#include "ui/lists/CQZComboBox.h"

BEGIN_MESSAGE_MAP(CSubClassEdit, CEdit)
    ON_WM_KEYDOWN()
    ON_WM_SYSKEYDOWN()
    ON_WM_CHAR()
END_MESSAGE_MAP()

LRESULT CSubClassEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A script run from here may destroy the combo box, and this edit with it.
    if (m_pCombo == nullptr)
        return CEdit::WindowProc(message, wParam, lParam);
    CQZComboBox::HandlerScope comboAtWork(*m_pCombo);
    return CEdit::WindowProc(message, wParam, lParam);
}

void CSubClassEdit::OnKeyDown(UINT nKey, UINT, UINT)
{
    Default();
    KeyPrelude(nKey);
}

void CSubClassEdit::OnSysKeyDown(UINT nKey, UINT, UINT)
{
    Default();
    KeyPrelude(nKey);
}

void CSubClassEdit::OnChar(UINT nChar, UINT, UINT)
{
    if (nChar != '\t')
        Default();
}

void CSubClassEdit::KeyPrelude(UINT nKey)
{
    if (m_pCombo == nullptr)
        return;
    CListControlOwner* pOwner = m_pCombo->GetOwner();
    // GetKeyState is negative while Shift is held, so plain Tab passes true and Shift+Tab false.
    if (nKey == VK_TAB && pOwner != nullptr)
        pOwner->MoveTabFocus(::GetKeyState(VK_SHIFT) >= 0);
    m_strPendingKey = ControlKeyLocals(nKey);
    m_pCombo->PostMessage(WM_TIMER, CQZComboBox::timerEditKey);
}
