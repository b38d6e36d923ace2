// What a tree control asks of the page object that owns it.
#pragma once

#include "platform/afx/Afx.h"
#include "ui/tree/CQVSTreeData.h"
#include "ui/tree/CQZTemplateTreeNode.h"

class CQVSTreeOwner
{
public:
    virtual ~CQVSTreeOwner() = default;
    // Runs an event with its locals; the owner adds `this`.
    virtual void OnTreeEvent(LPCTSTR pszEvent, const CString& strLocals) = 0;
    // A Tab in the control: the focus moves on (back with Shift).
    virtual void OnTreeTab(BOOL bForward) = 0;
    // The window is being destroyed while the owner still holds the control
    // (its parent went first): the nodes, moved out of the items, are the
    // owner's now.
    virtual void OnTreeDestroyed(CQZTemplateTreeNode<CQVSTreeData>* pNodes) = 0;
};
