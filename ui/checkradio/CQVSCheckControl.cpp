/*
 * Passes clicks, hovering, the Tab key and right clicks on to the owner. Each of these handlers
 * asks Owner() first, so a message that comes after the release reaches nobody.
 */
#include "ui/checkradio/CQVSCheckControl.h"

IMPLEMENT_DYNAMIC(CQVSCheckControl, CQZRadioButton)

BEGIN_MESSAGE_MAP(CQVSCheckControl, CQZRadioButton)
    ON_WM_RBUTTONUP()
    ON_WM_SETCURSOR()
END_MESSAGE_MAP()

CQVSCheckControl::CQVSCheckControl(BOOL bCheckBoxMode, CCheckControlOwner* pOwner)
    : CQZRadioButton(bCheckBoxMode), m_pOwner(pOwner)
{}

void CQVSCheckControl::OnCheckClicked(int nState)
{
    if (CCheckControlOwner* pOwner = Owner())
        pOwner->OnControlClicked(nState);
}

void CQVSCheckControl::OnMouseEnter()
{
    if (CCheckControlOwner* pOwner = Owner())
        pOwner->OnControlEntered();
}

void CQVSCheckControl::OnMouseLeave()
{
    if (CCheckControlOwner* pOwner = Owner())
        pOwner->OnControlLeft();
}

void CQVSCheckControl::OnTabKey(BOOL bShift)
{
    // Shift+Tab goes backward, so the shift flag is inverted into "forward".
    if (CCheckControlOwner* pOwner = Owner())
        pOwner->MoveTabFocus(!bShift);
}

void CQVSCheckControl::OnRButtonUp(UINT, CPoint)
{
    if (CCheckControlOwner* pOwner = Owner())
        pOwner->OnControlRightClicked();
    Default();
}

BOOL CQVSCheckControl::OnSetCursor(CWnd*, UINT, UINT)
{
    // TRUE ends the message here, so the default handling does not set another cursor.
    return KeepsCursor();
}
