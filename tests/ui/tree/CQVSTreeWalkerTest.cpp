// The walks over a tree by node index that the stored tree and the tree
// control share, here over stored nodes.
#include "ui/tree/CQVSTreeWalker.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

typedef CQZTemplateTreeNode<CQVSTreeData> TreeNode;

typedef CQVSTreeWalker<TreeNode::Links> Walker;

// Only the child and next links are set here, so a tree is built from the innermost call outwards.
// Node and data are both allocated; whoever holds the first node frees the chain.
TreeNode* NewNode(const char* pszText, TreeNode* pFirstChild = nullptr, TreeNode* pNext = nullptr)
{
    TreeNode* pNode = new TreeNode;
    pNode->m_pData = new CQVSTreeData;
    pNode->m_pData->m_strText = pszText;
    pNode->m_pFirstChild = pFirstChild;
    pNode->m_pNext = pNext;
    return pNode;
}

// A (A1 (A1a), A2), B, C (C1): numbered by the walker itself.
struct WalkerTest : ::testing::Test
{
    WalkerTest()
        : pRoot(NewNode("A", NewNode("A1", NewNode("A1a"), NewNode("A2")),
                        NewNode("B", nullptr, NewNode("C", NewNode("C1"))))),
          walker(TreeNode::Links{pRoot})
    {
        // The tests read m_index from the nodes, so the numbering has to be done before any of
        // them runs.
        walker.Renumber(pRoot, Walker::TopLevel());
    }
    ~WalkerTest() override { TreeNode::DeleteChain(pRoot); }

    std::string TextAt(const char* pszIndex, TreeNode** ppParent = nullptr) const
    {
        // A miss comes back as "-", a text no node in this tree has, so a lookup can be compared
        // in one step without touching a null node.
        const TreeNode* pNode = walker.Find(CQVSTreeNodeIndex(CString(pszIndex)), ppParent);
        return pNode == nullptr ? "-" : pNode->m_pData->m_strText.GetString();
    }

    // Declared before walker because members are initialised in this order and walker's links take
    // pRoot's value.
    TreeNode* pRoot;
    Walker walker;
};

}  // namespace

TEST_F(WalkerTest, VisitsEachNodeBeforeItsSubtreeAndTheSubtreeBeforeTheSiblings)
{
    std::string visited;
    walker.ForEach(pRoot, [&](TreeNode* pNode) {
        visited += std::string(pNode->m_pData->m_strText.GetString()) + "=" +
                   pNode->m_pData->m_index.GetText().GetString() + " ";
    });
    EXPECT_EQ(visited, "A=1 A1=1.1 A1a=1.1.1 A2=1.2 B=2 C=3 C1=3.1 ");

    // A and A1 both have children, so A1a is the first leaf whose text starts with A. A2 would
    // match as well; a count of 3 shows that the walk stops at the first hit.
    int nVisits = 0;
    const TreeNode* pFound = walker.FindFirst(pRoot, [&](TreeNode* pNode) {
        ++nVisits;
        return pNode->m_pData->m_strText.Left(1) == "A" && pNode->m_pFirstChild == nullptr;
    });
    EXPECT_EQ(pFound->m_pData->m_strText, "A1a");
    EXPECT_EQ(nVisits, 3);
    EXPECT_EQ(walker.FindMatch(pRoot, "3.1", CQVSTreeOwner::findIndex)->m_pData->m_strText, "C1");
    // A2 lies under A, which comes before the starting node, and the walk does not go back to
    // earlier siblings.
    EXPECT_EQ(walker.FindMatch(pRoot->m_pNext, "A2", CQVSTreeOwner::findText), nullptr);  // from B on
}

TEST_F(WalkerTest, FindsNodesWithTheirParentsAndLevelsBelowThem)
{
    TreeNode* pParent = pRoot;
    EXPECT_EQ(TextAt("1.1.1", &pParent), "A1a");
    EXPECT_EQ(pParent->m_pData->m_strText, "A1");
    EXPECT_EQ(TextAt("3", &pParent), "C");
    // pParent still held A1 from the lookup before, so null here shows that Find writes the parent
    // for a top-level node too.
    EXPECT_EQ(pParent, nullptr);
    // Past the end of the top level, past A2, under the childless B, then three texts that name no
    // position at all.
    for (const char* pszMissing : {"4", "1.3", "2.1", "0", "", "x"})
        EXPECT_EQ(TextAt(pszMissing), "-") << pszMissing;

    TreeNode* pFirst = nullptr;
    // Index 0 finds no node, yet as a level it stands for the top one: A, B and C.
    ASSERT_TRUE(walker.FindLevel(CQVSTreeNodeIndex(CString("0")), pFirst));
    EXPECT_EQ(walker.CountLevel(pFirst), 3);
    ASSERT_TRUE(walker.FindLevel(CQVSTreeNodeIndex(CString("1")), pFirst));
    EXPECT_EQ(walker.CountLevel(pFirst), 2);
    ASSERT_TRUE(walker.FindLevel(CQVSTreeNodeIndex(CString("2")), pFirst));
    EXPECT_EQ(pFirst, nullptr);  // childless: an empty level
    // A missing node gives FALSE, unlike the childless B, whose level is found but empty.
    EXPECT_FALSE(walker.FindLevel(CQVSTreeNodeIndex(CString("5")), pFirst));
}

TEST_F(WalkerTest, LocatesAnInsertionBeforeAfterOrUnder)
{
    // A wanted index that exists is placed before its node. One past the end goes after the last
    // sibling and is renumbered, so 7 becomes 4. Under a childless node the new one becomes the
    // first child, so 2.4 becomes 2.1.
    const struct
    {
        const char* pszWanted;
        bool bPlaced;
        Walker::PlaceKind kind;
        const char* pszNode;
        const char* pszParent;  // "" for the top level
        const char* pszIndex;
    } cases[] = {
        {"2", true, Walker::placeBefore, "B", "", "2"},
        {"1.2", true, Walker::placeBefore, "A2", "A", "1.2"},
        {"7", true, Walker::placeAfter, "C", "", "4"},
        {"1.9", true, Walker::placeAfter, "A2", "A", "1.3"},
        {"2.4", true, Walker::placeUnder, "B", "", "2.1"},
        {"1.1.1.1", true, Walker::placeUnder, "A1a", "A1", "1.1.1.1"},
        {"2.1.1", false, Walker::placeUnder, "", "", ""},  // two levels below B
        {"0", false, Walker::placeUnder, "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszWanted);
        Walker::Place place;
        ASSERT_EQ(walker.Locate(CQVSTreeNodeIndex(CString(c.pszWanted)), place) != FALSE, c.bPlaced);
        // The rows that find no place carry filler in the other columns, which is not compared.
        if (!c.bPlaced)
            continue;
        EXPECT_EQ(place.kind, c.kind);
        EXPECT_EQ(place.node->m_pData->m_strText, c.pszNode);
        EXPECT_EQ(place.parent == nullptr ? CString() : place.parent->m_pData->m_strText, c.pszParent);
        EXPECT_EQ(place.index.GetText(), c.pszIndex);
    }

    Walker::Place place;
    // With no nodes there is nothing to be placed beside: a top-level wish such as 3 becomes index
    // 1 with a null node, while 1.1 fails for want of a node 1 to hold it.
    const Walker empty(TreeNode::Links{nullptr});
    ASSERT_TRUE(empty.Locate(CQVSTreeNodeIndex(CString("3")), place));
    EXPECT_EQ(place.node, nullptr);
    EXPECT_EQ(place.index.GetText(), "1");
    EXPECT_FALSE(empty.Locate(CQVSTreeNodeIndex(CString("1.1")), place));
}
