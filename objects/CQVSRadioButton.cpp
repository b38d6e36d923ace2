/*
 * Leaves the selection to the parent window: both handlers send it a message with the owning
 * object and wait for it to return, and neither changes the check state itself.
 */
#include "objects/CQVSRadioButton.h"

#include "core/view/ViewMessages.h"
#include "objects/CQuorvelaRadioButtonObject.h"

IMPLEMENT_DYNAMIC(CQVSRadioButton, CQVSCheckControl)

CQVSRadioButton::CQVSRadioButton(CQuorvelaRadioButtonObject* pOwner) : CQVSCheckControl(FALSE, pOwner) {}

void CQVSRadioButton::ApplyClick()
{
    CQuorvelaCheckObject* pOwner = Owner();
    CWnd* pParent = GetParent();
    if (pOwner == nullptr || pParent == nullptr || GetCheck() != 0)
        return;
    // Converted to the base class before it becomes an integer, so the receiver must cast it back
    // to exactly CQuorvelaBaseObject*.
    pParent->SendMessage(WM_QZ_RADIOCLICKED, reinterpret_cast<WPARAM>(static_cast<CQuorvelaBaseObject*>(pOwner)));
}

void CQVSRadioButton::OnArrowKey(UINT nKey)
{
    CQuorvelaCheckObject* pOwner = Owner();
    CWnd* pParent = GetParent();
    if (pOwner == nullptr || pParent == nullptr)
        return;
    pParent->SendMessage(WM_QZ_RADIOARROWKEY, nKey, reinterpret_cast<LPARAM>(static_cast<CQuorvelaBaseObject*>(pOwner)));
}
