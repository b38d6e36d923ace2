// A pool of child-control ids over one fixed range, so that an id is unique
// among its siblings and also tells which kind of control owns it.
#pragma once

#include "platform/afx/Afx.h"
#include "platform/afx/CArray.h"

class CUniqueWindowIDMgr
{
public:
    CUniqueWindowIDMgr() = default;
    virtual ~CUniqueWindowIDMgr() = default;

    // Sets the range (both ends included) and frees every id.
    void Init(int nFirstID, int nLastID);
    // The lowest free id, now taken; -1 when none is free.
    int Allocate();
    // Frees the id; ids outside the range are ignored.
    void Release(int nID);
    void ResetAll();

    int GetFirstID() const { return m_nFirstID; }
    int GetLastID() const { return m_nLastID; }

protected:
    int m_nFirstID = 0;
    int m_nLastID = 0;
    // One slot per id: 0 free, anything else taken.
    CArray<INT_PTR, INT_PTR> m_slots;
};
