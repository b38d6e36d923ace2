// What an edit field asks of the page object it shows: where its text is
// kept, and the events and focus moves its keys cause. The field knows no
// page object, so the controls stay below the objects.
#pragma once

#include "platform/afx/Afx.h"

class CEditFieldOwner
{
public:
    virtual ~CEditFieldOwner() = default;

    // TRUE when the kept text is the input data of a single-line masked
    // field, FALSE when it is the window text.
    virtual BOOL KeepsInputData() const = 0;
    virtual void StoreFieldText(const CString& strText) = 0;
    // "On Focus" and "On Key" with the modifier keys' states.
    virtual void OnFieldFocus() = 0;
    virtual void OnFieldKey(UINT nKey, BOOL bCtrl, BOOL bAlt, BOOL bShift) = 0;
    // Tab: the focus to the next (or previous) object in tab order.
    virtual void MoveFieldFocus(BOOL bForward) = 0;
    // The field's window is gone; the owner forgets it.
    virtual void OnFieldGone() = 0;
};
