// A text split at a delimiter into a list of items, optionally trimmed and
// with or without the empty items.
#pragma once

#include "platform/afx/Afx.h"

class CQZDelimitedString
{
public:
    CQZDelimitedString();
    // A null text leaves the list empty; any other text is split at once.
    // A null or empty trim set means white space.
    CQZDelimitedString(LPCTSTR pszText, LPCTSTR pszDelimiter, BOOL bKeepEmpty, BOOL bTrim, LPCTSTR pszTrimChars);
    virtual ~CQZDelimitedString();

    // Takes the text whole, zero bytes included.
    void SetString(const CString& strText, LPCTSTR pszDelimiter, BOOL bKeepEmpty, BOOL bTrim, LPCTSTR pszTrimChars);
    void Split();
    void TrimItem(CString& strItem) const;

    // Empty for an index outside the list.
    CString GetItem(int nIndex) const;
    // First matching item at or after posStart (the head when null).
    POSITION FindItem(LPCTSTR pszText, BOOL bPartial, BOOL bCaseSensitive, POSITION posStart = nullptr) const;
    // Appends every matching item to listOut; returns how many it appended.
    int FindAllItems(CStringList& listOut, LPCTSTR pszText, BOOL bPartial, BOOL bCaseSensitive, BOOL bEmptyFirst) const;

    CStringList m_Items;

protected:
    // Overridable hooks: asked before each item is cut, told each item just
    // before it is appended.
    virtual bool IsAborted();
    virtual void OnItem(const CString& strItem);

private:
    void AppendItem(const CString& strItem);
    static bool ItemMatches(const CString& strItem, const CString& strText, BOOL bPartial, BOOL bCaseSensitive);

    CString m_strText;
    CString m_strDelimiter;
    CString m_strTrimChars;
    BOOL m_bKeepEmpty;
    BOOL m_bTrim;
};
