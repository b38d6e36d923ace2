// The document's control-id pools, one per kind with an id range in the page-object type table.
#pragma once

#include "ui/windowids/CUniqueWindowIDMgr.h"

#include <map>

class CControlIdPools
{
public:
    CControlIdPools();
    CControlIdPools(const CControlIdPools&) = delete;
    CControlIdPools& operator=(const CControlIdPools&) = delete;

    // The pool a kind's controls take their ids from; null for a kind
    // without.
    CUniqueWindowIDMgr* GetPool(int nType);
    // The page change frees the ids of every kind but those the type table
    // marks as keeping them.
    void FreePageIds();

private:
    std::map<int, CUniqueWindowIDMgr> m_pools;  // by kind
};
