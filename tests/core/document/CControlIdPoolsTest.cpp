// The control-id pools against the page-object type table they are built
// from, and what a page change frees.
#include "core/document/CControlIdPools.h"
#include "objects/CQuorvelaBaseObject.h"
#include "platform/afx/CStringList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

namespace {

typedef CQuorvelaBaseObject B;

}  // namespace

TEST(ControlIdPools, EveryKindWithIdsInTheTypeTableHasItsOwnRange)
{
    CControlIdPools pools;
    std::vector<std::pair<int, int>> ranges;
    for (const B::TypeInfo& type : B::GetTypeTable()) {
        SCOPED_TRACE(type.pszLibrary);
        CUniqueWindowIDMgr* pPool = pools.GetPool(type.nType);
        // A first id of 0 marks a type without ids, so the pool set must answer null for it.
        // Skipping it here also keeps it out of ranges, which must hold the pooled kinds only.
        if (type.nFirstId == 0) {
            EXPECT_EQ(pPool, nullptr);
            continue;
        }
        ASSERT_NE(pPool, nullptr);
        EXPECT_EQ(pPool->GetFirstID(), type.nFirstId);
        EXPECT_EQ(pPool->GetLastID(), type.nLastId);
        // An id tells the view which kind of control sent a notification.
        for (const auto& other : ranges)
            EXPECT_TRUE(type.nLastId < other.first || type.nFirstId > other.second) << "overlaps " << other.first;
        ranges.emplace_back(type.nFirstId, type.nLastId);
    }
    // The count catches a type whose first id turned 0 in the table, since the loop would pass
    // over it without a failure.
    EXPECT_EQ(ranges.size(), 14u);
    EXPECT_EQ(pools.GetPool(-1), nullptr);
}

TEST(ControlIdPools, APageChangeFreesTheIdsOfTheFirstTenKindsOnly)
{
    CControlIdPools pools;
    CStringList player;
    std::vector<const B::TypeInfo*> pooled;
    for (const B::TypeInfo& type : B::GetTypeTable()) {
        if (type.nFirstId == 0)
            continue;
        ASSERT_EQ(pools.GetPool(type.nType)->Allocate(&player), type.nFirstId) << type.pszLibrary;
        pooled.push_back(&type);
    }

    pools.FreePageIds();
    const int kept[] = {B::typeCheckBox, B::typeGrid, B::typePDF, B::typeQuickTime};
    for (const B::TypeInfo* pType : pooled) {
        SCOPED_TRACE(pType->pszLibrary);
        const bool keeps = std::find(std::begin(kept), std::end(kept), pType->nType) != std::end(kept);
        CUniqueWindowIDMgr* pPool = pools.GetPool(pType->nType);
        EXPECT_EQ(pPool->GetOwner(pType->nFirstId), keeps ? &player : nullptr) << "a freed id names no object";
        // Allocating comes after the owner check because it takes an id itself. A freed pool
        // starts again at its first id, while a kept one still has that id in use and gives the
        // next: the grid pool, which starts at 5200, gives 5201.
        EXPECT_EQ(pPool->Allocate(), pType->nFirstId + (keeps ? 1 : 0));
    }
}
