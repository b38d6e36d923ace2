// What the skinned button of an xButton object asks of its object: the
// events of clicks, hovering and hyperlinks, and the mouse cursor. The
// object implements it; the button never sees the object's class, so it
// links without the page objects.
#pragma once

#include "platform/afx/Afx.h"

class CxButtonOwner
{
public:
    virtual ~CxButtonOwner() = default;

    // A click or a right-click, with the check state after it.
    virtual void OnxButtonClicked(int nCheck) = 0;
    virtual void OnxButtonRightClicked(int nCheck) = 0;
    // The pointer came over the button, or left it.
    virtual void OnxButtonEntered() = 0;
    virtual void OnxButtonLeft() = 0;
    // A hyperlink of the caption markup was clicked; its text.
    virtual void OnxButtonHyperlink(const CString& strText) = 0;
    // Sets the mouse cursor of the owner's cursor code.
    virtual void SetxButtonCursor() = 0;
};
