// A CStringList with a few conveniences.
#pragma once

#include "platform/afx/Afx.h"

class CQZStringList : public CStringList
{
public:
    explicit CQZStringList(INT_PTR nBlockSize = 10);
    ~CQZStringList();

    // Appends the text unless an equal item (exact case) is there already;
    // the position of that item or of the new one.
    POSITION AddUnique(LPCTSTR pszText);
    // The item at pos, moving pos on (null after the last). A null pos
    // throws CInvalidArgException.
    CString GetNext(POSITION& pos) const;
    // Makes this list a copy of the other, in order.
    void Copy(const CQZStringList& other);
};
