// A pool of child-control ids over one fixed range, so that an id is unique
// among its siblings and also tells which kind of control owns it. An id may
// name the object that took it, so that a control's events, which come back
// by id alone, find their object.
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
    // The lowest free id, now taken (by the owner, when one is given); -1
    // when none is free.
    int Allocate(CObject* pOwner = nullptr);
    // The object that took the id; null outside the range, for a free id and
    // for one taken without an owner.
    CObject* GetOwner(int nID) const;
    // Frees the id; ids outside the range are ignored.
    void Release(int nID);
    void ResetAll();

    int GetFirstID() const { return m_nFirstID; }
    int GetLastID() const { return m_nLastID; }

private:
    static constexpr INT_PTR kTakenWithoutOwner = 1;

    int m_nFirstID = 0;
    int m_nLastID = 0;
    // One slot per id: 0 free, kTakenWithoutOwner, or the owner.
    CArray<INT_PTR, INT_PTR> m_slots;
};
