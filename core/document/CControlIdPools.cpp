/*
 * Builds one id pool for each type-table entry whose first id is not 0, hands pools out by kind,
 * and on a page change resets those whose kind lacks the trait for keeping ids.
 */
#include "core/document/CControlIdPools.h"

#include "objects/CQuorvelaBaseObject.h"

CControlIdPools::CControlIdPools()
{
    for (const CQuorvelaBaseObject::TypeInfo& type : CQuorvelaBaseObject::GetTypeTable()) {
        if (type.nFirstId != 0)
            m_pools[type.nType].Init(type.nFirstId, type.nLastId);
    }
}

CUniqueWindowIDMgr* CControlIdPools::GetPool(int nType)
{
    const auto found = m_pools.find(nType);
    return found != m_pools.end() ? &found->second : nullptr;
}

void CControlIdPools::FreePageIds()
{
    for (auto& [nType, pool] : m_pools) {
        if (!CQuorvelaBaseObject::HasTrait(nType, CQuorvelaBaseObject::traitIdsKeptOnPageChange))
            pool.ResetAll();
    }
}
