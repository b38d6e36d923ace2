/*
 * Checks a pool that hands out window ids from an inclusive range. Init sets the range with every
 * id free, Allocate takes the lowest free one or returns -1, and Release and ResetAll give ids
 * back. An object passed to Allocate is remembered as the owner and can be looked up with GetOwner
 * until its id is freed.
 */
#include "ui/windowids/CUniqueWindowIDMgr.h"

#include "platform/afx/CStringList.h"

#include <gtest/gtest.h>

TEST(UniqueWindowIDMgr, HandsOutTheLowestFreeIdUntilTheRangeIsUsedUp)
{
    CUniqueWindowIDMgr pool;
    pool.Init(3000, 3199);
    for (int id = 3000; id <= 3199; ++id)
        ASSERT_EQ(pool.Allocate(), id);
    EXPECT_EQ(pool.Allocate(), -1);

    // Released in falling order, so getting 3002 first shows that the lowest id wins, not the one
    // freed first.
    pool.Release(3007);
    pool.Release(3002);
    EXPECT_EQ(pool.Allocate(), 3002);
    EXPECT_EQ(pool.Allocate(), 3007);
    EXPECT_EQ(pool.Allocate(), -1);
}

TEST(UniqueWindowIDMgr, IgnoresIdsOutsideItsRangeAndDoubleReleases)
{
    CUniqueWindowIDMgr pool;
    pool.Init(4000, 4001);
    EXPECT_EQ(pool.Allocate(), 4000);
    EXPECT_EQ(pool.Allocate(), 4001);
    // The neighbours just outside both ends, and -1, which a caller may hold after a failed
    // Allocate.
    for (int id : {3999, 4002, -1, 0})
        pool.Release(id);
    EXPECT_EQ(pool.Allocate(), -1);

    pool.Release(4001);
    // The second release must not free a further place: 4001 comes back once, then the pool is
    // used up.
    pool.Release(4001);
    EXPECT_EQ(pool.Allocate(), 4001);
    EXPECT_EQ(pool.Allocate(), -1);
}

TEST(UniqueWindowIDMgr, ResetAllAndInitFreeEveryId)
{
    CUniqueWindowIDMgr pool;
    pool.Init(5000, 5004);
    while (pool.Allocate() != -1) {
    }
    pool.ResetAll();
    EXPECT_EQ(pool.Allocate(), 5000);

    // Init also works on a pool in use, and the old range is dropped although 5000 is still taken.
    pool.Init(7000, 7001);
    EXPECT_EQ(pool.Allocate(), 7000);
    EXPECT_EQ(pool.Allocate(), 7001);
    EXPECT_EQ(pool.Allocate(), -1);
}

TEST(UniqueWindowIDMgr, ANewOrEmptyPoolHasNoIds)
{
    CUniqueWindowIDMgr fresh;
    EXPECT_EQ(fresh.Allocate(), -1);
    fresh.Release(0);
    fresh.ResetAll();
    EXPECT_EQ(fresh.Allocate(), -1);

    CUniqueWindowIDMgr reversed;
    reversed.Init(10, 9);
    EXPECT_EQ(reversed.Allocate(), -1);
    reversed.Release(9);
}

TEST(UniqueWindowIDMgr, AnIdNamesTheObjectThatTookItUntilItIsFreed)
{
    CUniqueWindowIDMgr pool;
    pool.Init(5600, 5603);
    CStringList first;
    CStringList second;
    EXPECT_EQ(pool.Allocate(&first), 5600);
    EXPECT_EQ(pool.Allocate(), 5601);
    EXPECT_EQ(pool.Allocate(&second), 5602);
    EXPECT_EQ(pool.GetOwner(5600), &first);
    // A null owner therefore does not mean that the id is free.
    EXPECT_EQ(pool.GetOwner(5601), nullptr) << "taken without an owner";
    EXPECT_EQ(pool.GetOwner(5602), &second);
    for (int id : {5603, 5599, 5604, -1, 0})
        EXPECT_EQ(pool.GetOwner(id), nullptr) << id;

    pool.Release(5600);
    EXPECT_EQ(pool.GetOwner(5600), nullptr);
    EXPECT_EQ(pool.Allocate(&second), 5600) << "a freed id goes to its next owner";
    EXPECT_EQ(pool.GetOwner(5600), &second);
    pool.ResetAll();
    EXPECT_EQ(pool.GetOwner(5602), nullptr);
    EXPECT_EQ(CUniqueWindowIDMgr().GetOwner(0), nullptr);
}
