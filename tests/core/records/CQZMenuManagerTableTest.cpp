// Menu tables of the scripts read into menu entries: the values taken, the
// values passed over, and tables that hold themselves or are very large.
#include "core/records/CQZMenuManager.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <climits>
#include <string>

namespace {

// Runs Lua table expressions through ReadMenuTable and checks the tree of menu entries that it
// leaves in the list. Read evaluates an expression in the fixture's own Lua state, then At and
// Count look into the list and its sub-menus. State and list last for one test, so a test that
// reads more than once empties the list in between.
class MenuTableTest : public ::testing::Test
{
protected:
    MenuTableTest() : L(luaL_newstate()) { luaL_openlibs(L); }
    // A failed ASSERT leaves a test before its own DeleteAll, so whatever is still in the list is
    // cleared here.
    ~MenuTableTest() override
    {
        items.DeleteAll();
        lua_close(L);
    }

    // Reads the value the Lua expression gives; the stack is left as it was.
    void Read(const std::string& expression)
    {
        // On success the value lies on top of the stack for the reader; on an error the message
        // lies there and is printed. A failed ASSERT returns from Read only, so the calling test
        // still goes on to its own checks.
        ASSERT_EQ(0, luaL_dostring(L, ("return " + expression).c_str())) << lua_tostring(L, -1);
        // Taken with the value already pushed: the reader must neither pop it nor leave anything
        // above it.
        const int top = lua_gettop(L);
        CQZMenuManager::ReadMenuTable(L, items);
        EXPECT_EQ(top, lua_gettop(L));
        lua_settop(L, 0);
    }

    const CQZMenuItem& At(const CQZTypedPtrList<CQZMenuItem>& list, int index)
    {
        // The index must lie inside the list; callers assert the count first.
        return *list.GetAt(list.FindIndex(index));
    }

    // Items in all, sub-menus included, and the deepest level.
    static int Count(const CQZTypedPtrList<CQZMenuItem>& list, int& depth, int level = 1)
    {
        int count = 0;
        for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
            const CQZMenuItem* item = list.GetNext(pos);
            // Only ever raised, so the caller sets it to 0 before a new count. One entry with a
            // single sub-entry gives count 2 and depth 2.
            depth = level > depth ? level : depth;
            count += 1 + Count(item->m_subMenu, depth, level + 1);
        }
        return count;
    }

    lua_State* L;
    CQZTypedPtrList<CQZMenuItem> items{RUNTIME_CLASS(CQZMenuItem)};
};

TEST_F(MenuTableTest, EntriesTakeTheirValuesAndSubMenus)
{
    // The doubled backslash leaves the escape to Lua, which turns it into the tab expected below.
    Read("{{Text = 'File', SubMenu = {{Text = 'Open\\tCtrl+O', ID = 10, IconID = 0}, {Text = '---'},"
         " {Text = 'Exit', ID = 11, Enabled = false}, {Text = 'Mark', ID = 12, Checked = true}}}}");
    ASSERT_EQ(1, items.GetCount());
    const CQZMenuItem& file = At(items, 0);
    EXPECT_EQ(CString("File"), file.m_strText);
    ASSERT_EQ(4, file.m_subMenu.GetCount());
    struct Expected
    {
        const char* text;
        int id;
        // An icon of 0 is a value of its own, distinct from -1, which stands when no IconID is
        // given.
        int iconId;
        BOOL enabled;
        BOOL checked;
    } expected[] = {
        {"Open\tCtrl+O", 10, 0, TRUE, FALSE},
        {"---", 1, -1, TRUE, FALSE},
        {"Exit", 11, -1, FALSE, FALSE},
        {"Mark", 12, -1, TRUE, TRUE},
    };
    for (int i = 0; i < 4; ++i) {
        const CQZMenuItem& item = At(file.m_subMenu, i);
        EXPECT_EQ(CString(expected[i].text), item.m_strText) << i;
        EXPECT_EQ(expected[i].id, item.m_nID) << i;
        EXPECT_EQ(expected[i].iconId, item.m_nIconID) << i;
        EXPECT_EQ(expected[i].enabled, item.m_bEnabled) << i;
        EXPECT_EQ(expected[i].checked, item.m_bChecked) << i;
        EXPECT_TRUE(item.m_subMenu.IsEmpty()) << i;
    }
    // This entry gave nothing but its text, so the text alone makes it a separator.
    EXPECT_TRUE(At(file.m_subMenu, 1).IsSeparator());
}

TEST_F(MenuTableTest, ValuesOfOtherTypesLeaveTheDefaults)
{
    // Numbers lose their fraction towards zero (-12.9 gives -12), NaN gives 0 and values beyond
    // int stop at its limits. Digits in a string are no number, yet a number is taken as Text.
    // Enabled and Checked accept real booleans only, so 0 does not disable. The last row's
    // metatable raises an error on a missing field, which must not get out of the reader.
    struct Case
    {
        const char* entry;
        const char* text;
        int id;
        int iconId;
        BOOL enabled;
        BOOL checked;
    } cases[] = {
        {"{ID = 12.9}", "", 12, -1, TRUE, FALSE},
        {"{ID = -12.9, IconID = 3.5}", "", -12, 3, TRUE, FALSE},
        {"{ID = 0/0, IconID = 0/0}", "", 0, 0, TRUE, FALSE},
        // Made at run time: Lua's compiler keys its constants by value.
        {"{ID = tonumber('1e300'), IconID = -tonumber('1e300')}", "", INT_MAX, INT_MIN, TRUE, FALSE},
        {"{ID = '7', IconID = '2'}", "", 1, -1, TRUE, FALSE},
        {"{Enabled = 0, Checked = 1}", "", 1, -1, TRUE, FALSE},
        {"{Enabled = 'false', Checked = 'true'}", "", 1, -1, TRUE, FALSE},
        {"{Text = 3}", "3", 1, -1, TRUE, FALSE},
        {"{Text = {}, SubMenu = 'x'}", "", 1, -1, TRUE, FALSE},
        {"setmetatable({}, {__index = function() error('read') end})", "", 1, -1, TRUE, FALSE},
    };
    for (const Case& c : cases) {
        Read(std::string("{") + c.entry + "}");
        ASSERT_EQ(1, items.GetCount()) << c.entry;
        const CQZMenuItem& item = At(items, 0);
        EXPECT_EQ(CString(c.text), item.m_strText) << c.entry;
        EXPECT_EQ(c.id, item.m_nID) << c.entry;
        EXPECT_EQ(c.iconId, item.m_nIconID) << c.entry;
        EXPECT_EQ(c.enabled, item.m_bEnabled) << c.entry;
        EXPECT_EQ(c.checked, item.m_bChecked) << c.entry;
        EXPECT_TRUE(item.m_subMenu.IsEmpty()) << c.entry;
        items.DeleteAll();
    }
}

TEST_F(MenuTableTest, TheWalkStopsAtTheFirstValueThatIsNoTable)
{
    // Entries are taken from index 1 upwards: in the first row 5 ends the walk after two, and the
    // fourth value is not reached. A table without index 1 gives no entries, even if it has named
    // fields.
    struct Case
    {
        const char* table;
        int count;
    } cases[] = {
        {"{{}, {}, 5, {}}", 2},
        {"{{}, {}, nil, {}}", 2},
        {"{[2] = {}}", 0},
        {"{Text = 'x'}", 0},
        {"'text'", 0},
        {"nil", 0},
        {"42", 0},
    };
    for (const Case& c : cases) {
        Read(c.table);
        EXPECT_EQ(c.count, items.GetCount()) << c.table;
        items.DeleteAll();
    }
}

// A table that holds itself is read to a bounded depth and number of items.
TEST_F(MenuTableTest, SelfHoldingAndLargeTablesAreReadWithinBounds)
{
    int depth = 0;
    Read("(function() local t = {{Text = 'loop'}} t[1].SubMenu = t return t end)()");
    // Each level adds exactly one entry, so the count equals the depth at which the reader stops.
    EXPECT_EQ(CQZMenuManager::kMaxTableDepth, Count(items, depth));
    EXPECT_EQ(CQZMenuManager::kMaxTableDepth, depth);
    items.DeleteAll();

    depth = 0;
    // Both entries hold the whole table, so full levels would double: 2, 4, 8 and so on. Here the
    // limit on items ends the read, and the depth need only stay within its own.
    Read("(function() local t = {} t[1] = {SubMenu = t} t[2] = {SubMenu = t} return t end)()");
    EXPECT_EQ(CQZMenuManager::kMaxTableItems, Count(items, depth));
    EXPECT_LE(depth, CQZMenuManager::kMaxTableDepth);
    items.DeleteAll();

    // A long flat menu must come through whole, so kMaxTableItems cannot go below 10000 without
    // failing here.
    Read("(function() local t = {} for i = 1, 10000 do t[i] = {Text = 'Item ' .. i, ID = i} end return t end)()");
    ASSERT_EQ(10000, items.GetCount());
    EXPECT_EQ(CString("Item 10000"), At(items, 9999).m_strText);
    EXPECT_EQ(10000, At(items, 9999).m_nID);
}

// A command id names the first entry that carries it, sub-menus searched
// where they stand; popups and separators carry none.
TEST_F(MenuTableTest, EntriesAreFoundByTheirCommandId)
{
    // Id 10 finds "Open" inside the first popup before "Again" beside it, which a search level by
    // level would get wrong. Id 7 passes over the separator to "Last", and 5 finds nothing because
    // its only bearer is a popup.
    Read("{{Text = 'File', ID = 5, SubMenu = {{Text = 'Open', ID = 10}, {Text = '---', ID = 7}}},"
         " {Text = 'Again', ID = 10}, {Text = 'Last', ID = 7}}");
    struct Case
    {
        int id;
        const char* text;
    } cases[] = {{10, "Open"}, {7, "Last"}, {5, nullptr}, {99, nullptr}};
    for (const Case& c : cases) {
        const CQZMenuItem* item = CQZMenuManager::FindMenuItemByID(items, c.id);
        if (c.text == nullptr) {
            EXPECT_EQ(nullptr, item) << c.id;
            continue;
        }
        ASSERT_NE(nullptr, item) << c.id;
        EXPECT_EQ(CString(c.text), item->m_strText) << c.id;
    }
}

}  // namespace
