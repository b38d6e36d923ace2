/*
 * Holds a page's tree in one of two places and moves it between them. Without a control the nodes
 * form a chain starting at m_pRoot, and the methods taking an index find their place in it through
 * a walker. CreateControl hands that chain to the window's items and then empties it, and
 * DestroyControl copies the items back. So code that works on m_pRoot, such as writing, lookup,
 * insertion and removal, sees an empty tree while the control holds the nodes. After nodes are
 * added, removed or replaced they are numbered again from their positions.
 */
#include "objects/CQuorvelaTreeObject.h"

#include "ui/tree/CQVSTreeWalker.h"

#ifdef _WIN32
#include "ui/tree/CQVSTreeCtrl.h"
#endif

#include <lua.hpp>

#include <memory>

IMPLEMENT_SERIAL(CQuorvelaTreeObject, CQuorvelaBaseObject, VERSIONABLE_SCHEMA | 1)

namespace {
typedef CQuorvelaTreeObject::TreeNode TreeNode;

const RECT kDefaultRect = {0, 0, 225, 115};
const int kDefaultFontHeight = -12;  // 9 points at 96 pixels per inch

const CQZEventList::StandardEvent kTreeEvents[] = {
    {"On Select", "string e_NodeIndex", false},
    {"On Double-Click", "string e_NodeIndex", false},
    {"On Key", "number e_Key, table e_Modifiers", false},
    {"On Focus", "", false},
    {"On EditLabel", "string e_NodeIndex, string e_NewText, string e_OldText", false},
    {"On Check", "string e_NodeIndex, boolean e_Checked", false},
    {"On Expanded", "string e_NodeIndex, boolean e_Expanded", false},
};

typedef CQVSTreeWalker<TreeNode::Links> NodeWalker;

// The walker keeps the root it was given. One made before m_pRoot changes must not be used
// afterwards, which is why InsertNode makes a second one after linking.
NodeWalker Walk(TreeNode* pRoot)
{
    return NodeWalker(TreeNode::Links{pRoot});
}

// Does not return: the exception unwinds through each level of ReadChain, and the archive argument
// is not used.
void Unreachable(CArchive&)
{
    AfxThrowArchiveException(CArchiveException::genericException);
}

// Reads a chain of sibling records (each with its subtree) at a depth; the
// chain is linked as it grows, so a damaged record frees what was read.
TreeNode* ReadChain(CArchive& ar, int nDepth)
{
    // The top level is read at depth 1, so nodes at depth kMaxTreeDepth are still accepted and the
    // first record one level deeper ends the reading. This bounds the recursion whatever the
    // stream says.
    if (nDepth > kMaxTreeDepth)
        Unreachable(ar);
    // Owns the chain through its first node until the last sibling has been read. If a child level
    // throws, that level frees its own nodes and this one frees the siblings read so far.
    std::unique_ptr<TreeNode, void (*)(TreeNode*)> head(nullptr, TreeNode::DeleteChain);
    TreeNode* pLast = nullptr;
    for (;;) {
        TreeNode* pNode = new TreeNode;
        if (pLast == nullptr)
            head.reset(pNode);
        else {
            pLast->m_pNext = pNode;
            pNode->m_pPrevious = pLast;
        }
        pLast = pNode;
        int nMarker = 0;
        int bData = 0;
        // The marker is read only to keep the stream in step; its value is not checked.
        ar >> nMarker >> bData;
        if (bData) {
            pNode->m_pData = new CQVSTreeData;
            pNode->m_pData->Serialize(ar);
        }
        int bChild = 0;
        ar >> bChild;
        if (bChild)
            pNode->m_pFirstChild = ReadChain(ar, nDepth + 1);
        int bSibling = 0;
        ar >> bSibling;
        // The final sibling flag of 0 is the one normal way out, and it passes the chain to the
        // caller.
        if (!bSibling)
            return head.release();
    }
}

// Must keep the order ReadChain expects: marker, data flag, data, child flag, the children's
// chain, sibling flag. A node with data and one childless child that has data gives 1, 1, data, 1,
// then 1, 1, data, 0, 0 for the child, then 0.
void WriteChain(CArchive& ar, const TreeNode* pNode)
{
    for (; pNode != nullptr; pNode = pNode->m_pNext) {
        ar << 1 << (pNode->m_pData != nullptr ? 1 : 0);
        if (pNode->m_pData != nullptr)
            pNode->m_pData->Serialize(ar);
        ar << (pNode->m_pFirstChild != nullptr ? 1 : 0);
        if (pNode->m_pFirstChild != nullptr)
            WriteChain(ar, pNode->m_pFirstChild);
        ar << (pNode->m_pNext != nullptr ? 1 : 0);
    }
}

// Sets a flag of every node's data from this node on, subtrees included.
void SetChainFlag(TreeNode* pNode, int CQVSTreeData::*pFlag, int nValue)
{
    // Nodes without data are passed over, as the flag lives in the data.
    Walk(pNode).ForEach(pNode, [=](TreeNode* pEach) {
        if (pEach->m_pData != nullptr)
            pEach->m_pData->*pFlag = nValue;
    });
}
}  // namespace

CQuorvelaTreeObject::CQuorvelaTreeObject() : CQuorvelaBaseObject(typeTree, kDefaultRect)
{
    m_font.m_nHeight = kDefaultFontHeight;
    if (GetHost() != nullptr)
        m_nReadOrder = GetHost()->IsRightToLeftReading() ? 1 : 0;
    AddDefaultEvents(kTreeEvents);
}

// The order matters: destroying a live control brings its nodes back into m_pRoot, so the stored
// nodes can only be freed after it.
CQuorvelaTreeObject::~CQuorvelaTreeObject()
{
    DestroyControl();
    RemoveAllNodes();
}

void CQuorvelaTreeObject::Serialize(CArchive& ar)
{
    CQuorvelaBaseObject::Serialize(ar);
    int nVersion = 1;
    if (ar.IsStoring())
        ar << nVersion << m_strImageFile << m_crBackground << m_crText << m_crImageMask << m_bShowCheckBoxes
           << m_bHasLines << m_bLinesAtRoot << m_bHasButtons << m_bEditLabels << m_bAlwaysShowSelection
           << m_bUseImageList << m_nReadOrder << m_nSpare << m_nBorderMode;
    else
        ar >> nVersion >> m_strImageFile >> m_crBackground >> m_crText >> m_crImageMask >> m_bShowCheckBoxes >>
            m_bHasLines >> m_bLinesAtRoot >> m_bHasButtons >> m_bEditLabels >> m_bAlwaysShowSelection >>
            m_bUseImageList >> m_nReadOrder >> m_nSpare >> m_nBorderMode;
    // The font and the nodes follow the plain fields in both directions, so their place in the
    // stream is the same for reading and writing.
    m_font.Serialize(ar);
    SerializeNodes(ar);
}

// An empty tree is written as a single 0, since WriteChain adds nothing for a null chain.
void CQuorvelaTreeObject::SerializeNodes(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << (m_pRoot != nullptr ? 1 : 0);
        WriteChain(ar, m_pRoot);
        return;
    }
    // Emptied before anything is read, so that a stream without a tree, or one that fails halfway,
    // leaves no nodes of the old tree behind.
    RemoveAllNodes();
    int bTree = 0;
    ar >> bTree;
    if (!bTree)
        return;
    m_pRoot = ReadChain(ar, 1);
    // The stream's index texts are not trusted: walks and scripts see
    // positions.
    RenumberAll();
}

void CQuorvelaTreeObject::RenumberAll()
{
    Walk(m_pRoot).Renumber(m_pRoot, NodeWalker::TopLevel());
}

void CQuorvelaTreeObject::RemoveAllNodes()
{
    TreeNode::DeleteChain(m_pRoot);
    // Cleared at once, so that no later walk or second removal reaches the freed nodes.
    m_pRoot = nullptr;
}

CQuorvelaTreeObject::TreeNode* CQuorvelaTreeObject::FindStoredNode(const CQVSTreeNodeIndex& index,
                                                                   TreeNode** ppParent) const
{
    return Walk(m_pRoot).Find(index, ppParent);
}

// The result and bPushed are separate: a node without data gives resultOk with nothing on the Lua
// stack, so a caller has to look at bPushed before counting return values.
int CQuorvelaTreeObject::GetNode(const CQVSTreeNodeIndex& index, lua_State* L, BOOL& bPushed) const
{
    bPushed = FALSE;
    if (index.IsEmpty() || L == nullptr)
        return resultNoData;
    const TreeNode* pNode = FindStoredNode(index);
    if (pNode == nullptr)
        return resultNoNode;
    if (pNode->m_pData != nullptr)
        bPushed = pNode->m_pData->PushTable(L) == 1;
    return resultOk;
}

int CQuorvelaTreeObject::ExpandNode(const CQVSTreeNodeIndex& index, BOOL bExpand, BOOL bRecursive)
{
    if (index.IsEmpty())
        return resultNoData;
    TreeNode* pNode = FindStoredNode(index);
    if (pNode == nullptr)
        return resultNoNode;
    if (pNode->m_pData == nullptr)
        return resultNoData;
    pNode->m_pData->m_bExpanded = bExpand ? 1 : 0;
    // Starts at the first child, not at the node, because SetChainFlag also covers the siblings
    // that follow its starting node.
    if (bRecursive)
        SetChainFlag(pNode->m_pFirstChild, &CQVSTreeData::m_bExpanded, bExpand ? 1 : 0);
    return resultOk;
}

int CQuorvelaTreeObject::GetChildCount(const CQVSTreeNodeIndex& index) const
{
    const NodeWalker walker = Walk(m_pRoot);
    TreeNode* pFirst = nullptr;
    if (index.IsEmpty() || !walker.FindLevel(index, pFirst))
        return -1;
    return walker.CountLevel(pFirst);
}

int CQuorvelaTreeObject::GetChildren(const CQVSTreeNodeIndex& index, lua_State* L, BOOL& bPushed) const
{
    bPushed = FALSE;
    if (index.IsEmpty() || L == nullptr)
        return resultNoData;
    const NodeWalker walker = Walk(m_pRoot);
    TreeNode* pFirst = nullptr;
    // A level can be found and still be empty. GetChildren reports that as resultNoNode and pushes
    // no table.
    if (!walker.FindLevel(index, pFirst) || pFirst == nullptr)
        return resultNoNode;
    walker.PushLevel(L, pFirst);
    bPushed = TRUE;
    return resultOk;
}

// Selecting a node leaves the flags of the others as they are. To have just one selected, call
// first with an empty index, for which bSelected is ignored.
int CQuorvelaTreeObject::SetSelectedNode(const CQVSTreeNodeIndex& index, BOOL bSelected)
{
    if (index.IsEmpty()) {
        SetChainFlag(m_pRoot, &CQVSTreeData::m_bSelected, 0);
        return resultOk;
    }
    TreeNode* pNode = FindStoredNode(index);
    if (pNode == nullptr)
        return resultNoNode;
    if (pNode->m_pData == nullptr)
        return resultNoData;
    pNode->m_pData->m_bSelected = bSelected ? 1 : 0;
    return resultOk;
}

// The data returned still belongs to the tree, so the caller must not delete it. A matching node
// without data gives null, just like no match.
CQVSTreeData* CQuorvelaTreeObject::FindNode(const CQVSTreeNodeIndex& start, const CString& strText, int nMode) const
{
    const NodeWalker walker = Walk(m_pRoot);
    TreeNode* pFirst = nullptr;
    if (!walker.FindLevel(start, pFirst))
        return nullptr;
    TreeNode* pFound = walker.FindMatch(pFirst, strText, nMode);
    return pFound == nullptr ? nullptr : pFound->m_pData;
}

int CQuorvelaTreeObject::InsertNode(CQVSTreeData* pData)
{
    if (pData == nullptr || pData->m_index.IsEmpty())
        return resultNoData;
    NodeWalker::Place place;
    // Both checks come before the new node is made, so a failed call has taken nothing and the
    // caller keeps its data.
    if (!Walk(m_pRoot).Locate(pData->m_index, place))
        return resultNoNode;
    TreeNode* pNew = new TreeNode;
    pNew->m_pData = pData;
    TreeNode* pNode = place.node;
    // A place under no node means that the tree is empty, so the new node becomes the root.
    if (place.kind == NodeWalker::placeUnder && pNode == nullptr) {
        m_pRoot = pNew;
    } else if (place.kind == NodeWalker::placeUnder) {
        pNode->m_pFirstChild = pNew;
    } else if (place.kind == NodeWalker::placeAfter) {
        pNode->m_pNext = pNew;
        pNew->m_pPrevious = pNode;
    } else {
        // Puts the new node before pNode. With nodes 1, 2 and 3 and a request for 2, the new node
        // points on to the old 2 and back to 1, and node 1 now leads to it. A first sibling has no
        // node before it, so the parent's child pointer or m_pRoot is moved instead. The old back
        // link is needed for this and is overwritten last.
        pNew->m_pNext = pNode;
        pNew->m_pPrevious = pNode->m_pPrevious;
        if (pNode->m_pPrevious != nullptr)
            pNode->m_pPrevious->m_pNext = pNew;
        else if (place.parent != nullptr)
            place.parent->m_pFirstChild = pNew;
        else
            m_pRoot = pNew;
        pNode->m_pPrevious = pNew;
    }
    // Numbering starts at the new node because the siblings before it keep their positions. In the
    // example the new node is 2 and the old 2 and 3 become 3 and 4.
    Walk(m_pRoot).Renumber(pNew, place.index);
    return resultOk;
}

int CQuorvelaTreeObject::RemoveNode(const CQVSTreeNodeIndex& index)
{
    if (index.IsEmpty())
        return resultNoData;
    TreeNode* pParent = nullptr;
    TreeNode* pNode = FindStoredNode(index, &pParent);
    if (pNode == nullptr)
        return resultNoNode;
    // Whatever led to the node now leads to its next sibling: the previous sibling, else the
    // parent, else m_pRoot.
    TreeNode* pNext = pNode->m_pNext;
    if (pNode->m_pPrevious != nullptr)
        pNode->m_pPrevious->m_pNext = pNext;
    else if (pParent != nullptr)
        pParent->m_pFirstChild = pNext;
    else
        m_pRoot = pNext;
    if (pNext != nullptr)
        pNext->m_pPrevious = pNode->m_pPrevious;
    // Cut loose first, so that the node being deleted no longer points at siblings that stay in
    // the tree.
    pNode->m_pNext = nullptr;
    delete pNode;
    // Later siblings move up with their subtrees: after removing 2, node 3 becomes 2 and its child
    // 3.1 becomes 2.1.
    RenumberAll();
    return resultOk;
}

void CQuorvelaTreeObject::OnTreeEvent(LPCTSTR pszEvent, const CString& strLocals)
{
    FireEventAppendThis(pszEvent, strLocals);
}

// The old chain is freed before the new one is taken, so the chain passed in must not be, or share
// nodes with, the one already stored.
void CQuorvelaTreeObject::SetStoredNodes(TreeNode* pRoot)
{
    RemoveAllNodes();
    m_pRoot = pRoot;
    RenumberAll();
}

// Takes ownership of the nodes. They are then already stored when Draw finds the control without
// its window and calls DestroyControl.
void CQuorvelaTreeObject::OnTreeDestroyed(TreeNode* pNodes)
{
    SetStoredNodes(pNodes);
}

void CQuorvelaTreeObject::OnTreeTab(BOOL bForward)
{
    if (GetHost() != nullptr)
        GetHost()->MoveTabFocus(bForward);
}

#ifdef _WIN32
// With bExisting the result is null unless the window exists; without it the control is returned
// even after its window has gone.
CWnd* CQuorvelaTreeObject::GetControlWnd(BOOL bExisting) const
{
    if (bExisting)
        return GetLiveControl();
    return m_pControl;
}

CQVSTreeCtrl* CQuorvelaTreeObject::GetLiveControl() const
{
    return m_pControl != nullptr && m_pControl->GetSafeHwnd() != nullptr ? m_pControl : nullptr;
}

// WS_VISIBLE is left out because Draw shows the control at its end through SetVisible, and the
// check box style is added by CreateControl after the window is made.
DWORD CQuorvelaTreeObject::ControlStyle() const
{
    DWORD dwStyle = WS_CHILD | WS_CLIPSIBLINGS;
    if (!m_bEnabled)
        dwStyle |= WS_DISABLED;
    if (m_bHasButtons)
        dwStyle |= TVS_HASBUTTONS;
    if (m_bHasLines)
        dwStyle |= TVS_HASLINES;
    if (m_bLinesAtRoot)
        dwStyle |= TVS_LINESATROOT;
    if (m_bEditLabels)
        dwStyle |= TVS_EDITLABELS;
    if (m_bAlwaysShowSelection)
        dwStyle |= TVS_SHOWSELALWAYS;
    if (m_nBorderMode == 1 || m_nBorderMode == 2)
        dwStyle |= WS_BORDER;
    return dwStyle;
}

void CQuorvelaTreeObject::CreateControl(CWnd* pParent)
{
    m_nControlId = AllocateControlId();
    m_pControl = new CQVSTreeCtrl(this, m_crText, m_crBackground);
    // Made with its frame and reading order: a frame added later makes the
    // control measure and paint itself again.
    const DWORD exStyle = (m_nBorderMode == 2 ? WS_EX_CLIENTEDGE : 0) | (m_nReadOrder != 0 ? WS_EX_RTLREADING : 0);
    if (!m_pControl->CreateEx(exStyle, ControlStyle(), m_rcRect, pParent, static_cast<UINT>(m_nControlId))) {
        // The id goes back and the stored nodes stay, since nothing has been moved yet. The next
        // Draw tries again.
        DestroyControl();
        return;
    }
    // The tree view makes its state images when the style arrives later.
    if (m_bShowCheckBoxes)
        m_pControl->ModifyStyle(0, TVS_CHECKBOXES);
    // The font is kept in the control because a window does not own the font it is given; it has
    // to last as long as the window uses it.
    if (m_font.CreateFont(&m_pControl->m_font, CQZFont::kAutomaticQuality))
        m_pControl->SetFont(&m_pControl->m_font, FALSE);
    if (!m_strImageFile.IsEmpty() && m_bUseImageList) {
        CString strPath = m_strImageFile;
        // The path is tried as it stands first, and the host resolves it only when no such file is
        // found.
        if (::GetFileAttributesA(strPath) == INVALID_FILE_ATTRIBUTES && GetHost() != nullptr)
            strPath = GetHost()->ResolveSourcePath(strPath);
        m_pControl->LoadImageList(strPath, m_crImageMask);
    }
    m_pControl->SetTextColor(m_crText);
    m_pControl->SetBkColor(m_crBackground);
    // The data moves into the items; what the control refused goes with
    // the stored nodes.
    m_pControl->InsertNodeTree(TVI_ROOT, m_pRoot, NodeWalker::TopLevel());
    RemoveAllNodes();
}

void CQuorvelaTreeObject::Draw(CWnd* pWnd, CDC*, CMFCToolTipCtrl*, int)
{
    // A control whose window went with its parent is made again.
    if (m_pControl != nullptr && m_pControl->GetSafeHwnd() == nullptr)
        DestroyControl();
    if (m_pControl == nullptr) {
        CreateControl(pWnd);
    } else if (CWnd* pControl = GetLiveControl()) {
        RECT current = {};
        pControl->GetWindowRect(&current);
        // GetWindowRect gives screen coordinates while m_rcRect is relative to the parent, so both
        // corners are converted. With the parent's client area at 100, 200 on screen, a corner at
        // 110, 220 becomes 10, 20. The window is then moved only if an edge differs, which spares
        // a repaint at every Draw.
        pWnd->ScreenToClient(reinterpret_cast<POINT*>(&current.left));
        pWnd->ScreenToClient(reinterpret_cast<POINT*>(&current.right));
        if (current.left != m_rcRect.left || current.top != m_rcRect.top || current.right != m_rcRect.right ||
            current.bottom != m_rcRect.bottom)
            pControl->MoveWindow(m_rcRect.left, m_rcRect.top, m_rcRect.right - m_rcRect.left,
                                 m_rcRect.bottom - m_rcRect.top, TRUE);
    }
    SetVisible(m_bVisible);
}

void CQuorvelaTreeObject::DestroyControl()
{
    if (m_pControl == nullptr)
        return;
    ReleaseControlId(m_nControlId);
    m_nControlId = 0;
    CQVSTreeCtrl* pControl = m_pControl;
    // Cleared before the release, so that anything called from here on finds no control in this
    // object.
    m_pControl = nullptr;
    // Without a window there are no items to copy, and the stored nodes must be left alone: they
    // may be those OnTreeDestroyed has just handed over.
    if (pControl->GetSafeHwnd() != nullptr) {
        RemoveAllNodes();
        m_pRoot = pControl->CopyItemsToNodes(pControl->GetRootItem());
    }
    // An event script may be what destroys it, from inside its own handler.
    pControl->Release();
}

void CQuorvelaTreeObject::OnParentResize(int nWidth, int nHeight)
{
    // The base comes first, so that the window is given the rectangle as it stands after the
    // resize.
    CQuorvelaBaseObject::OnParentResize(nWidth, nHeight);
    if (CWnd* pControl = GetLiveControl())
        pControl->MoveWindow(m_rcRect.left, m_rcRect.top, m_rcRect.right - m_rcRect.left,
                             m_rcRect.bottom - m_rcRect.top, TRUE);
}
#endif

void CQuorvelaTreeObject::SetVisible(BOOL bVisible)
{
    m_bVisible = bVisible ? 1 : 0;
#ifdef _WIN32
    if (CWnd* pWnd = GetControlWnd(TRUE))
        pWnd->ShowWindow(m_bVisible ? SW_SHOW : SW_HIDE);
#endif
}

void CQuorvelaTreeObject::SetEnabled(BOOL bEnabled)
{
    // The flag is kept even without a window, as ControlStyle reads it when the control is next
    // made.
    m_bEnabled = bEnabled ? 1 : 0;
#ifdef _WIN32
    if (CWnd* pWnd = GetControlWnd(TRUE))
        pWnd->EnableWindow(m_bEnabled);
#endif
}
