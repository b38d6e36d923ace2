// The entries of the list objects: positions, -1 and -2, sorted and
// positional insertion, the wildcard search, the sort and the record.
#include "core/records/CQZRecordStream.h"
#include "tests/core/records/StreamBytes.h"
#include "ui/lists/CListBoxList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Positions are 1-based, so the loop runs from 1 up to and including the count. An empty list
// gives an empty vector.
std::vector<std::string> Texts(const CListBoxList& list)
{
    std::vector<std::string> texts;
    for (int i = 1; i <= list.GetItemCount(); ++i)
        texts.push_back(list.GetItemText(i).GetString());
    return texts;
}

// Each entry's data is its text behind "d:", so a test can tell whether the data moved along with
// the text. FALSE appends in the given order instead of sorting.
void Fill(CListBoxList& list, std::initializer_list<const char*> texts)
{
    for (const char* text : texts)
        list.AddItem(text, CString("d:") + text, 0, FALSE);
}

TEST(CListBoxList, SortedAddingComparesExactlyAndReturnsThePosition)
{
    CListBoxList list;
    // Exact comparison puts capitals first: "B" (66) goes before "a" (97), which goes before "b"
    // (98). So "B" takes position 1 from "b", and "a" lands between them at 2.
    EXPECT_EQ(list.AddItem("b", "", 0, TRUE), 1);
    EXPECT_EQ(list.AddItem("B", "", 0, TRUE), 1);
    EXPECT_EQ(list.AddItem("a", "", 0, TRUE), 2);
    EXPECT_EQ(list.AddItem("a", "second", 0, TRUE), 3);  // after its equal
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"B", "a", "a", "b"}));
    EXPECT_EQ(list.GetItemData(3), "second");
}

TEST(CListBoxList, SortingIgnoresCaseKeepsEqualsInOrderAndMovesWholeItems)
{
    CListBoxList list;
    Fill(list, {"b", "B", "a"});
    // The check is set on "B" and the selection on "b" before the sort. Finding them at positions
    // 3 and 2 afterwards shows that the state travels with the item and does not stay at the
    // position.
    list.SetItemCheck(2, 2);
    list.SelectItem(1);
    list.SortItems();
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"a", "b", "B"}));
    EXPECT_EQ(list.GetItemData(2), "d:b");
    EXPECT_TRUE(list.IsItemSelected(2));
    EXPECT_EQ(list.GetItemCheck(3), 2);
    EXPECT_EQ(list.GetItemData(3), "d:B");
    CListBoxList empty;
    empty.SortItems();
    EXPECT_EQ(empty.GetItemCount(), 0);
}

TEST(CListBoxList, PositionalInsertionTakesOnlyAPositionWithAnItem)
{
    CListBoxList list;
    // An empty list has no item at position 1, so nothing is inserted there. Only -1 appends.
    EXPECT_EQ(list.InsertItem(1, "x", "", 0), -1);
    EXPECT_EQ(list.GetItemCount(), 0);
    EXPECT_EQ(list.InsertItem(-1, "a", "", 0), 1);
    EXPECT_EQ(list.InsertItem(1, "first", "", 0), 1);
    struct
    {
        int position;
        int result;
    } cases[] = {{0, -1}, {3, -1}, {-2, -1}, {2, 2}};
    // The cases share one list, so their order matters. The first three are refused and leave
    // "first", "a"; position 3, one past the end, is among them. Position 2 then puts "n" in front
    // of "a".
    for (const auto& c : cases)
        EXPECT_EQ(list.InsertItem(c.position, "n", "", 1), c.result) << c.position;
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"first", "n", "a"}));
    EXPECT_FALSE(list.IsItemSelected(2));
    EXPECT_EQ(list.GetItemCheck(2), 1);
}

TEST(CListBoxList, MinusOneIsTheLastItemOrEveryItemByOperation)
{
    CListBoxList list;
    // In an empty list -1 names no item: the getters answer null, "", 0 or FALSE, and the setters
    // change nothing.
    EXPECT_EQ(list.GetItemAt(-1), nullptr);
    EXPECT_EQ(list.GetItemText(-1), "");
    EXPECT_EQ(list.GetItemCheck(-1), 0);
    EXPECT_FALSE(list.IsItemSelected(-1));
    list.SetItemText(-1, "nothing");
    list.SetItemCheck(-2, 1);
    EXPECT_EQ(list.GetItemCount(), 0);

    Fill(list, {"a", "b", "c"});
    for (int position : {0, -3, 4})
        EXPECT_EQ(list.GetItemAt(position), nullptr) << position;
    EXPECT_EQ(list.GetItemText(-1), "c");
    list.SetItemData(-1, "last");
    EXPECT_EQ(list.GetItemData(3), "last");
    // For the check state -1 means the last item and -2 every item. For selecting, deselecting and
    // deleting, -1 itself means every item.
    list.SetItemCheck(-1, 2);
    EXPECT_EQ(list.GetCheckedCount(2), 1);
    list.SetItemCheck(-2, 1);
    EXPECT_EQ(list.GetCheckedCount(1), 3);
    list.SelectItem(-1);
    EXPECT_EQ(list.GetSelectedCount(), 3);
    list.DeselectItem(2);
    EXPECT_EQ(list.GetSelectedCount(), 2);
    list.DeselectItem(-1);
    EXPECT_EQ(list.GetSelectedCount(), 0);
    list.DeleteItem(2);
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"a", "c"}));
    list.DeleteItem(5);
    EXPECT_EQ(list.GetItemCount(), 2);
    list.DeleteItem(-1);
    EXPECT_EQ(list.GetItemCount(), 0);
}

TEST(CListBoxList, FindSearchesAfterTheStartByTextDataOrEither)
{
    CListBoxList list;
    Fill(list, {"ABC", "xyz", "abd", "q", "ab"});
    // Entry 4 now matches "ab*" by its data but not by its text "q", which tells the search modes
    // apart.
    list.SetItemData(4, "abX");
    const struct
    {
        int start, mode;
        const char* pattern;
        int result;
    } cases[] = {
        {-1, 0, "ab*", 1}, {0, 0, "ab*", 1}, {1, 0, "ab*", 3}, {2, 0, "ABC", -1}, {2, 0, "ab*", 3},
        {3, 0, "ab*", 5},  {3, 1, "ab*", 4}, {3, 2, "ab*", 4}, {0, 1, "d:x*", 2}, {0, 3, "*", -1},
        {5, 0, "*", -1},   {6, 0, "*", -1},  {-2, 0, "*", -1}, {4, 0, "a?", 5},   {0, 0, "[x]yz", 2},
    };
    // Mode 0 looks at the text, 1 at the data, 2 at either, and mode 3 finds nothing. The search
    // begins one past the start, ignores case and does not wrap. From 1, "ab*" skips "ABC" and
    // finds "abd" at 3; from 2, "ABC" gives -1.
    for (const auto& c : cases)
        EXPECT_EQ(list.FindItem(c.start, c.mode, c.pattern), c.result) << c.start << " " << c.mode << " " << c.pattern;
}

TEST(CListBoxList, TheRecordKeepsTextDataAndCheckButNotTheSelection)
{
    CListBoxList list;
    list.AddItem("one", "1", 2, FALSE);
    list.AddItem("two", "", 0, FALSE);
    list.SelectItem(-1);
    const std::vector<BYTE> bytes = CQZRecordStream::Write(list);

    StreamBytes expected;
    // The first item brings its class by name, and the second refers back to that class by index
    // 1.
    expected.Count(2).NewClass("CListBoxItem").Int(1).Text("one").Text("1").Int(2);
    expected.OldClass(1).Int(1).Text("two").Text("").Int(0);
    EXPECT_EQ(bytes, expected.Bytes());

    CListBoxList read;
    // Reading must replace the contents: "old" is gone from the texts afterwards.
    read.AddItem("old", "", 0, FALSE);
    CString strError;
    ASSERT_TRUE(CQZRecordStream::Read(read, "items", bytes.data(), bytes.size(), strError)) << strError.GetString();
    EXPECT_EQ(Texts(read), (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(read.GetItemData(1), "1");
    EXPECT_EQ(read.GetItemCheck(1), 2);
    EXPECT_EQ(read.GetSelectedCount(), 0);
}

}  // namespace
