// What the control of a CheckBox or RadioButton object asks of its object:
// the state a click leaves, the pointer's events, the page's tab order and,
// for a radio button, its group on the parent window. The object implements
// it; the controls never see the object's class, so they link without the
// page objects.
#pragma once

#include "platform/afx/Afx.h"

class CWnd;

class CCheckControlOwner
{
public:
    virtual ~CCheckControlOwner() = default;

    // A click left the control in this check state.
    virtual void OnControlClicked(int nState) = 0;
    virtual void OnControlRightClicked() = 0;
    // The pointer came over the control, or left it.
    virtual void OnControlEntered() = 0;
    virtual void OnControlLeft() = 0;
    // The Tab key in the control.
    virtual void MoveTabFocus(BOOL bForward) = 0;

    // A radio button asks the window it sits on (the page view or a dialog
    // window) to check it and uncheck the rest of its group, or to move the
    // selection within the group by an arrow key.
    virtual void SelectInGroup(CWnd* /*pParent*/) {}
    virtual void MoveInGroup(CWnd* /*pParent*/, UINT /*nKey*/) {}
};
