/*
 * Finds or makes a lock entry by name and counts its holders; the calls take no lock themselves,
 * so callers hold the class lock.
 */
#include "ui/slideshow/CThreadSyncTable.h"

CThreadSyncTable& CThreadSyncTable::Get()
{
    static CThreadSyncTable table;
    return table;
}

CThreadSyncTable::NamedLock* CThreadSyncTable::RegisterNamedLock(const CString& strName)
{
    for (NamedLock& entry : m_namedLocks) {
        if (entry.strName == strName) {
            ++entry.nReferences;
            return &entry;
        }
    }
    NamedLock& entry = m_namedLocks.emplace_back();
    entry.strName = strName;
    entry.nReferences = 1;
    return &entry;
}

void CThreadSyncTable::ReleaseNamedLock(NamedLock* pEntry)
{
    if (pEntry == nullptr)
        return;
    if (--pEntry->nReferences > 0)
        return;
    // Compared by address, so exactly this entry goes. Nobody may still hold its mutex.
    m_namedLocks.remove_if([pEntry](const NamedLock& entry) { return &entry == pEntry; });
}
