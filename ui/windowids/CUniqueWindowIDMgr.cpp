/*
 * Hands out ids by scanning the slot array that Init sizes, where slot i stands for id m_nFirstID
 * + i.
 */
#include "ui/windowids/CUniqueWindowIDMgr.h"

void CUniqueWindowIDMgr::Init(int nFirstID, int nLastID)
{
    m_nFirstID = nFirstID;
    m_nLastID = nLastID;
    m_slots.RemoveAll();
    // A reversed range leaves no slots, so Allocate answers -1; 100 to 102 gives three.
    if (nLastID >= nFirstID)
        m_slots.SetSize(static_cast<INT_PTR>(nLastID) - nFirstID + 1);
    ResetAll();
}

int CUniqueWindowIDMgr::Allocate(CObject* pOwner)
{
    for (INT_PTR i = 0; i < m_slots.GetSize(); ++i) {
        if (m_slots[i] == 0) {
            m_slots[i] = pOwner != nullptr ? reinterpret_cast<INT_PTR>(pOwner) : kTakenWithoutOwner;
            return m_nFirstID + static_cast<int>(i);
        }
    }
    return -1;
}

CObject* CUniqueWindowIDMgr::GetOwner(int nID) const
{
    // Before Init the range reads 0 to 0 with no slots, so only the empty check keeps id 0 off the
    // array.
    if (nID < m_nFirstID || nID > m_nLastID || m_slots.IsEmpty())
        return nullptr;
    const INT_PTR nSlot = m_slots[nID - m_nFirstID];
    return nSlot != kTakenWithoutOwner ? reinterpret_cast<CObject*>(nSlot) : nullptr;
}

void CUniqueWindowIDMgr::Release(int nID)
{
    if (nID >= m_nFirstID && nID <= m_nLastID && !m_slots.IsEmpty())
        m_slots[nID - m_nFirstID] = 0;
}

void CUniqueWindowIDMgr::ResetAll()
{
    for (INT_PTR i = 0; i < m_slots.GetSize(); ++i)
        m_slots[i] = 0;
}
