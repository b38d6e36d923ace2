/*
 * Passes the button's hooks and mouse messages on to the page object that owns it. The handlers
 * ask Owner() first and leave the object alone when it answers null, so a discarded control no
 * longer reaches it.
 */
#include "objects/CQVSCheckControl.h"

#include "objects/CQuorvelaCheckObject.h"

IMPLEMENT_DYNAMIC(CQVSCheckControl, CQZRadioButton)

BEGIN_MESSAGE_MAP(CQVSCheckControl, CQZRadioButton)
    ON_WM_RBUTTONUP()
    ON_WM_SETCURSOR()
END_MESSAGE_MAP()

CQVSCheckControl::CQVSCheckControl(BOOL bCheckBoxMode, CQuorvelaCheckObject* pOwner)
    : CQZRadioButton(bCheckBoxMode), m_pOwner(pOwner)
{
}

void CQVSCheckControl::OnCheckClicked(int nState)
{
    CQuorvelaCheckObject* pOwner = Owner();
    if (pOwner == nullptr)
        return;
    pOwner->m_nChecked = nState;
    pOwner->PlaySound(TRUE);
    // Comes last, so the script finds the new state already stored and nothing here is used after
    // it has run.
    pOwner->FireEvent("On Click", pOwner->ThisPrefix());
}

void CQVSCheckControl::OnMouseEnter()
{
    CQuorvelaCheckObject* pOwner = Owner();
    if (pOwner == nullptr)
        return;
    pOwner->EnterControl();
    pOwner->FireEvent("On Enter", pOwner->ThisPrefix());
}

void CQVSCheckControl::OnMouseLeave()
{
    CQuorvelaCheckObject* pOwner = Owner();
    if (pOwner != nullptr)
        pOwner->FireEvent("On Leave", pOwner->ThisPrefix());
}

void CQVSCheckControl::OnTabKey(BOOL bShift)
{
    // Shift reverses the direction: Tab moves forward, Shift+Tab back.
    if (Owner() != nullptr && CQuorvelaBaseObject::GetHost() != nullptr)
        CQuorvelaBaseObject::GetHost()->MoveTabFocus(!bShift);
}

void CQVSCheckControl::OnRButtonUp(UINT, CPoint)
{
    CQuorvelaCheckObject* pOwner = Owner();
    if (pOwner != nullptr)
        pOwner->FireEvent("On Right-Click", pOwner->ThisPrefix());
    // Runs without an owner too, because Windows makes the context menu message in its default
    // handling of this one.
    Default();
}

BOOL CQVSCheckControl::OnSetCursor(CWnd*, UINT, UINT)
{
    return KeepsCursor();
}
