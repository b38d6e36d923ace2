/*
 * Pins down how a string list that sorts while adding treats order, case and duplicates, and what
 * assigning one list to another does. Items copies a list into a vector, so that a test can
 * compare the whole content at once.
 */
#include "core/records/CSortedStringList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> Items(const CSortedStringList& list)
{
    std::vector<std::string> items;
    // GetNext returns the current item and moves pos on, so the loop needs no step and ends when
    // pos becomes null.
    for (POSITION pos = list.GetList().GetHeadPosition(); pos;)
        items.push_back(list.GetList().GetNext(pos).GetString());
    return items;
}

TEST(CSortedStringList, AddsInOrderWithoutDuplicates)
{
    struct Case
    {
        BOOL bAscending;
        BOOL bCaseSensitive;
        BOOL bFromHead;
        std::vector<std::string> expected;
    };
    // The second "b" is dropped in every case. When case counts, "B" is an item of its own and
    // sorts before "a"; when it does not, "B" is a duplicate of the "b" already there. The end the
    // search starts from must not change the result.
    const std::vector<std::string> input = {"b", "a", "B", "c", "b"};
    for (const Case& c : {Case{TRUE, TRUE, TRUE, {"B", "a", "b", "c"}}, Case{TRUE, TRUE, FALSE, {"B", "a", "b", "c"}},
                          Case{FALSE, TRUE, TRUE, {"c", "b", "a", "B"}}, Case{FALSE, TRUE, FALSE, {"c", "b", "a", "B"}},
                          Case{TRUE, FALSE, TRUE, {"a", "b", "c"}}, Case{TRUE, FALSE, FALSE, {"a", "b", "c"}}}) {
        CSortedStringList list(c.bAscending, c.bCaseSensitive, 10);
        for (const std::string& text : input)
            list.Add(text.c_str(), c.bFromHead);
        EXPECT_EQ(Items(list), c.expected) << c.bAscending << c.bCaseSensitive << c.bFromHead;
    }
}

TEST(CSortedStringList, AssignmentAppends)
{
    CSortedStringList source(TRUE, TRUE, 10);
    source.Add("x");
    CSortedStringList target(FALSE, FALSE, 10);
    target.Add("a");
    // The target was made descending, yet "x" ends up behind "a": assignment adds at the tail
    // instead of sorting in.
    target = source;
    EXPECT_EQ(Items(target), (std::vector<std::string>{"a", "x"}));
    const CSortedStringList& self = target;
    // Assigning a list to itself must not append its own items again.
    target = self;
    EXPECT_EQ(Items(target).size(), 2u);
}

}  // namespace
