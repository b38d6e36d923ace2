/*
 * Checks how a text is cut at a delimiter into a list of strings and how that list is then
 * searched. A CQZDelimitedString given a text by its constructor or by SetString splits it at
 * once, and the tests read the result from its public m_Items list. Items turns that list into a
 * vector, so whole results can be compared and printed in one step. The last test derives a class
 * that overrides the two hooks called during a split, to show what they are told and how they end
 * it early.
 */
#include "support/strings/CQZDelimitedString.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// GetNext returns the string at pos and moves pos on, to null after the tail, so the loop needs no
// step of its own and an empty list gives an empty vector.
std::vector<std::string> Items(const CStringList& list)
{
    std::vector<std::string> items;
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
        items.push_back(list.GetNext(pos).GetString());
    return items;
}

}  // namespace

TEST(DelimitedString, Split)
{
    using V = std::vector<std::string>;
    struct Case
    {
        const char* text;
        // An empty delimiter makes the whole text one item. That holds even for an empty text with
        // keepEmpty off, where "," gives no items at all.
        const char* delimiter;
        // When TRUE, each delimiter found adds an item, so ",a," gives three, the outer two empty.
        // When FALSE, only "a" is left.
        BOOL keepEmpty;
        BOOL trim;
        // Characters cut from both ends of an item when trim is on; an empty set cuts blanks, tabs
        // and line ends instead. Trimming comes before the test for empty items: "xx" trimmed of
        // "x" is empty, so it is dropped when keepEmpty is FALSE.
        const char* trimChars;
        V items;
    } cases[] = {
        {"a,,b", ",", TRUE, FALSE, "", {"a", "", "b"}},
        {"a,,b", ",", FALSE, FALSE, "", {"a", "b"}},
        {",a,", ",", TRUE, FALSE, "", {"", "a", ""}},
        {",a,", ",", FALSE, FALSE, "", {"a"}},
        {"", ",", TRUE, FALSE, "", {""}},
        {"", ",", FALSE, FALSE, "", {}},
        {"", "", FALSE, FALSE, "", {""}},
        {"", "", TRUE, FALSE, "", {""}},
        {" a , b ", "", FALSE, TRUE, "", {" a , b "}},  // empty delimiter: never trimmed
        {",", ",", TRUE, FALSE, "", {"", ""}},
        {",", ",", FALSE, FALSE, "", {}},
        {" a ,\tb\r\n", ",", FALSE, TRUE, "", {"a", "b"}},
        {" a , b ", ",", FALSE, TRUE, " ,", {"a", "b"}},
        {" a , b ", ",", FALSE, FALSE, "", {" a ", " b "}},
        {"xxaxx,xx", ",", TRUE, TRUE, "x", {"a", ""}},
        {"xxaxx,xx", ",", FALSE, TRUE, "x", {"a"}},
        {"one\r\ntwo\r\n", "\r\n", TRUE, FALSE, "", {"one", "two", ""}},
        {"one\r\ntwo\r\n", "\r\n", FALSE, FALSE, "", {"one", "two"}},
        {"a;;b;;;c", ";;", TRUE, FALSE, "", {"a", "b", ";c"}},
        {"aXbxc", "x", TRUE, FALSE, "", {"aXb", "c"}},  // the delimiter is case-sensitive
    };
    for (const Case& c : cases) {
        CQZDelimitedString split(c.text, c.delimiter, c.keepEmpty, c.trim, c.trimChars);
        EXPECT_EQ(Items(split.m_Items), c.items) << '"' << c.text << "\" at \"" << c.delimiter << '"';
    }
}

TEST(DelimitedString, NullTextLeavesTheListEmpty)
{
    // A null text is not split, so there are no items, although keepEmpty would turn an empty text
    // into one empty item.
    CQZDelimitedString split(nullptr, ",", TRUE, FALSE, nullptr);
    EXPECT_EQ(split.m_Items.GetCount(), 0);
    // The delimiter and options are kept: splitting the (empty) text gives
    // what a construction with an empty text gives.
    CQZDelimitedString dropEmpty(nullptr, ",", FALSE, FALSE, nullptr);
    dropEmpty.Split();
    EXPECT_EQ(dropEmpty.m_Items.GetCount(), CQZDelimitedString("", ",", FALSE, FALSE, nullptr).m_Items.GetCount());
    // Here keepEmpty is on, so the same call now gives one empty item; the option given along with
    // the null text still counts.
    split.Split();
    EXPECT_EQ(Items(split.m_Items), (std::vector<std::string>{""}));
    split.SetString("a|b", "|", FALSE, FALSE, nullptr);
    EXPECT_EQ(Items(split.m_Items), (std::vector<std::string>{"a", "b"}));
    split.SetString("c", "|", FALSE, FALSE, nullptr);  // splitting again replaces
    EXPECT_EQ(Items(split.m_Items), (std::vector<std::string>{"c"}));
}

TEST(DelimitedString, GetItem)
{
    // Valid indexes are 0 to 2. One outside either end gives "", so the answer alone does not tell
    // a missing item from an empty one.
    const CQZDelimitedString split("a,b,c", ",", FALSE, FALSE, "");
    EXPECT_STREQ(split.GetItem(0), "a");
    EXPECT_STREQ(split.GetItem(2), "c");
    EXPECT_STREQ(split.GetItem(-1), "");
    EXPECT_STREQ(split.GetItem(3), "");
}

TEST(DelimitedString, FindItemAndFindAllItems)
{
    const CQZDelimitedString split("Apple,pineapple,APPLE,pear", ",", FALSE, FALSE, "");
    struct Case
    {
        const char* text;
        // TRUE accepts the text anywhere inside an item, FALSE only as the whole item. An empty
        // text therefore matches every item in the first case and none of these in the second.
        BOOL partial;
        BOOL caseSensitive;
        int first;  // index of FindItem's answer, -1 for none
        std::vector<std::string> all;
    } cases[] = {
        {"Apple", FALSE, TRUE, 0, {"Apple"}},
        {"apple", FALSE, TRUE, -1, {}},
        {"apple", FALSE, FALSE, 0, {"Apple", "APPLE"}},
        {"apple", TRUE, TRUE, 1, {"pineapple"}},
        {"apple", TRUE, FALSE, 0, {"Apple", "pineapple", "APPLE"}},
        {"", TRUE, TRUE, 0, {"Apple", "pineapple", "APPLE", "pear"}},
        {"", FALSE, TRUE, -1, {}},
        {"plum", TRUE, FALSE, -1, {}},
    };
    for (const Case& c : cases) {
        const POSITION found = split.FindItem(c.text, c.partial, c.caseSensitive);
        // FindItem answers with a POSITION, so the expected index is turned into a position of the
        // same list before the two are compared.
        const POSITION expected = c.first < 0 ? nullptr : split.m_Items.FindIndex(c.first);
        EXPECT_EQ(found, expected) << '"' << c.text << '"';

        CStringList all;
        // This entry must be gone afterwards: TRUE as the last argument of FindAllItems empties
        // the list first, even when nothing matches.
        all.AddTail("kept");
        EXPECT_EQ(split.FindAllItems(all, c.text, c.partial, c.caseSensitive, TRUE), static_cast<int>(c.all.size()));
        EXPECT_EQ(Items(all), c.all) << '"' << c.text << '"';
    }
}

TEST(DelimitedString, FindItemStartsAtTheGivenPosition)
{
    const CQZDelimitedString split("x,y,x", ",", FALSE, FALSE, "");
    const POSITION first = split.FindItem("x", FALSE, TRUE);
    ASSERT_EQ(first, split.m_Items.GetHeadPosition());
    EXPECT_EQ(split.FindItem("x", FALSE, TRUE, first), first);  // inclusive
    POSITION next = first;
    // Called only to move the position on to "y"; the search from there passes over it and finds
    // the second "x" at the tail.
    split.m_Items.GetNext(next);
    EXPECT_EQ(split.FindItem("x", FALSE, TRUE, next), split.m_Items.GetTailPosition());
    EXPECT_EQ(CQZDelimitedString().FindItem("x", TRUE, FALSE), nullptr);
}

TEST(DelimitedString, FindAllItemsCanAppend)
{
    const CQZDelimitedString split("a,b", ",", FALSE, FALSE, "");
    CStringList all;
    all.AddTail("kept");
    // The result counts the matches added, here 1, not the two entries the list then holds.
    EXPECT_EQ(split.FindAllItems(all, "b", FALSE, TRUE, FALSE), 1);
    EXPECT_EQ(Items(all), (std::vector<std::string>{"kept", "b"}));
}

namespace {

// Stops after two items and records what it was told.
class CRecordingSplit : public CQZDelimitedString
{
public:
    std::vector<std::string> m_Seen;

protected:
    // Turns true once two items are recorded, so "b" and "c" of "a,,b,c" are neither told nor
    // stored.
    bool IsAborted() override { return m_Seen.size() == 2; }
    void OnItem(const CString& strItem) override { m_Seen.push_back(strItem.GetString()); }
};

}  // namespace

TEST(DelimitedString, HooksSeeEachItemAndCanStop)
{
    // Built empty and then filled through SetString, because a virtual call made while a base
    // class constructor runs does not reach the overrides of the derived class.
    CRecordingSplit split;
    split.SetString("a,,b,c", ",", TRUE, FALSE, "");
    EXPECT_EQ(split.m_Seen, (std::vector<std::string>{"a", ""}));
    EXPECT_EQ(Items(split.m_Items), split.m_Seen);

    CRecordingSplit trailing;
    trailing.SetString("a,", ",", TRUE, FALSE, "");  // the trailing empty item is told too
    EXPECT_EQ(trailing.m_Seen, (std::vector<std::string>{"a", ""}));
}
