// What a tree control asks of the page object that owns it.
#pragma once

#include "platform/afx/Afx.h"

class CQVSTreeOwner
{
public:
    virtual ~CQVSTreeOwner() = default;
    // Runs an event with its locals; the owner adds `this`.
    virtual void OnTreeEvent(LPCTSTR pszEvent, const CString& strLocals) = 0;
    // A Tab in the control: the focus moves on (back with Shift).
    virtual void OnTreeTab(BOOL bForward) = 0;
};
