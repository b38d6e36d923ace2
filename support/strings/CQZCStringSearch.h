// The offsets of every occurrence of a text in another, left to right and
// without overlap.
#pragma once

#include "platform/afx/Afx.h"

class CQZCStringSearch
{
public:
    CQZCStringSearch();
    virtual ~CQZCStringSearch();

    // Fill m_Positions; nMaximum 0 means no limit. An empty find text
    // occurs nowhere.
    void Search(const CString& strText, const CString& strFind, int nMaximum);
    // The same ignoring case; offsets refer to the text as passed.
    void SearchNoCase(const CString& strText, const CString& strFind, int nMaximum);

    CArray<int, int> m_Positions;
};
