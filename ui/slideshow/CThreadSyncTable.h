// What every worker thread of the process shares: the class lock, which
// guards each thread object's handle, state, exit code and queue, and the
// list of named locks, one per object name, counted by the threads that
// hold an entry. Made on first use, so no static object depends on the
// order of static initialisation.
#pragma once

#include "platform/afx/Afx.h"

#include <list>
#include <mutex>

class CThreadSyncTable
{
public:
    struct NamedLock
    {
        CString strName;
        std::mutex lock;
        int nReferences = 0;
    };

    static CThreadSyncTable& Get();

    std::mutex& ClassLock() { return m_classLock; }

    // Under the class lock. The entry of the name, made when there is none,
    // with one more reference.
    NamedLock* RegisterNamedLock(const CString& strName);
    // Under the class lock. One reference less; the last removes the entry.
    void ReleaseNamedLock(NamedLock* pEntry);
    size_t GetNamedLockCount() const { return m_namedLocks.size(); }

private:
    CThreadSyncTable() = default;

    std::mutex m_classLock;
    // A list: the entries stay where they are while others come and go.
    std::list<NamedLock> m_namedLocks;
};
