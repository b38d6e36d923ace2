// A sorted string list without duplicates, ascending or descending, with or
// without regard to case: one value of the sorted keyword index.
#pragma once

#include "platform/afx/Afx.h"
#include "platform/afx/CStringList.h"

class CSortedStringList
{
public:
    CSortedStringList(BOOL bAscending, BOOL bCaseSensitive, int nBlockSize);
    CSortedStringList(const CSortedStringList& other);

    // Takes both flags and appends the other list's strings in their order;
    // the strings already here stay.
    CSortedStringList& operator=(const CSortedStringList& other);

    // Inserts the text at its sorted place; a string equal by the list's
    // case rule is not added again. Scanning from the tail finds the same
    // place from the other end.
    void Add(LPCTSTR pszText, BOOL bScanFromHead = TRUE);

    const CStringList& GetList() const { return m_list; }

private:
    int Compare(const CString& left, LPCTSTR right) const;
    void AddFromHead(LPCTSTR pszText);
    void AddFromTail(LPCTSTR pszText);

    BYTE m_bAscending;
    BYTE m_bCaseSensitive;
    CStringList m_list;
    int m_nBlockSize;
};
