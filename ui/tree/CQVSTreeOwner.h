// What a tree control asks of the page object that owns it, and the result
// codes and find modes that the control and the object's stored tree share:
// a script sees one tree in either state.
#pragma once

#include "platform/afx/Afx.h"
#include "ui/tree/CQVSTreeData.h"
#include "ui/tree/CQZTemplateTreeNode.h"

class CQVSTreeOwner
{
public:
    // Result codes of the node operations.
    enum Result {
        resultOk = 0,
        resultNoNode = 3400,       // no node has the index
        resultNotUpdated = 3401,   // the control refused the changed item
        resultNotInserted = 3402,  // the control refused the new item
        resultNotShown = 3403,     // the tree is not shown
        resultNoData = 3504,       // no index given, or the node has no data
        resultNotExpanded = 3505   // the control refused to expand or collapse
    };
    // What FindNode matches.
    enum FindMode { findIndex = 0, findText = 1, findData = 2, findSelected = 3 };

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
