// What the list and combo controls of a page object ask of their object:
// its events, its tab order and, for a list box, its entries. The object
// implements it; the controls never see the object's class, so they link
// without the page objects.
#pragma once

#include "platform/afx/Afx.h"

class CListBoxList;

class CListControlOwner
{
public:
    virtual ~CListControlOwner() = default;

    // "local this=\"<name>\";" with the object's name escaped.
    virtual CString GetThisPrefix() const = 0;
    // Runs the object's event (found by name, case ignored) with the prefix
    // of locals; the label, when given, stands for it in the location.
    virtual void FireControlEvent(LPCTSTR pszEvent, const CString& strPrefix, LPCTSTR pszLabel) = 0;
    // The same, and when the script changed the object's Visible or Enabled
    // the page view re-evaluates the pointer.
    virtual void FireControlEventFollowingChanges(LPCTSTR pszEvent, const CString& strPrefix, LPCTSTR pszLabel)
    {
        FireControlEvent(pszEvent, strPrefix, pszLabel);
    }
    // The Tab key in the control.
    virtual void MoveTabFocus(BOOL bForward) = 0;

    // A list box's entries, in the control's order; null for a combo box.
    virtual CListBoxList* GetListItems() { return nullptr; }
    // Whether the list measures its horizontal scroll extent.
    virtual BOOL WantsHorizontalExtent() const { return FALSE; }
    // A combo box's drop-down closed.
    virtual void OnDropDownClosed() {}
};

// The locals of a key: e_Key and the table e_Modifiers with the three
// modifier flags, as the keys are down now.
CString ControlKeyLocals(UINT nKey);
