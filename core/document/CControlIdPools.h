// The document's control-id pools, one per kind with an id range in the page-object type table.
#pragma once

#include "core/document/CActiveXWindowIDMgr.h"

#include <map>

class CControlIdPools
{
public:
    CControlIdPools();
    CControlIdPools(const CControlIdPools&) = delete;
    CControlIdPools& operator=(const CControlIdPools&) = delete;

    // The pool a kind's controls take their ids from; null for a kind
    // without, and for the QuickTime player, whose ids go with their object.
    CUniqueWindowIDMgr* GetPool(int nType);
    CActiveXWindowIDMgr& GetQuickTimePool() { return m_quickTime; }
    // The page change frees the ids of every kind but those the type table
    // marks as keeping them.
    void FreePageIds();

private:
    std::map<int, CUniqueWindowIDMgr> m_pools;  // by kind
    CActiveXWindowIDMgr m_quickTime;
};
