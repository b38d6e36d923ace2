/*
 * Maps ids to objects by slot position: an id is m_nFirstID plus the slot's index, and a slot of 0
 * is free.
 */
#include "core/document/CActiveXWindowIDMgr.h"

int CActiveXWindowIDMgr::AllocateID(CObject* pObject)
{
    if (pObject == nullptr)
        return -1;
    for (INT_PTR i = 0; i < m_slots.GetSize(); ++i) {
        if (m_slots[i] == 0) {
            m_slots[i] = reinterpret_cast<INT_PTR>(pObject);
            // With the first two slots taken, the third gives m_nFirstID + 2.
            return m_nFirstID + static_cast<int>(i);
        }
    }
    return -1;
}

CObject* CActiveXWindowIDMgr::GetObjectByID(int nID) const
{
    if (nID < m_nFirstID || nID > m_nLastID || m_slots.IsEmpty())
        return nullptr;
    return reinterpret_cast<CObject*>(m_slots[nID - m_nFirstID]);
}
