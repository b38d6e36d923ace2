// The Tree object's stored tree: insertion, removal, finding, flags and
// the record with its nested nodes.
#include "core/records/CQZRecordStream.h"
#include "objects/CQuorvelaTreeObject.h"
#include "tests/objects/TreeInsertionCases.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <string>

namespace {

typedef CQuorvelaTreeObject::TreeNode TreeNode;

// "text:index" of every node in depth-first order; an index that does not
// match the node's position fails the test.
void DumpChain(const TreeNode* pNode, const CString& strFirst, std::string& out)
{
    // The expected index is worked out alongside the walk and not taken from the node, so a wrong
    // stored index shows up as a mismatch at that node. EXPECT_EQ lets the walk carry on after it.
    CQVSTreeNodeIndex position(strFirst);
    for (; pNode != nullptr; pNode = pNode->m_pNext) {
        EXPECT_EQ(pNode->m_pData->m_index.GetText(), position.GetText());
        if (!out.empty())
            out += " ";
        out += std::string(pNode->m_pData->m_strText.GetString()) + ":" + pNode->m_pData->m_index.GetText().GetString();
        if (pNode->m_pFirstChild != nullptr) {
            // The dump itself follows m_pNext and m_pFirstChild alone. The two checks on
            // m_pPrevious catch an insertion or removal that relinks the nodes forwards but not
            // backwards.
            EXPECT_EQ(pNode->m_pFirstChild->m_pPrevious, nullptr);
        }
        if (pNode->m_pNext != nullptr) {
            EXPECT_EQ(pNode->m_pNext->m_pPrevious, pNode);
        }
        // The children come before position moves on, since their first index is derived from the
        // parent's: at "2" the recursion starts at "2.1", and only then does the walk step to "3".
        // Without children the call gets a null pointer and adds nothing.
        DumpChain(pNode->m_pFirstChild, position.GetFirstChild(), out);
        position.SetText(position.GetNextSibling());
    }
}

std::string Dump(const CQuorvelaTreeObject& tree)
{
    std::string out;
    DumpChain(tree.GetRootNode(), "1", out);
    return out;
}

CQVSTreeData* NewData(const char* pszIndex, const char* pszText)
{
    CQVSTreeData* pData = new CQVSTreeData;
    pData->m_index.SetText(pszIndex);
    pData->m_strText = pszText;
    return pData;
}

// Inserts and reports the index taken, "" (and no leak) when refused.
std::string Insert(CQuorvelaTreeObject& tree, const char* pszIndex, const char* pszText, int& nCode)
{
    CQVSTreeData* pData = NewData(pszIndex, pszText);
    // Ownership follows the code: with 0 the tree keeps pData, otherwise it still belongs to this
    // function and is deleted below.
    nCode = tree.InsertNode(pData);
    if (nCode != 0) {
        delete pData;
        return "";
    }
    // Read back from the data rather than from pszIndex, because the index taken can differ from
    // the one wanted; the insert cases list the two separately.
    return pData->m_index.GetText().GetString();
}

template <size_t N>
void Build(CQuorvelaTreeObject& tree, const char* const (&nodes)[N][2])
{
    // Each row must land at exactly the index it names, so a parent has to be listed before its
    // children. A failed ASSERT_EQ leaves Build alone; the calling test runs on with the nodes
    // inserted so far.
    for (const auto& node : nodes) {
        int nCode = -1;
        ASSERT_EQ(Insert(tree, node[0], node[1], nCode), node[0]);
    }
}

template <size_t N, size_t M>
void RunInsertCases(const char* const (&start)[N][2], const treecases::InsertCase (&cases)[M])
{
    for (const treecases::InsertCase& c : cases) {
        SCOPED_TRACE(std::string("insert at \"") + c.pszWanted + "\"");
        // A new tree for each case keeps one insertion from shifting the indexes that the next
        // case expects.
        CQuorvelaTreeObject tree;
        Build(tree, start);
        int nCode = -1;
        EXPECT_EQ(Insert(tree, c.pszWanted, "N", nCode), c.pszResult);
        EXPECT_EQ(nCode, c.nCode);
        EXPECT_EQ(Dump(tree), c.pszTree);
    }
}

lua_State* NewLua()
{
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    return L;
}

}  // namespace

TEST(TreeObjectStored, InsertionsLandWhereTheControlPutsThem)
{
    RunInsertCases(treecases::kThreeTopNodes, treecases::kOnThreeTopNodes);
    RunInsertCases(treecases::kTwoTopNodes, treecases::kOnTwoTopNodes);
    // The empty tree has a loop of its own because C++ has no array of zero rows that could be
    // passed to RunInsertCases as the start.
    for (const treecases::InsertCase& c : treecases::kOnEmptyTree) {
        SCOPED_TRACE(c.pszWanted);
        CQuorvelaTreeObject tree;
        int nCode = -1;
        EXPECT_EQ(Insert(tree, c.pszWanted, "N", nCode), c.pszResult);
        EXPECT_EQ(nCode, c.nCode);
        EXPECT_EQ(Dump(tree), c.pszTree);
    }
    CQuorvelaTreeObject tree;
    EXPECT_EQ(tree.InsertNode(nullptr), 3504);
}

TEST(TreeObjectStored, InsertingDeeperThanTheLimitIsRefused)
{
    CQuorvelaTreeObject tree;
    std::string index = "1";
    int nCode = -1;
    for (int nDepth = 1; nDepth <= kMaxTreeDepth; ++nDepth, index += ".1")
        ASSERT_EQ(Insert(tree, index.c_str(), "N", nCode), index);
    EXPECT_EQ(Insert(tree, index.c_str(), "N", nCode), "");
    EXPECT_EQ(nCode, 3400);
}

TEST(TreeObjectStored, RemovalKeepsTheOrderAndRenumbers)
{
    // Each row gives the index to remove, the code and the whole tree afterwards. Removing "2"
    // takes B with its three children, and C moves from 3 to 2. Removing "1" moves B to 1 and its
    // children from 2.x to 1.x. A refused removal must leave the tree as it was.
    struct
    {
        const char* pszIndex;
        int nCode;
        const char* pszTree;
    } const cases[] = {
        {"2", 0, "A:1 C:2"},
        {"1", 0, "B:1 B1:1.1 B2:1.2 B3:1.3 C:2"},
        {"3", 0, "A:1 B:2 B1:2.1 B2:2.2 B3:2.3"},
        {"2.2", 0, "A:1 B:2 B1:2.1 B3:2.2 C:3"},
        {"2.1", 0, "A:1 B:2 B2:2.1 B3:2.2 C:3"},
        {"4", 3400, treecases::kThreeTopDump},
        {"0", 3400, treecases::kThreeTopDump},
        {"x", 3400, treecases::kThreeTopDump},
        {"", 3504, treecases::kThreeTopDump},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszIndex);
        CQuorvelaTreeObject tree;
        Build(tree, treecases::kThreeTopNodes);
        EXPECT_EQ(tree.RemoveNode(CQVSTreeNodeIndex(CString(c.pszIndex))), c.nCode);
        EXPECT_EQ(Dump(tree), c.pszTree);
    }
    CQuorvelaTreeObject tree;
    Build(tree, treecases::kTwoTopNodes);
    // The same index works twice: once the first node is gone, the second one is renumbered to 1.
    // Removing that one too must leave a null root.
    EXPECT_EQ(tree.RemoveNode(CQVSTreeNodeIndex(CString("1"))), 0);
    EXPECT_EQ(tree.RemoveNode(CQVSTreeNodeIndex(CString("1"))), 0);
    EXPECT_EQ(tree.GetRootNode(), nullptr);
}

TEST(TreeObjectStored, CountsChildrenAndFindsNodes)
{
    CQuorvelaTreeObject tree;
    Build(tree, treecases::kThreeTopNodes);
    // Index "0" stands for the level above the top nodes. A node without children counts 0, while
    // a missing node or an empty index gives -1, so callers can tell the two apart.
    EXPECT_EQ(tree.GetChildCount(CQVSTreeNodeIndex(CString("0"))), 3);
    EXPECT_EQ(tree.GetChildCount(CQVSTreeNodeIndex(CString("2"))), 3);
    EXPECT_EQ(tree.GetChildCount(CQVSTreeNodeIndex(CString("1"))), 0);
    EXPECT_EQ(tree.GetChildCount(CQVSTreeNodeIndex(CString("7"))), -1);
    EXPECT_EQ(tree.GetChildCount(CQVSTreeNodeIndex()), -1);

    const CQVSTreeNodeIndex all(CString("0"));
    ASSERT_NE(tree.FindNode(all, "B2", CQuorvelaTreeObject::findText), nullptr);
    EXPECT_EQ(tree.FindNode(all, "B2", CQuorvelaTreeObject::findText)->m_index.GetText(), "2.2");
    EXPECT_EQ(tree.FindNode(all, "b2", CQuorvelaTreeObject::findText), nullptr);
    // The start node itself is not a match, only what lies below it: B is not found from "2", nor
    // is B1 from "1", which has no children. A start that does not exist finds nothing.
    EXPECT_EQ(tree.FindNode(CQVSTreeNodeIndex(CString("2")), "B", CQuorvelaTreeObject::findText), nullptr);
    EXPECT_EQ(tree.FindNode(CQVSTreeNodeIndex(CString("1")), "B1", CQuorvelaTreeObject::findText), nullptr);
    EXPECT_EQ(tree.FindNode(CQVSTreeNodeIndex(CString("9")), "A", CQuorvelaTreeObject::findText), nullptr);
    EXPECT_EQ(tree.FindNode(all, "2.3", CQuorvelaTreeObject::findIndex)->m_strText, "B3");
}

TEST(TreeObjectStored, SelectionFlagsStayUntilCleared)
{
    CQuorvelaTreeObject tree;
    Build(tree, treecases::kThreeTopNodes);
    const CQVSTreeNodeIndex all(CString("0"));
    EXPECT_EQ(tree.FindNode(all, "", CQuorvelaTreeObject::findSelected), nullptr);
    EXPECT_EQ(tree.SetSelectedNode(CQVSTreeNodeIndex(CString("2.2")), TRUE), 0);
    EXPECT_EQ(tree.SetSelectedNode(CQVSTreeNodeIndex(CString("1")), TRUE), 0);
    // Node 2.2 was selected first, yet A is returned, because the search goes by the order of the
    // tree and not by the order of selection.
    EXPECT_EQ(tree.FindNode(all, "", CQuorvelaTreeObject::findSelected)->m_strText, "A");
    EXPECT_EQ(tree.SetSelectedNode(CQVSTreeNodeIndex(CString("5")), TRUE), 3400);
    // An empty index is accepted here and clears the selection on all nodes, even though TRUE is
    // passed.
    EXPECT_EQ(tree.SetSelectedNode(CQVSTreeNodeIndex(), TRUE), 0);
    EXPECT_EQ(tree.FindNode(all, "", CQuorvelaTreeObject::findSelected), nullptr);
}

TEST(TreeObjectStored, ExpandingReachesDescendantsOnlyWhenRecursive)
{
    CQuorvelaTreeObject tree;
    Build(tree, treecases::kThreeTopNodes);
    int nCode = -1;
    // D sits two levels below node 2, so the recursive calls have to go further than the direct
    // children.
    Insert(tree, "2.1.1", "D", nCode);
    EXPECT_EQ(tree.ExpandNode(CQVSTreeNodeIndex(CString("2")), TRUE, FALSE), 0);
    EXPECT_TRUE(tree.FindStoredNode(CQVSTreeNodeIndex(CString("2")))->m_pData->m_bExpanded);
    EXPECT_FALSE(tree.FindStoredNode(CQVSTreeNodeIndex(CString("2.1")))->m_pData->m_bExpanded);
    EXPECT_EQ(tree.ExpandNode(CQVSTreeNodeIndex(CString("2")), TRUE, TRUE), 0);
    EXPECT_TRUE(tree.FindStoredNode(CQVSTreeNodeIndex(CString("2.1.1")))->m_pData->m_bExpanded);
    EXPECT_TRUE(tree.FindStoredNode(CQVSTreeNodeIndex(CString("2.3")))->m_pData->m_bExpanded);
    // Recursion stays below the given node; its next sibling keeps its flag.
    EXPECT_FALSE(tree.FindStoredNode(CQVSTreeNodeIndex(CString("3")))->m_pData->m_bExpanded);
    EXPECT_EQ(tree.ExpandNode(CQVSTreeNodeIndex(CString("2")), FALSE, TRUE), 0);
    EXPECT_FALSE(tree.FindStoredNode(CQVSTreeNodeIndex(CString("2.1.1")))->m_pData->m_bExpanded);
    EXPECT_EQ(tree.ExpandNode(CQVSTreeNodeIndex(CString("8")), TRUE, FALSE), 3400);
    // Unlike SetSelectedNode, ExpandNode refuses an empty index.
    EXPECT_EQ(tree.ExpandNode(CQVSTreeNodeIndex(), TRUE, FALSE), 3504);
}

TEST(TreeObjectStored, ChildrenAndNodesComeAsTables)
{
    lua_State* L = NewLua();
    CQuorvelaTreeObject tree;
    // bPushed starts as TRUE so that the failing call has to reset it; a caller relies on it to
    // know whether there is a table on the Lua stack to pop.
    BOOL bPushed = TRUE;
    EXPECT_EQ(tree.GetChildren(CQVSTreeNodeIndex(CString("0")), L, bPushed), 3400);
    EXPECT_FALSE(bPushed);
    Build(tree, treecases::kThreeTopNodes);
    // A node without children is reported with the same code as an empty tree, not as an empty
    // table.
    EXPECT_EQ(tree.GetChildren(CQVSTreeNodeIndex(CString("1")), L, bPushed), 3400);
    EXPECT_EQ(tree.GetChildren(CQVSTreeNodeIndex(CString("2")), L, bPushed), 0);
    ASSERT_TRUE(bPushed);
    // lua_setglobal pops the table, which leaves the stack as it was and gives the script below a
    // name for it.
    lua_setglobal(L, "c");
    EXPECT_EQ(tree.GetNode(CQVSTreeNodeIndex(CString("2.3")), L, bPushed), 0);
    ASSERT_TRUE(bPushed);
    lua_setglobal(L, "n");
    // luaL_dostring gives 0 when the script ran, and its result stays on top of the stack for
    // lua_toboolean. Lua counts from 1, so c[3] is the node at 2.3.
    ASSERT_EQ(luaL_dostring(L, "return #c == 3 and c[1].Text == 'B1' and c[3].NodeIndex == '2.3' and n.Text == 'B3'"),
              0);
    EXPECT_TRUE(lua_toboolean(L, -1));
    EXPECT_EQ(tree.GetNode(CQVSTreeNodeIndex(CString("4")), L, bPushed), 3400);
    EXPECT_EQ(tree.GetNode(CQVSTreeNodeIndex(), L, bPushed), 3504);
    EXPECT_FALSE(bPushed);
    lua_close(L);
}

TEST(TreeObjectRecord, TheNodesWriteAndReadBackRenumberedAndEveryCutFails)
{
    CQuorvelaTreeObject tree;
    tree.m_strObjectName = "T";
    tree.m_bShowCheckBoxes = 1;
    tree.m_strImageFile = "nodes.bmp";
    Build(tree, treecases::kThreeTopNodes);
    tree.FindStoredNode(CQVSTreeNodeIndex(CString("2.2")))->m_pData->m_index.SetText("7.7");  // not trusted
    const std::vector<BYTE> bytes = CQZRecordStream::Write(tree);

    CQuorvelaTreeObject again;
    CString strError;
    ASSERT_TRUE(CQZRecordStream::Read(again, "test", bytes.data(), bytes.size(), strError)) << strError.GetString();
    // The index "7.7" written above for B2 does not come back: the dump has it at 2.2 again, so
    // reading numbers the nodes by their position.
    EXPECT_EQ(Dump(again), treecases::kThreeTopDump);
    EXPECT_EQ(again.m_bShowCheckBoxes, 1);
    EXPECT_EQ(again.m_strImageFile, "nodes.bmp");
    EXPECT_EQ(again.m_nBorderMode, 2);
    // Every shorter stream is damaged, and what was read of it is freed.
    for (size_t nCut = 0; nCut < bytes.size(); ++nCut) {
        CQuorvelaTreeObject cut;
        EXPECT_FALSE(CQZRecordStream::Read(cut, "test", bytes.data(), nCut, strError)) << nCut;
    }
}

TEST(TreeObjectRecord, AnEmptyTreeAndATooDeepTree)
{
    CQuorvelaTreeObject tree;
    std::vector<BYTE> bytes = CQZRecordStream::Write(tree);
    ASSERT_EQ(bytes.back(), 0);  // the tree flag
    CQuorvelaTreeObject again;
    CString strError;
    ASSERT_TRUE(CQZRecordStream::Read(again, "test", bytes.data(), bytes.size(), strError));
    EXPECT_EQ(again.GetRootNode(), nullptr);

    // Nodes without data, each the only child of the one before, deeper
    // than the limit: damaged, and nothing leaks.
    bytes.back() = 1;
    // The loop includes kMaxTreeDepth itself, so it writes one node more than the limit: with a
    // limit of 3, four nodes inside one another.
    for (int i = 0; i <= kMaxTreeDepth; ++i) {
        const BYTE node[] = {1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0};  // marker, no data, a child
        bytes.insert(bytes.end(), node, node + sizeof(node));
    }
    for (int i = 0; i <= kMaxTreeDepth; ++i) {
        const BYTE end[] = {0, 0, 0, 0};
        bytes.insert(bytes.end(), end, end + sizeof(end));
    }
    EXPECT_FALSE(CQZRecordStream::Read(again, "test", bytes.data(), bytes.size(), strError));
}
