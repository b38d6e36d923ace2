#include "ui/windowids/CUniqueWindowIDMgr.h"

void CUniqueWindowIDMgr::Init(int nFirstID, int nLastID)
{
    m_nFirstID = nFirstID;
    m_nLastID = nLastID;
    m_slots.RemoveAll();
    if (nLastID >= nFirstID)
        m_slots.SetSize(static_cast<INT_PTR>(nLastID) - nFirstID + 1);
    ResetAll();
}

int CUniqueWindowIDMgr::Allocate()
{
    for (INT_PTR i = 0; i < m_slots.GetSize(); ++i) {
        if (m_slots[i] == 0) {
            m_slots[i] = 1;
            return m_nFirstID + static_cast<int>(i);
        }
    }
    return -1;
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
