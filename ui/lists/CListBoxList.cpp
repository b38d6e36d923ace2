/*
 * Keeps list entries as pointers to heap items and finds them by positions counted from 1. The
 * accessors for one entry go through PositionAt, and a position it cannot resolve makes reads
 * return an empty or zero value and writes do nothing. Positions are not stored in the items:
 * inserting, deleting and sorting can renumber them, so a position kept from before may name
 * another entry.
 */
#include "ui/lists/CListBoxList.h"

#include "support/strings/Wildcard.h"

#include <algorithm>
#include <utility>
#include <vector>

// Turns a position into a list node: position 1 is index 0. Past the end FindIndex gives null, and
// on an empty list the tail is null too.
POSITION CListBoxList::PositionAt(int nPosition) const
{
    if (nPosition == last)
        return GetTailPosition();
    if (nPosition < 1)
        return nullptr;
    return FindIndex(nPosition - 1);
}

CListBoxItem* CListBoxList::GetItemAt(int nPosition) const
{
    const POSITION pos = PositionAt(nPosition);
    return pos == nullptr ? nullptr : ItemAt(pos);
}

CString CListBoxList::GetItemText(int nPosition) const
{
    const CListBoxItem* pItem = GetItemAt(nPosition);
    return pItem == nullptr ? CString() : pItem->m_strText;
}

CString CListBoxList::GetItemData(int nPosition) const
{
    const CListBoxItem* pItem = GetItemAt(nPosition);
    return pItem == nullptr ? CString() : pItem->m_strData;
}

void CListBoxList::SetItemText(int nPosition, const CString& strText)
{
    if (CListBoxItem* pItem = GetItemAt(nPosition))
        pItem->m_strText = strText;
}

void CListBoxList::SetItemData(int nPosition, const CString& strData)
{
    if (CListBoxItem* pItem = GetItemAt(nPosition))
        pItem->m_strData = strData;
}

int CListBoxList::GetItemCheck(int nPosition) const
{
    const CListBoxItem* pItem = GetItemAt(nPosition);
    return pItem == nullptr ? 0 : pItem->m_nCheck;
}

void CListBoxList::SetItemCheck(int nPosition, int nState)
{
    if (nPosition != everyCheck) {
        if (CListBoxItem* pItem = GetItemAt(nPosition))
            pItem->m_nCheck = nState;
        return;
    }
    for (POSITION pos = GetHeadPosition(); pos != nullptr;)
        static_cast<CListBoxItem*>(GetNext(pos))->m_nCheck = nState;
}

BOOL CListBoxList::IsItemSelected(int nPosition) const
{
    const CListBoxItem* pItem = GetItemAt(nPosition);
    return pItem != nullptr && pItem->m_bSelected;
}

void CListBoxList::SetSelected(int nPosition, int bSelected)
{
    if (nPosition != every) {
        if (CListBoxItem* pItem = GetItemAt(nPosition))
            pItem->m_bSelected = bSelected;
        return;
    }
    for (POSITION pos = GetHeadPosition(); pos != nullptr;)
        static_cast<CListBoxItem*>(GetNext(pos))->m_bSelected = bSelected;
}

int CListBoxList::GetSelectedCount() const
{
    int nCount = 0;
    for (POSITION pos = GetHeadPosition(); pos != nullptr;)
        nCount += static_cast<const CListBoxItem*>(GetNext(pos))->m_bSelected ? 1 : 0;
    return nCount;
}

int CListBoxList::GetCheckedCount(int nState) const
{
    int nCount = 0;
    for (POSITION pos = GetHeadPosition(); pos != nullptr;)
        nCount += static_cast<const CListBoxItem*>(GetNext(pos))->m_nCheck == nState ? 1 : 0;
    return nCount;
}

void CListBoxList::DeleteItem(int nPosition)
{
    if (nPosition == every) {
        DeleteAll();
        return;
    }
    const POSITION pos = PositionAt(nPosition);
    if (pos == nullptr)
        return;
    // The list holds only a pointer, so the item is deleted separately from its node; entries
    // after it move down by one position.
    delete ItemAt(pos);
    RemoveAt(pos);
}

int CListBoxList::AddItem(const CString& strText, const CString& strData, int nCheck, BOOL bSorted)
{
    auto* pItem = new CListBoxItem(strText, strData, nCheck);
    if (!bSorted) {
        AddTail(pItem);
        return GetItemCount();
    }
    int nPosition = 1;
    for (POSITION pos = GetHeadPosition(); pos != nullptr; ++nPosition) {
        // GetNext moves pos on, so the node under test is kept for the insertion. Stopping at the
        // first greater text puts an equal one after its equals: adding C to A, C, C, D returns 4.
        const POSITION here = pos;
        if (static_cast<CListBoxItem*>(GetNext(pos))->m_strText.Compare(strText) > 0) {
            InsertBefore(here, pItem);
            return nPosition;
        }
    }
    AddTail(pItem);
    return nPosition;
}

int CListBoxList::InsertItem(int nPosition, const CString& strText, const CString& strData, int nCheck)
{
    if (nPosition == -1)
        return AddItem(strText, strData, nCheck, FALSE);
    // The new item is made only after the node is found, so a refused position allocates nothing.
    // Position 0 or one past the end gives -1; appending takes -1.
    const POSITION pos = nPosition >= 1 ? FindIndex(nPosition - 1) : nullptr;
    if (pos == nullptr)
        return -1;
    InsertBefore(pos, new CListBoxItem(strText, strData, nCheck));
    return nPosition;
}

int CListBoxList::FindItem(int nStart, int nMode, const CString& strPattern) const
{
    if (nStart < -1 || nStart >= GetItemCount() || nMode < 0 || nMode > 2)
        return -1;
    // nStart is the position to search after: 2 begins at 3, while -1 and 0 both begin at 1. The
    // search does not wrap, and a start at the last entry is refused because nothing follows it.
    int nPosition = nStart <= 0 ? 1 : nStart + 1;
    for (POSITION pos = FindIndex(nPosition - 1); pos != nullptr; ++nPosition) {
        const auto* pItem = static_cast<const CListBoxItem*>(GetNext(pos));
        // Mode 0 matches the text, 1 the data and 2 either.
        if ((nMode != 1 && WildcardMatchString(pItem->m_strText, strPattern)) ||
            (nMode != 0 && WildcardMatchString(pItem->m_strData, strPattern)))
            return nPosition;
    }
    return -1;
}

void CListBoxList::SortItems()
{
    // Items travel whole, so data, check and selection stay with their text;
    // the upper-cased keys are made once rather than at every comparison.
    std::vector<std::pair<CString, CObject*>> entries;
    entries.reserve(static_cast<size_t>(GetCount()));
    for (POSITION pos = GetHeadPosition(); pos != nullptr;) {
        CObject* pItem = GetNext(pos);
        CString strKey = static_cast<CListBoxItem*>(pItem)->m_strText;
        strKey.MakeUpper();
        entries.emplace_back(strKey, pItem);
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& a, const auto& b) { return a.first.Compare(b.first) < 0; });
    // Removes only the nodes; the items live on through entries and are linked again in key order.
    // The stable sort keeps "abc" and "ABC" in their earlier order.
    RemoveAll();
    for (auto& entry : entries)
        AddTail(entry.second);
}
