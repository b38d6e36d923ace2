/*
 * Hands clicks and arrow keys to the owner along with the parent window, where the group's other
 * buttons sit.
 */
#include "ui/checkradio/CQVSRadioButton.h"

IMPLEMENT_DYNAMIC(CQVSRadioButton, CQVSCheckControl)

void CQVSRadioButton::ApplyClick()
{
    CCheckControlOwner* pOwner = Owner();
    CWnd* pParent = GetParent();
    // A button already checked asks for nothing.
    if (pOwner == nullptr || pParent == nullptr || GetCheck() != 0)
        return;
    pOwner->SelectInGroup(pParent);
}

void CQVSRadioButton::OnArrowKey(UINT nKey)
{
    CCheckControlOwner* pOwner = Owner();
    CWnd* pParent = GetParent();
    if (pOwner == nullptr || pParent == nullptr)
        return;
    pOwner->MoveInGroup(pParent, nKey);
}
