/*
 * Checks what CQZStringList offers on top of a plain list of strings: adding without duplicates,
 * walking with a check for null, and copying. Items copies a list into a vector for comparison.
 */
#include "support/strings/CQZStringList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> Items(const CQZStringList& list)
{
    std::vector<std::string> items;
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
        items.push_back(list.GetNext(pos).GetString());
    return items;
}

}  // namespace

TEST(StringList, AddUniqueKeepsTheFirstAndIsCaseSensitive)
{
    CQZStringList list;
    const POSITION first = list.AddUnique("Home");
    list.AddUnique("About");
    // A repeat adds nothing and returns the position of the entry already there.
    EXPECT_EQ(list.AddUnique("Home"), first);
    list.AddUnique("home");
    EXPECT_EQ(Items(list), (std::vector<std::string>{"Home", "About", "home"}));
}

TEST(StringList, GetNextWalksAndRefusesNull)
{
    CQZStringList list;
    list.AddTail("a");
    list.AddTail("b");
    POSITION pos = list.GetHeadPosition();
    EXPECT_STREQ(list.GetNext(pos), "a");
    EXPECT_STREQ(list.GetNext(pos), "b");
    EXPECT_EQ(pos, nullptr);
    bool bThrown = false;
    try {
        // The walk left pos null after the last item, so one more step must throw instead of
        // reading on.
        list.GetNext(pos);
    } catch (CInvalidArgException* pException) {
        // MFC exceptions caught by pointer are released with Delete.
        pException->Delete();
        bThrown = true;
    }
    EXPECT_TRUE(bThrown);
}

TEST(StringList, Copy)
{
    CQZStringList source;
    source.AddTail("x");
    source.AddTail("y");
    CQZStringList target;
    target.AddTail("old");
    target.Copy(source);
    EXPECT_EQ(Items(target), (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(Items(source), (std::vector<std::string>{"x", "y"}));

    // Copying a list onto itself must keep its items; emptying the target before reading the
    // source would lose them.
    source.Copy(source);
    EXPECT_EQ(Items(source), (std::vector<std::string>{"x", "y"}));
}
