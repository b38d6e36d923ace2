// The node index arithmetic and the node data's record and script table.
#include "ui/tree/CQVSTreeData.h"
#include "ui/tree/CQZTemplateTreeNode.h"

#include <gtest/gtest.h>
#include <lua.hpp>

namespace {

// One index text with the answers expected from it. A part the text does not have is given as -1,
// as is the last part of the empty text.
struct IndexCase
{
    const char* pszText;
    int nDepth;
    int nPart0, nPart1;
    int nLastPart;
    const char* pszParent;
    const char* pszFirstChild;
    const char* pszNextSibling;
    // True in the rows where the parts are all above zero; zero, negative and non-numeric parts,
    // and the empty text, give false.
    bool bWalkable;
};

// Parts are read as numbers, but the neighbours are built from the text. In 1..2 the empty piece
// is not counted, so the depth is 2, while the parent is cut at the last dot and stays "1.". A
// non-numeric part counts as 0, so the sibling after x is 1. The long number is clamped to
// 2147483647, and its sibling is one more than an int can hold, so that sum needs a wider type;
// its child keeps the digits as written.
const IndexCase kIndexCases[] = {
    {"", 0, -1, -1, -1, "", "", "", false},
    {"1", 1, 1, -1, 1, "", "1.1", "2", true},
    {"3", 1, 3, -1, 3, "", "3.1", "4", true},
    {"1.2", 2, 1, 2, 2, "1", "1.2.1", "1.3", true},
    {"2.10.4", 3, 2, 10, 4, "2.10", "2.10.4.1", "2.10.5", true},
    {"1..2", 2, 1, 2, 2, "1.", "1..2.1", "1..3", true},
    {"0", 1, 0, -1, 0, "", "0.1", "1", false},
    {"1.0", 2, 1, 0, 0, "1", "1.0.1", "1.1", false},
    {"-3", 1, -3, -1, -3, "", "-3.1", "-2", false},
    {"x", 1, 0, -1, 0, "", "x.1", "1", false},
    {"2.x", 2, 2, 0, 0, "2", "2.x.1", "2.1", false},
    {"99999999999", 1, 2147483647, -1, 2147483647, "", "99999999999.1", "2147483648", true},
};

}  // namespace

TEST(TreeNodeIndex, PartsParentChildAndSiblingFollowTheText)
{
    for (const IndexCase& c : kIndexCases) {
        SCOPED_TRACE(c.pszText);
        const CQVSTreeNodeIndex index{CString(c.pszText)};
        EXPECT_EQ(index.GetDepth(), c.nDepth);
        EXPECT_EQ(index.GetPart(0), c.nPart0);
        EXPECT_EQ(index.GetPart(1), c.nPart1);
        EXPECT_EQ(index.GetPart(-1), -1);
        EXPECT_EQ(index.GetLastPart(), c.nLastPart);
        EXPECT_EQ(index.GetParent(), c.pszParent);
        EXPECT_EQ(index.GetFirstChild(), c.pszFirstChild);
        EXPECT_EQ(index.GetNextSibling(), c.pszNextSibling);
        EXPECT_EQ(index.IsWalkable() != FALSE, c.bWalkable);
    }
}

TEST(TreeNodeIndex, CompareTellsTheWalkWhereTheTargetLies)
{
    // 0 means the walked node is the target, 3 that it is an ancestor, so the walk goes down, and
    // 1 that the target comes later, so it goes on to the next sibling. With 2 the target would
    // have come earlier, so it is not there. Looking for 2.3 thus gives 1 at node 1, 3 at node 2,
    // 1 at 2.1 and 0 at 2.3. An empty index on either side, a walked node deeper than the target,
    // and a target of -1 give -1.
    struct
    {
        const char* pszTarget;
        const char* pszWalked;
        int nResult;
    } const cases[] = {
        {"2.3", "1", 1}, {"2.3", "2", 3}, {"2.3", "2.3", 0}, {"2.3", "2.4", 2}, {"2.3", "2.1.1", -1}, {"2.3", "2.1", 1},
        {"1", "1", 0},   {"1", "2", 2},   {"5", "3", 1},     {"0", "1", 2},     {"x", "1", 2},        {"-1", "1", -1},
        {"1", "", -1},   {"", "1", -1},   {"1.2", "1.2", 0}, {"3.1", "2", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.pszTarget) + " against " + c.pszWalked);
        EXPECT_EQ(CQVSTreeNodeIndex(CString(c.pszTarget)).Compare(CQVSTreeNodeIndex(CString(c.pszWalked))), c.nResult);
    }
}

namespace {
// A Lua state closed at the end of the test.
struct LuaState
{
    lua_State* L = luaL_newstate();
    // One of the chunks calls tonumber, which needs the base library open.
    LuaState() { luaL_openlibs(L); }
    ~LuaState() { lua_close(L); }
    // Runs a chunk that returns one value, left on the stack.
    void Push(const char* pszChunk) { ASSERT_EQ(luaL_dostring(L, pszChunk), 0) << lua_tostring(L, -1); }
};
}  // namespace

TEST(TreeData, TheTableHoldsEveryFieldAndReadsBackTheSame)
{
    LuaState lua;
    CQVSTreeData data;
    // The length is passed because the text holds a zero byte; without it the string would end
    // after "Do".
    data.m_strText = CString("Do\0cs", 5);
    data.m_strData = "key";
    data.m_bSelected = 1;
    data.m_bChecked = 1;
    data.m_index.SetText("2.1");
    data.m_nImage = 3;
    ASSERT_EQ(data.PushTable(lua.L), 1);
    lua_setglobal(lua.L, "t");
    // The doubled backslash lets Lua's own parser see the zero escape. The flags must arrive as
    // booleans, not as 1 and 0, and SelectedImageIndex shows the default of -1, as it was not set
    // above.
    lua.Push("return t.Text == 'Do\\0cs' and t.Data == 'key' and t.Selected == true and t.Expanded == false "
             "and t.NodeIndex == '2.1' and t.ImageIndex == 3 and t.SelectedImageIndex == -1 and t.Checked == true");
    EXPECT_TRUE(lua_toboolean(lua.L, -1));

    CQVSTreeData again;
    lua_getglobal(lua.L, "t");
    again.ReadTable(lua.L, -1, TRUE);
    // Compared with the first object's text, since a plain literal would be cut at the zero byte.
    EXPECT_EQ(again.m_strText, data.m_strText);
    EXPECT_EQ(again.m_strData, "key");
    EXPECT_EQ(again.m_bSelected, 1);
    EXPECT_EQ(again.m_bChecked, 1);
    EXPECT_EQ(again.m_index.GetText(), "2.1");
    EXPECT_EQ(again.m_nImage, 3);
    EXPECT_EQ(again.m_nSelectedImage, -1);
}

TEST(TreeData, ReadingATableTakesEachKeyOnlyWithItsOwnType)
{
    LuaState lua;
    CQVSTreeData data;
    // Starting values that differ from the defaults tell a key that was skipped from one that was
    // read: index 4 and the expanded flag must survive the table below.
    data.m_strText = "old";
    data.m_index.SetText("4");
    data.m_bExpanded = 1;
    lua.Push(
        "return {Text = 12, Data = true, Selected = 1, Expanded = 'no', NodeIndex = '', ImageIndex = tonumber('1e300'),"
        " SelectedImageIndex = 0/0, Checked = true, text = 'lower', [1] = 'x', [2.5] = 'y'}");
    data.ReadTable(lua.L, -1, FALSE);
    // Also shows that key names are case-sensitive, as the lower-case key would have left "lower"
    // here.
    EXPECT_EQ(data.m_strText, "12");  // a number is a text
    EXPECT_EQ(data.m_strData, "");    // a boolean is not
    EXPECT_EQ(data.m_bSelected, 0);   // only booleans set flags
    EXPECT_EQ(data.m_bExpanded, 1);
    EXPECT_EQ(data.m_index.GetText(), "4");  // an empty index is no index
    EXPECT_EQ(data.m_nImage, 2147483647);    // clamped
    EXPECT_EQ(data.m_nSelectedImage, 0);     // NaN
    EXPECT_EQ(data.m_bChecked, 0);           // no check boxes: always unchecked
    // Just the table is left, so ReadTable takes off the stack whatever it pushes.
    EXPECT_EQ(lua_gettop(lua.L), 1);

    // Set first, so that the string leaving it alone and the boolean false clearing it give
    // different results.
    data.m_bChecked = 1;
    lua.Push("return {Checked = 'yes'}");
    data.ReadTable(lua.L, -1, TRUE);
    EXPECT_EQ(data.m_bChecked, 1);  // with check boxes only a boolean counts
    lua.Push("return {Checked = false}");
    data.ReadTable(lua.L, -1, TRUE);
    EXPECT_EQ(data.m_bChecked, 0);
}

TEST(TreeNode, DeletingALongLevelDoesNotRecurseAlongTheSiblings)
{
    typedef CQZTemplateTreeNode<CQVSTreeData> Node;
    Node* pFirst = new Node;
    Node* pLast = pFirst;
    // A delete that called itself for each sibling would need a million nested calls here and run
    // out of stack.
    for (int i = 0; i < 1000000; ++i) {
        pLast->m_pNext = new Node;
        pLast->m_pNext->m_pPrevious = pLast;
        pLast = pLast->m_pNext;
        pLast->m_pData = new CQVSTreeData;
    }
    // A child on the first node makes the delete go down a level as well as along the siblings.
    // Neither this child nor the first node is given data.
    pFirst->m_pFirstChild = new Node;
    Node::DeleteChain(pFirst);
}
