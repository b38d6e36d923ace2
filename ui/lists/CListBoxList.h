// The ordered entries of a ListBox or ComboBox object. It owns its items and
// outlives the object's control, so entries survive page changes.
//
// Positions are 1-based. -1 is the last item for the single-item operations
// and every item for DeleteItem, SelectItem and DeselectItem; -2 is every
// item for SetItemCheck alone. A position without an item gives the empty or
// zero result and changes nothing: callers check positions and report.
#pragma once

#include "support/collections/CQZOwnedObList.h"
#include "ui/lists/CListBoxItem.h"

class CListBoxList : public CQZOwnedObList
{
public:
    enum { last = -1, every = -1, everyCheck = -2 };

    CListBoxList() { SetElementClass("CListBoxItem"); }

    int GetItemCount() const { return static_cast<int>(GetCount()); }
    // Null for 0, other negatives, past the end, or -1 on an empty list.
    CListBoxItem* GetItemAt(int nPosition) const;

    CString GetItemText(int nPosition) const;
    CString GetItemData(int nPosition) const;
    void SetItemText(int nPosition, const CString& strText);
    void SetItemData(int nPosition, const CString& strData);
    int GetItemCheck(int nPosition) const;
    // Stores the state as given; the caller checks its range.
    void SetItemCheck(int nPosition, int nState);
    BOOL IsItemSelected(int nPosition) const;
    void SelectItem(int nPosition) { SetSelected(nPosition, 1); }
    void DeselectItem(int nPosition) { SetSelected(nPosition, 0); }
    int GetSelectedCount() const;
    int GetCheckedCount(int nState) const;
    void DeleteItem(int nPosition);

    // Appends a new unselected item, or with bSorted inserts it before the
    // first item whose text is greater in exact byte order (equal texts keep
    // their order of arrival). Returns its position.
    int AddItem(const CString& strText, const CString& strData, int nCheck, BOOL bSorted);
    // -1 appends; a position with an item there puts the new one before it.
    // Returns the new item's position, or -1 when nothing was inserted.
    int InsertItem(int nPosition, const CString& strText, const CString& strData, int nCheck);
    // The first item after nStart (from the first for -1 and 0) whose text
    // (mode 0), data (mode 1) or either (mode 2) matches the wildcard
    // pattern; -1 when none, for another mode or a start out of range.
    int FindItem(int nStart, int nMode, const CString& strPattern) const;
    // Orders the items by their upper-cased texts; equal texts keep their
    // order, and data, check and selection go with their text.
    void SortItems();

private:
    POSITION PositionAt(int nPosition) const;
    void SetSelected(int nPosition, int bSelected);
    CListBoxItem* ItemAt(POSITION pos) const { return static_cast<CListBoxItem*>(GetAt(pos)); }
};
