// The tree control over Wine's tree view: the same insertions as the stored
// tree with the same whole trees after them, the node operations and their
// codes, label edits handled from their posted message, and the nodes
// moving between a Tree object's stored tree and its control.
#include "objects/CQuorvelaTreeObject.h"
#include "tests/driver/GuiDriver.h"
#include "tests/driver/MessagePump.h"
#include "tests/objects/TreeInsertionCases.h"
#include "ui/tree/CQVSTreeCtrl.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <functional>
#include <string>
#include <vector>

namespace {

using qzdrv::PumpMessages;

// Records the control's events.
class RecordingOwner : public CQVSTreeOwner
{
public:
    void OnTreeEvent(LPCTSTR pszEvent, const CString& strLocals) override
    {
        // The event is recorded before the callback runs, so it counts even when the callback
        // gives the control up.
        events.push_back(std::string(pszEvent) + "|" + strLocals.GetString());
        // Calling an empty std::function throws, so tests that set no callback depend on this
        // check.
        if (onEvent)
            onEvent();
    }
    void OnTreeTab(BOOL bForward) override { events.push_back(bForward ? "tab" : "backtab"); }
    void OnTreeDestroyed(CQVSTreeCtrl::TreeNode* pNodes) override
    {
        // The walk follows only the sibling links, so the top-level nodes are recorded and their
        // children are not.
        for (const CQVSTreeCtrl::TreeNode* pNode = pNodes; pNode != nullptr; pNode = pNode->m_pNext)
            events.push_back(std::string("destroyed with ") + pNode->m_pData->m_strText.GetString());
        // The nodes belong to the owner once they are handed over here, so it has to free them.
        CQVSTreeCtrl::TreeNode::DeleteChain(pNodes);
    }
    // Run inside an event, as a script would.
    std::function<void()> onEvent;

    // The recorded events of one name.
    std::vector<std::string> Named(const std::string& name) const
    {
        std::vector<std::string> named;
        for (const std::string& event : events) {
            // Comparing one character more than the name takes in the bar, so a longer event name
            // with the same beginning does not match. Entries without a bar, such as "tab", are
            // never returned.
            if (event.compare(0, name.size() + 1, name + "|") == 0)
                named.push_back(event);
        }
        return named;
    }

    std::vector<std::string> events;
};

class TreeCtrlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The tree view's window class must be registered before a control of that class can be
        // created.
        INITCOMMONCONTROLSEX init = {sizeof(init), ICC_TREEVIEW_CLASSES};
        ::InitCommonControlsEx(&init);
        ASSERT_TRUE(
            parent.CreateEx(0, nullptr, "tree parent", WS_POPUP | WS_VISIBLE, 0, 0, 300, 300, nullptr, nullptr));
        Create(0);
    }
    void TearDown() override
    {
        // The control goes before the parent window that holds it. A test that has given its
        // control up leaves a null pointer here, which delete accepts.
        delete control;
        parent.DestroyWindow();
    }

    // Replaces the control along with its nodes, so a test can ask for another style after SetUp
    // has made the plain one. On the first call there is nothing to delete.
    void Create(DWORD dwExtraStyle)
    {
        delete control;
        control = new CQVSTreeCtrl(&owner, 0, 0xFFFFFF);
        ASSERT_TRUE(control->Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | dwExtraStyle, CRect(0, 0, 280, 280),
                                    &parent, 4400));
    }

    // Returns the index the node really got, which can differ from the one asked for, or an empty
    // string when the insertion is refused.
    std::string Insert(const char* pszIndex, const char* pszText, int& nCode)
    {
        CQVSTreeData* pData = new CQVSTreeData;
        pData->m_index.SetText(pszIndex);
        pData->m_strText = pszText;
        CString strTaken;
        nCode = control->InsertNode(pData, strTaken);
        // The control owns the data only after code 0. On any other code it still belongs to the
        // caller and is freed here.
        if (nCode != 0) {
            delete pData;
            return "";
        }
        // The index reported back and the one stored in the node must agree, since later lookups
        // go by index.
        EXPECT_EQ(strTaken, pData->m_index.GetText());
        return strTaken.GetString();
    }

    // Fills the control from pairs of index and text. Each node must land exactly where its pair
    // says, so a parent has to come before its children and siblings have to come in ascending
    // order.
    template <size_t N>
    void Build(const char* const (&nodes)[N][2])
    {
        control->DeleteAllNodes();
        int nCode = -1;
        for (const auto& node : nodes)
            ASSERT_EQ(Insert(node[0], node[1], nCode), node[0]);
    }

    // Writes the tree depth first as text:index pairs, such as "A:1 C:2", and checks it on the
    // way: the expected index is counted up separately from the position in the tree view, so a
    // node left with an old number after an insertion or removal is caught. The label on screen is
    // compared with the stored text as well.
    void DumpChain(HTREEITEM item, const CString& strFirst, std::string& out)
    {
        CQVSTreeNodeIndex position(strFirst);
        for (; item != nullptr; item = control->GetNextSiblingItem(item)) {
            const CQVSTreeData* pData = control->GetData(item);
            EXPECT_EQ(pData->m_index.GetText(), position.GetText());
            EXPECT_EQ(control->GetItemText(item), pData->m_strText);
            if (!out.empty())
                out += " ";
            out += std::string(pData->m_strText.GetString()) + ":" + pData->m_index.GetText().GetString();
            DumpChain(control->GetChildItem(item), position.GetFirstChild(), out);
            // Moves on to the next sibling, for example from 2.1 to 2.2, only after the children
            // have been written from the current position.
            position.SetText(position.GetNextSibling());
        }
    }
    std::string Dump()
    {
        std::string out;
        DumpChain(control->GetRootItem(), "1", out);
        return out;
    }

    // The start tree is built anew for each case, so no insertion sees the result of an earlier
    // one. The whole tree is compared afterwards, which also shows whether the other nodes were
    // renumbered correctly.
    template <size_t N, size_t M>
    void RunInsertCases(const char* const (&start)[N][2], const treecases::InsertCase (&cases)[M])
    {
        for (const treecases::InsertCase& c : cases) {
            SCOPED_TRACE(std::string("insert at \"") + c.pszWanted + "\"");
            Build(start);
            int nCode = -1;
            EXPECT_EQ(Insert(c.pszWanted, "N", nCode), c.pszResult);
            EXPECT_EQ(nCode, c.nCode);
            EXPECT_EQ(Dump(), c.pszTree);
        }
    }

    CWnd parent;
    RecordingOwner owner;
    // Owned by the fixture. A test that releases the control itself must set this to null, or
    // TearDown would delete it a second time.
    CQVSTreeCtrl* control = nullptr;
};

}  // namespace

TEST_F(TreeCtrlTest, InsertionsLandWhereTheStoredTreePutsThem)
{
    RunInsertCases(treecases::kThreeTopNodes, treecases::kOnThreeTopNodes);
    RunInsertCases(treecases::kTwoTopNodes, treecases::kOnTwoTopNodes);
    // These cases have a loop of their own because Build takes an array, and an array of no nodes
    // cannot be written.
    for (const treecases::InsertCase& c : treecases::kOnEmptyTree) {
        SCOPED_TRACE(c.pszWanted);
        control->DeleteAllNodes();
        int nCode = -1;
        EXPECT_EQ(Insert(c.pszWanted, "N", nCode), c.pszResult);
        EXPECT_EQ(nCode, c.nCode);
        EXPECT_EQ(Dump(), c.pszTree);
    }
}

// Nodes a script inserts in one turn reach the screen once the loop turns;
// scrolling and selecting inside the turn find the tree laid out as it
// stands.
TEST_F(TreeCtrlTest, InsertedNodesAreDrawnAfterTheTurnAndScrollAsTheyStand)
{
    PumpMessages();
    // UpdateWindow carries out a pending paint at once. A count of 0 therefore means that the
    // control held its drawing back, not merely that no paint message had been handled yet.
    auto ink = [this] {
        control->UpdateWindow();
        return qzdrv::CountInk(qzdrv::CaptureClient(control->GetSafeHwnd()));
    };
    // The empty tree on the display first: a window made a moment ago may
    // not be there yet.
    ASSERT_TRUE(qzdrv::ShowsBlank(qzdrv::CaptureOwnClientUntil(control->GetSafeHwnd(), qzdrv::ShowsBlank)));
    int nCode = -1;
    for (int i = 1; i <= 40; ++i)
        ASSERT_EQ(Insert(std::to_string(i).c_str(), "node", nCode), std::to_string(i));
    EXPECT_EQ(ink(), 0) << "drawn before the turn was over";
    const HTREEITEM last = control->FindItem(CQVSTreeNodeIndex(CString("40")));
    EXPECT_EQ(control->EnsureNodeVisible(CQVSTreeNodeIndex(CString("40"))), 0);
    // Node 39 is the neighbour of 40, so selecting it should not scroll 40 out of view again.
    EXPECT_EQ(control->SelectNode(CQVSTreeNodeIndex(CString("39")), TRUE), 0);
    RECT client, shown;
    control->GetClientRect(&client);
    // An item counts as shown only if its rectangle lies wholly inside the client area.
    // GetItemRect fails for an item that is not visible, and the rectangle is then not looked at.
    const auto isShown = [&](HTREEITEM item) {
        return control->GetItemRect(item, &shown, TRUE) && shown.top >= client.top && shown.bottom <= client.bottom;
    };
    EXPECT_TRUE(isShown(last));
    // Forty rows do not fit into the window, so the first one must have been scrolled out, which
    // proves that the scrolling took place before the turn ended.
    EXPECT_FALSE(isShown(control->GetRootItem()));
    PumpMessages();
    EXPECT_GT(ink(), 0);
    // The drawing that follows the turn must keep the scroll position reached inside it.
    EXPECT_TRUE(isShown(last));
    EXPECT_EQ(control->GetSelectedItem(), control->FindItem(CQVSTreeNodeIndex(CString("39"))));
}

TEST_F(TreeCtrlTest, NodeOperationsAndTheirCodes)
{
    Build(treecases::kThreeTopNodes);
    // Index "0" stands for the level above the top nodes, so its children are the three top nodes.
    // The malformed "2.0" gives -1, which keeps it apart from a node with no children.
    EXPECT_EQ(control->GetChildCount(CQVSTreeNodeIndex(CString("0"))), 3);
    EXPECT_EQ(control->GetChildCount(CQVSTreeNodeIndex(CString("2"))), 3);
    EXPECT_EQ(control->GetChildCount(CQVSTreeNodeIndex(CString("2.0"))), -1);
    // The search goes below the first level: B3 is found under node 2 although it starts from "0".
    EXPECT_EQ(control->FindNode(CQVSTreeNodeIndex(CString("0")), "B3", 1)->m_index.GetText(), "2.3");
    // The node the search starts from is not itself a match: A is node 1, and looking for "A" from
    // there finds nothing.
    EXPECT_EQ(control->FindNode(CQVSTreeNodeIndex(CString("1")), "A", 1), nullptr);

    // Expanding: a node with children once, then without a message; a leaf
    // is refused by the tree view.
    EXPECT_EQ(control->ExpandNode(CQVSTreeNodeIndex(CString("2")), TRUE, FALSE), 0);
    EXPECT_NE(control->GetItemState(control->FindItem(CQVSTreeNodeIndex(CString("2"))), TVIS_EXPANDED), 0u);
    EXPECT_EQ(control->ExpandNode(CQVSTreeNodeIndex(CString("2")), TRUE, FALSE), 0);
    // A leaf that exists gives 3505, while an index with no node, such as 4 among three top nodes,
    // gives 3400.
    EXPECT_EQ(control->ExpandNode(CQVSTreeNodeIndex(CString("1")), TRUE, FALSE), 3505);
    EXPECT_EQ(control->ExpandNode(CQVSTreeNodeIndex(CString("4")), TRUE, FALSE), 3400);

    // Selecting raises "On Select" through the tree view's notification.
    owner.events.clear();
    EXPECT_EQ(control->SelectNode(CQVSTreeNodeIndex(CString("1")), TRUE), 0);
    EXPECT_EQ(control->SelectNode(CQVSTreeNodeIndex(CString("2.2")), TRUE), 0);
    EXPECT_EQ(control->GetData(control->GetSelectedItem())->m_strText, "B2");
    // Selecting another node must also clear the flag in the data of the one selected before.
    EXPECT_FALSE(control->GetData(control->FindItem(CQVSTreeNodeIndex(CString("1"))))->m_bSelected);
    EXPECT_EQ(owner.events,
              (std::vector<std::string>{"On Select|local e_NodeIndex=\"1\";", "On Select|local e_NodeIndex=\"2.2\";"}));
    // An empty index takes the selection away. Doing it again with nothing selected is refused
    // with 3400.
    EXPECT_EQ(control->SelectNode(CQVSTreeNodeIndex(), TRUE), 0);
    EXPECT_EQ(control->GetSelectedItem(), nullptr);
    EXPECT_EQ(control->SelectNode(CQVSTreeNodeIndex(), TRUE), 3400);

    EXPECT_EQ(control->RemoveNode(CQVSTreeNodeIndex(CString("2"))), 0);
    // Removing B takes its children with it, and C moves up from 3 to 2.
    EXPECT_EQ(Dump(), "A:1 C:2");
    EXPECT_EQ(control->RemoveNode(CQVSTreeNodeIndex(CString("x"))), 3400);

    lua_State* L = luaL_newstate();
    // Preset to TRUE, so the FALSE expected for the leaf must be written by the call.
    BOOL bPushed = TRUE;
    EXPECT_EQ(control->PushChildNodes(CQVSTreeNodeIndex(CString("1")), L, bPushed), 0);  // a leaf: nothing
    EXPECT_FALSE(bPushed);
    EXPECT_EQ(control->PushNode(CQVSTreeNodeIndex(CString("2")), L, bPushed), 0);
    EXPECT_TRUE(bPushed);
    lua_close(L);
}

TEST_F(TreeCtrlTest, ALabelEditRaisesItsEventFromThePostedMessageWithItsTextsEscaped)
{
    // The tree view edits labels only with this style, so the control made by SetUp is replaced.
    Create(TVS_EDITLABELS);
    Build(treecases::kTwoTopNodes);
    const HTREEITEM item = control->FindItem(CQVSTreeNodeIndex(CString("1")));
    // The tree view needs the focus before it will begin a label edit.
    control->SetFocus();
    const HWND hEdit = control->EditLabel(item);
    ASSERT_NE(hEdit, nullptr);
    ::SetWindowTextA(hEdit, "a\"b]]\n");
    owner.events.clear();
    // FALSE ends the edit and keeps the new text; TRUE, used further down, cancels it.
    control->SendMessage(TVM_ENDEDITLABELNOW, FALSE);
    EXPECT_TRUE(owner.Named("On EditLabel").empty());  // not inside the tree view's own handling
    PumpMessages();
    ASSERT_EQ(owner.Named("On EditLabel").size(), 1u);
    // The quote and the line break arrive escaped, so the locals remain valid Lua, and the
    // brackets need no escape inside a quoted string. The old text is still reported although the
    // node already has the new one.
    EXPECT_EQ(owner.Named("On EditLabel")[0],
              "On EditLabel|local e_NodeIndex=\"1\";local e_NewText=\"a\\\"b]]\\n\";local e_OldText=\"A\";");
    // The node keeps the text as typed; the escapes belong to the event's locals only.
    EXPECT_EQ(control->GetData(item)->m_strText, "a\"b]]\n");

    // An edit whose item is removed before its message arrives raises nothing.
    const HTREEITEM second = control->FindItem(CQVSTreeNodeIndex(CString("2")));
    ASSERT_NE(control->EditLabel(second), nullptr);
    ::SetWindowTextA(control->GetEditControl(), "late");
    control->SendMessage(TVM_ENDEDITLABELNOW, FALSE);
    owner.events.clear();
    // The removal comes between the end of the edit and the pumping, so the posted message arrives
    // for an item that no longer exists.
    EXPECT_EQ(control->RemoveNode(CQVSTreeNodeIndex(CString("2"))), 0);
    PumpMessages();
    EXPECT_TRUE(owner.Named("On EditLabel").empty());

    // A cancelled edit posts nothing.
    ASSERT_NE(control->EditLabel(item), nullptr);
    control->SendMessage(TVM_ENDEDITLABELNOW, TRUE);
    PumpMessages();
    EXPECT_TRUE(owner.Named("On EditLabel").empty());
}

TEST_F(TreeCtrlTest, AControlGivenUpInsideItsOwnEventGoesOnceTheTreeViewIsDone)
{
    Build(treecases::kTwoTopNodes);
    const HWND hWnd = control->GetSafeHwnd();
    owner.onEvent = [this] {
        owner.onEvent = nullptr;
        control->Release();
        control = nullptr;
    };
    // Kept separately because the fixture's pointer becomes null while SelectNode is still
    // running.
    CQVSTreeCtrl* pGivenUp = control;
    pGivenUp->SelectNode(CQVSTreeNodeIndex(CString("2")), TRUE);
    // The tree view is still inside its own notification when the control is released, so the
    // window is only hidden at first. It is destroyed when the messages are pumped.
    EXPECT_TRUE(::IsWindow(hWnd));
    EXPECT_FALSE(::IsWindowVisible(hWnd));
    PumpMessages();
    EXPECT_FALSE(::IsWindow(hWnd));
    EXPECT_EQ(owner.Named("On Select").size(), 1u);
}

TEST_F(TreeCtrlTest, NodesGoToTheOwnerWhenTheParentIsDestroyedFirst)
{
    Build(treecases::kTwoTopNodes);
    owner.events.clear();
    parent.DestroyWindow();
    // The child window goes down with its parent, and the nodes are handed to the owner in sibling
    // order.
    EXPECT_EQ(owner.events, (std::vector<std::string>{"destroyed with A", "destroyed with B"}));
}

TEST_F(TreeCtrlTest, ImagesComeOnlyFromAWindowsBitmap)
{
    char szTemp[MAX_PATH] = {};
    ::GetTempPathA(MAX_PATH, szTemp);
    // The extension is that of a bitmap but the content is plain text, so the refusal has to come
    // from reading the file.
    const std::string notBitmap = std::string(szTemp) + "tree-not-a-bitmap.bmp";
    FILE* pFile = std::fopen(notBitmap.c_str(), "wb");
    ASSERT_NE(pFile, nullptr);
    std::fputs("PNG and not a bitmap", pFile);
    std::fclose(pFile);
    EXPECT_FALSE(control->LoadImageList(notBitmap.c_str(), 0xFFFFFF));
    EXPECT_FALSE(control->LoadImageList((std::string(szTemp) + "tree-missing.bmp").c_str(), 0xFFFFFF));
    // Neither failed load may leave an image list set on the control.
    EXPECT_EQ(control->GetImageList(TVSIL_NORMAL), nullptr);
    ::DeleteFileA(notBitmap.c_str());

    // Two images of 16 x 16 side by side, 24 bits.
    const std::string strip = std::string(szTemp) + "tree-strip.bmp";
    // A row takes 32 x 3 = 96 bytes, already a multiple of four, so the bitmap rows need no
    // padding.
    const int nWidth = 32, nHeight = 16, nRow = nWidth * 3;
    BITMAPFILEHEADER file = {};
    BITMAPINFOHEADER info = {};
    info.biSize = sizeof(info);
    info.biWidth = nWidth;
    info.biHeight = nHeight;
    info.biPlanes = 1;
    info.biBitCount = 24;
    // The two bytes read "BM" in the file, the signature of a Windows bitmap.
    file.bfType = 0x4D42;
    // The pixels follow the two headers directly, at 14 + 40 = 54. With 16 rows of 96 bytes the
    // file size comes to 54 + 1536 = 1590.
    file.bfOffBits = sizeof(file) + sizeof(info);
    file.bfSize = file.bfOffBits + nRow * nHeight;
    std::vector<BYTE> pixels(static_cast<size_t>(nRow * nHeight), 0x40);
    pFile = std::fopen(strip.c_str(), "wb");
    ASSERT_NE(pFile, nullptr);
    std::fwrite(&file, sizeof(file), 1, pFile);
    std::fwrite(&info, sizeof(info), 1, pFile);
    std::fwrite(pixels.data(), pixels.size(), 1, pFile);
    std::fclose(pFile);
    ASSERT_TRUE(control->LoadImageList(strip.c_str(), 0xFFFFFF));
    EXPECT_EQ(ImageList_GetImageCount(control->GetImageList(TVSIL_NORMAL)), 2);
    ::DeleteFileA(strip.c_str());

    // A node without an image points past the last one.
    int nCode = -1;
    Insert("1", "A", nCode);
    TVITEMA tvi = {};
    tvi.mask = TVIF_IMAGE | TVIF_HANDLE;
    tvi.hItem = control->GetRootItem();
    ASSERT_TRUE(control->GetItem(&tvi));
    EXPECT_EQ(tvi.iImage, 2);
}

TEST(TreeObjectControl, NodesMoveIntoTheControlAndBackWithTheirChanges)
{
    INITCOMMONCONTROLSEX init = {sizeof(init), ICC_TREEVIEW_CLASSES};
    ::InitCommonControlsEx(&init);
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "page", WS_POPUP | WS_VISIBLE, 0, 0, 300, 300, nullptr, nullptr));
    CQuorvelaTreeObject tree;
    tree.m_bShowCheckBoxes = 1;
    for (const auto& node : treecases::kThreeTopNodes) {
        CQVSTreeData* pData = new CQVSTreeData;
        pData->m_index.SetText(node[0]);
        pData->m_strText = node[1];
        ASSERT_EQ(tree.InsertNode(pData), 0);
    }
    // Set on the stored node before any control exists, so the check mark has to travel with the
    // node into the control and back.
    tree.FindStoredNode(CQVSTreeNodeIndex(CString("2.2")))->m_pData->m_bChecked = 1;

    tree.Draw(&parent, nullptr, nullptr, 0);
    CQVSTreeCtrl* control = tree.GetLiveControl();
    ASSERT_NE(control, nullptr);
    // The nodes are moved, not copied: while the control lives, the stored tree is empty.
    EXPECT_EQ(tree.GetRootNode(), nullptr);
    EXPECT_NE(control->GetStyle() & TVS_CHECKBOXES, 0u);
    const HTREEITEM checked = control->FindItem(CQVSTreeNodeIndex(CString("2.2")));
    // The tree view keeps the number of the state image in bits 12 to 15, where 1 is an empty
    // check box and 2 a checked one.
    EXPECT_EQ(control->GetItemState(checked, TVIS_STATEIMAGEMASK) >> 12, 2u);
    EXPECT_EQ(control->GetChildCount(CQVSTreeNodeIndex(CString("2"))), 3);

    CQVSTreeData* pData = new CQVSTreeData;
    // Inserting at 1 moves the others down: A becomes 2, B becomes 3 and C becomes 4, so the
    // checked node 2.2 is now 3.2. The calls below expand B and remove C by these new numbers.
    pData->m_index.SetText("1");
    pData->m_strText = "N";
    CString strTaken;
    ASSERT_EQ(control->InsertNode(pData, strTaken), 0);
    EXPECT_EQ(control->ExpandNode(CQVSTreeNodeIndex(CString("3")), TRUE, FALSE), 0);
    EXPECT_EQ(control->RemoveNode(CQVSTreeNodeIndex(CString("4"))), 0);

    tree.DestroyControl();
    EXPECT_EQ(tree.GetLiveControl(), nullptr);
    ASSERT_NE(tree.GetRootNode(), nullptr);
    // N, A and B remain: three nodes at the start, one inserted and one removed.
    EXPECT_EQ(tree.GetChildCount(CQVSTreeNodeIndex(CString("0"))), 3);
    EXPECT_EQ(tree.FindStoredNode(CQVSTreeNodeIndex(CString("1")))->m_pData->m_strText, "N");
    EXPECT_TRUE(tree.FindStoredNode(CQVSTreeNodeIndex(CString("3")))->m_pData->m_bExpanded);
    // The mark set on 2.2 before the control was made is found at 3.2, so it followed its node and
    // not the index.
    EXPECT_TRUE(tree.FindStoredNode(CQVSTreeNodeIndex(CString("3.2")))->m_pData->m_bChecked);
    EXPECT_EQ(tree.FindStoredNode(CQVSTreeNodeIndex(CString("3.2")))->m_pData->m_index.GetText(), "3.2");
    parent.DestroyWindow();
}
