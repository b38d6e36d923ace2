#include "ui/windowids/CUniqueWindowIDMgr.h"

#include <gtest/gtest.h>

TEST(UniqueWindowIDMgr, HandsOutTheLowestFreeIdUntilTheRangeIsUsedUp)
{
    CUniqueWindowIDMgr pool;
    pool.Init(3000, 3199);
    for (int id = 3000; id <= 3199; ++id)
        ASSERT_EQ(pool.Allocate(), id);
    EXPECT_EQ(pool.Allocate(), -1);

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
    for (int id : {3999, 4002, -1, 0})
        pool.Release(id);
    EXPECT_EQ(pool.Allocate(), -1);

    pool.Release(4001);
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
