/*
 * Collects the offsets of one text within another in m_Positions, which each search empties first,
 * so results must be read before the next call. The search ignoring case upper-cases copies of
 * both texts and passes them to the exact one.
 */
#include "support/strings/CQZCStringSearch.h"

CQZCStringSearch::CQZCStringSearch()
{
    m_Positions.SetSize(0, 1);
}

CQZCStringSearch::~CQZCStringSearch() = default;

void CQZCStringSearch::Search(const CString& strText, const CString& strFind, int nMaximum)
{
    m_Positions.RemoveAll();
    // An empty find text would be found again and again at the same offset.
    if (strFind.IsEmpty())
        return;
    int offset = 0;
    while (offset <= strText.GetLength()) {
        const int found = strText.Find(strFind, offset);
        if (found < 0)
            return;
        m_Positions.Add(found);
        if (nMaximum != 0 && m_Positions.GetSize() >= nMaximum)
            return;
        // Going on behind the match rules out overlaps: "aa" in "aaaa" gives 0 and 2.
        offset = found + strFind.GetLength();
    }
}

void CQZCStringSearch::SearchNoCase(const CString& strText, const CString& strFind, int nMaximum)
{
    CString strUpperText(strText);
    CString strUpperFind(strFind);
    Search(strUpperText.MakeUpper(), strUpperFind.MakeUpper(), nMaximum);
}
