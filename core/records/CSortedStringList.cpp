/*
 * Keeps strings in order by inserting each one at its place in a linked list. Add chooses the end
 * to scan from; both scans rely on Compare, whose sign already includes the direction, and stop at
 * an equal string without inserting.
 */
#include "core/records/CSortedStringList.h"

CSortedStringList::CSortedStringList(BOOL bAscending, BOOL bCaseSensitive, int nBlockSize)
    : m_bAscending(bAscending ? 1 : 0), m_bCaseSensitive(bCaseSensitive ? 1 : 0), m_list(nBlockSize),
      m_nBlockSize(nBlockSize)
{}

// The delegated constructor leaves the list empty, so the appending assignment yields an exact
// copy.
CSortedStringList::CSortedStringList(const CSortedStringList& other)
    : CSortedStringList(other.m_bAscending, other.m_bCaseSensitive, other.m_nBlockSize)
{
    *this = other;
}

CSortedStringList& CSortedStringList::operator=(const CSortedStringList& other)
{
    if (this == &other)
        return *this;
    m_bAscending = other.m_bAscending;
    m_bCaseSensitive = other.m_bCaseSensitive;
    m_list.AddTail(&other.m_list);
    return *this;
}

// Negative when left sorts before right in this list's order.
int CSortedStringList::Compare(const CString& left, LPCTSTR right) const
{
    int nResult = m_bCaseSensitive ? left.Compare(right) : left.CompareNoCase(right);
    // "a" against "b" is negative when ascending and positive when descending, so the scans need
    // no case for direction.
    return m_bAscending ? nResult : -nResult;
}

void CSortedStringList::Add(LPCTSTR pszText, BOOL bScanFromHead)
{
    if (bScanFromHead)
        AddFromHead(pszText);
    else
        AddFromTail(pszText);
}

void CSortedStringList::AddFromHead(LPCTSTR pszText)
{
    for (POSITION pos = m_list.GetHeadPosition(); pos;) {
        POSITION current = pos;
        // GetNext moves pos on; current still marks the node to insert before.
        int nOrder = Compare(m_list.GetNext(pos), pszText);
        if (nOrder == 0)
            return;
        if (nOrder > 0) {
            m_list.InsertBefore(current, pszText);
            return;
        }
    }
    m_list.AddTail(pszText);
}

void CSortedStringList::AddFromTail(LPCTSTR pszText)
{
    for (POSITION pos = m_list.GetTailPosition(); pos;) {
        POSITION current = pos;
        int nOrder = Compare(m_list.GetPrev(pos), pszText);
        if (nOrder == 0)
            return;
        if (nOrder < 0) {
            m_list.InsertAfter(current, pszText);
            return;
        }
    }
    // Reached when the list is empty or every string sorts after the new one.
    m_list.AddHead(pszText);
}
