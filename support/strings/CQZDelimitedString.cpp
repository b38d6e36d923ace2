/*
 * Cuts a stored text at a delimiter and keeps the items in a linked list that can be read by index
 * or searched. The constructor and SetString store the text and options first and then run Split,
 * which rebuilds the list from those members. Inside its loop an item is trimmed if asked, dropped
 * if empty and not wanted, and otherwise passed to the OnItem hook and appended. Both searches
 * share one matching rule.
 */
#include "support/strings/CQZDelimitedString.h"

CQZDelimitedString::CQZDelimitedString() : m_Items(10), m_bKeepEmpty(FALSE), m_bTrim(FALSE) {}

CQZDelimitedString::CQZDelimitedString(LPCTSTR pszText, LPCTSTR pszDelimiter, BOOL bKeepEmpty, BOOL bTrim,
                                       LPCTSTR pszTrimChars)
    : m_Items(10), m_strDelimiter(pszDelimiter), m_strTrimChars(pszTrimChars), m_bKeepEmpty(bKeepEmpty), m_bTrim(bTrim)
{
    // A null text still keeps the delimiter and options for a later split.
    if (pszText == nullptr)
        return;
    m_strText = pszText;
    // During construction the hooks resolve to this class's own versions, so a derived class's
    // IsAborted and OnItem take part only in a later SetString or Split.
    Split();
}

CQZDelimitedString::~CQZDelimitedString() = default;

void CQZDelimitedString::SetString(const CString& strText, LPCTSTR pszDelimiter, BOOL bKeepEmpty, BOOL bTrim,
                                   LPCTSTR pszTrimChars)
{
    m_strText = strText;
    m_strDelimiter = pszDelimiter;
    m_bKeepEmpty = bKeepEmpty;
    m_bTrim = bTrim;
    m_strTrimChars = pszTrimChars;
    Split();
}

void CQZDelimitedString::Split()
{
    m_Items.RemoveAll();
    if (m_strDelimiter.IsEmpty()) {
        // An empty delimiter would never move the offset forward in the loop below, so the whole
        // text goes in as the one item.
        m_Items.AddTail(m_strText);
        return;
    }
    const int length = m_strText.GetLength();
    int offset = 0;
    while (!IsAborted()) {
        const int found = m_strText.Find(m_strDelimiter, offset);
        CString strItem = found < 0 ? m_strText.Mid(offset) : m_strText.Mid(offset, found - offset);
        // Trimming comes before the test for emptiness, so a blank item counts as empty: "a, ,b,"
        // cut at "," with trimming gives a and b, or, with empty items kept, a, an empty one, b
        // and an empty one.
        if (m_bTrim)
            TrimItem(strItem);
        if (m_bKeepEmpty || !strItem.IsEmpty())
            AppendItem(strItem);
        if (found < 0)
            return;
        offset = found + m_strDelimiter.GetLength();
        if (offset == length) {
            // The text ends with a delimiter: one more, empty item.
            if (m_bKeepEmpty)
                AppendItem(CString());
            return;
        }
    }
}

void CQZDelimitedString::TrimItem(CString& strItem) const
{
    if (m_strTrimChars.IsEmpty()) {
        strItem.TrimRight();
        strItem.TrimLeft();
        return;
    }
    strItem.TrimLeft(m_strTrimChars);
    strItem.TrimRight(m_strTrimChars);
}

CString CQZDelimitedString::GetItem(int nIndex) const
{
    if (nIndex < 0 || nIndex >= m_Items.GetCount())
        return CString();
    return m_Items.GetAt(m_Items.FindIndex(nIndex));
}

POSITION CQZDelimitedString::FindItem(LPCTSTR pszText, BOOL bPartial, BOOL bCaseSensitive, POSITION posStart) const
{
    const CString strText(pszText);
    POSITION pos = posStart != nullptr ? posStart : m_Items.GetHeadPosition();
    while (pos != nullptr) {
        // GetNext moves pos on, so the item's own position is saved first. posStart itself is
        // tested too: to go on after a hit, pass the position following it.
        const POSITION posItem = pos;
        if (ItemMatches(m_Items.GetNext(pos), strText, bPartial, bCaseSensitive))
            return posItem;
    }
    return nullptr;
}

int CQZDelimitedString::FindAllItems(CStringList& listOut, LPCTSTR pszText, BOOL bPartial, BOOL bCaseSensitive,
                                     BOOL bEmptyFirst) const
{
    if (bEmptyFirst)
        listOut.RemoveAll();
    const CString strText(pszText);
    int count = 0;
    for (POSITION pos = m_Items.GetHeadPosition(); pos != nullptr;) {
        const CString& strItem = m_Items.GetNext(pos);
        if (ItemMatches(strItem, strText, bPartial, bCaseSensitive)) {
            listOut.AddTail(strItem);
            ++count;
        }
    }
    return count;
}

bool CQZDelimitedString::IsAborted()
{
    return false;
}

void CQZDelimitedString::OnItem(const CString&) {}

void CQZDelimitedString::AppendItem(const CString& strItem)
{
    OnItem(strItem);
    m_Items.AddTail(strItem);
}

bool CQZDelimitedString::ItemMatches(const CString& strItem, const CString& strText, BOOL bPartial, BOOL bCaseSensitive)
{
    if (!bPartial)
        return bCaseSensitive ? strItem.Compare(strText) == 0 : strItem.CompareNoCase(strText) == 0;
    // An empty text is part of any item; in an exact search it matches only empty items.
    if (strText.IsEmpty())
        return true;
    if (bCaseSensitive)
        return strItem.Find(strText) >= 0;
    CString strUpperItem(strItem);
    CString strUpperText(strText);
    return strUpperItem.MakeUpper().Find(strUpperText.MakeUpper()) >= 0;
}
