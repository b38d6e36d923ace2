/*
 * Shows nodes that scripts address by index and reports the user's actions as owner events. Each
 * item's parameter points at its CQVSTreeData, which the item owns until it is deleted or
 * CopyItemsToNodes takes it back. Script calls find the item by a walk and return a result code;
 * notifications arrive in OnNotify, and work that must wait for the tree view is posted to
 * HandleMessage. Changes hold redrawing through m_redraw, which is settled before hit tests and
 * scrolling. An event may run a script that changes the tree, so handlers fire last or check the
 * item again.
 */
#include "ui/tree/CQVSTreeCtrl.h"

#include "support/strings/CQZLuaLocals.h"
#include "ui/tree/CQVSTreeWalker.h"

#include <cstdio>

namespace {
const int kImageSize = 16;

typedef CQVSTreeOwner O;

// The control's items as the tree walker reaches them.
struct ItemLinks
{
    typedef HTREEITEM Node;
    const CQVSTreeCtrl* pTree;

    HTREEITEM First() const { return pTree->GetRootItem(); }
    HTREEITEM Next(HTREEITEM item) const { return pTree->GetNextSiblingItem(item); }
    HTREEITEM Child(HTREEITEM item) const { return pTree->GetChildItem(item); }
    CQVSTreeData* Data(HTREEITEM item) const { return pTree->GetData(item); }
};
typedef CQVSTreeWalker<ItemLinks> ItemWalker;

ItemWalker Walk(const CQVSTreeCtrl* pTree)
{
    return ItemWalker(ItemLinks{pTree});
}

// Starts an event's script variables with the node's index; the handlers append their own.
CQZLuaLocals IndexLocals(const CString& strIndex)
{
    CQZLuaLocals locals;
    locals.AddText("e_NodeIndex", strIndex);
    return locals;
}

// The high bit means down. GetKeyState answers for the moment of the message being handled, not
// for the keyboard right now.
BOOL IsKeyDown(int nKey)
{
    return (::GetKeyState(nKey) & 0x8000) != 0;
}

// A file that is missing or shorter than two bytes counts as no bitmap.
BOOL StartsWithBM(LPCTSTR pszPath)
{
    FILE* pFile = std::fopen(pszPath, "rb");
    if (pFile == nullptr)
        return FALSE;
    char signature[2] = {};
    const size_t nRead = std::fread(signature, 1, 2, pFile);
    std::fclose(pFile);
    return nRead == 2 && signature[0] == 'B' && signature[1] == 'M';
}
}  // namespace

CQVSTreeCtrl::CQVSTreeCtrl(CQVSTreeOwner* pOwner, COLORREF crText, COLORREF crBackground)
    : m_pOwner(pOwner), m_crText(crText), m_crBackground(crBackground)
{}

CQVSTreeCtrl::~CQVSTreeCtrl()
{
    // Without an owner, Fire and the WM_DESTROY handler stay silent, so no script runs and no
    // nodes are handed out while the object goes.
    m_pOwner = nullptr;
    if (GetSafeHwnd() != nullptr) {
        DeleteAllNodes();
        DestroyWindow();
    }
}

void CQVSTreeCtrl::Fire(LPCTSTR pszEvent, const CString& strLocals)
{
    if (m_pOwner != nullptr)
        m_pOwner->OnTreeEvent(pszEvent, strLocals);
}

// Takes null, so the result of a search or hit test can be passed straight in.
CQVSTreeData* CQVSTreeCtrl::GetData(HTREEITEM item) const
{
    return item == nullptr ? nullptr : reinterpret_cast<CQVSTreeData*>(GetItemData(item));
}

HTREEITEM CQVSTreeCtrl::FindItem(const CQVSTreeNodeIndex& index) const
{
    return Walk(this).Find(index);
}

// The masks are added to, so a caller's TVIF_HANDLE survives. With bAllStates FALSE the selection
// is left out, for callers that select the item themselves afterwards.
void CQVSTreeCtrl::FillItem(TVITEMA& item, const CQVSTreeData& data, BOOL bAllStates) const
{
    item.mask |= TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM | TVIF_STATE;
    item.pszText = const_cast<LPSTR>(data.m_strText.GetString());
    int nImage = data.m_nImage;
    // With 5 images the valid indexes are 0 to 4, so the count itself, 5, serves.
    if (nImage == -1) {
        // An index past the last image shows none.
        const HIMAGELIST hImages = GetImageList(TVSIL_NORMAL);
        nImage = hImages != nullptr ? ImageList_GetImageCount(hImages) : 0;
    }
    item.iImage = nImage;
    item.iSelectedImage = data.m_nSelectedImage == -1 ? nImage : data.m_nSelectedImage;
    // The item keeps this address, so the data must stay in place as long as the item lives.
    item.lParam = reinterpret_cast<LPARAM>(&data);
    // Sets the expanded state but cannot clear it; collapsing goes through Expand.
    if (data.m_bExpanded) {
        item.state |= TVIS_EXPANDED;
        item.stateMask |= TVIS_EXPANDED;
    }
    if (bAllStates && data.m_bSelected) {
        item.state |= TVIS_SELECTED;
        item.stateMask |= TVIS_SELECTED;
    }
    // State images count from 1: 1 is the empty box, 2 the checked one.
    if (GetStyle() & TVS_CHECKBOXES) {
        item.state |= INDEXTOSTATEIMAGEMASK(data.m_bChecked ? 2 : 1);
        item.stateMask |= TVIS_STATEIMAGEMASK;
    }
}

HTREEITEM CQVSTreeCtrl::InsertItemAt(HTREEITEM parent, HTREEITEM after, CQVSTreeData& data, BOOL bAllStates)
{
    TVINSERTSTRUCTA insert = {};
    insert.hParent = parent;
    insert.hInsertAfter = after;
    FillItem(insert.item, data, bAllStates);
    const HTREEITEM item = InsertItem(&insert);
    data.m_hItem = item;
    return item;
}

// With resultOk the item owns pData. With any other result it is neither kept nor deleted here, so
// it stays the caller's. strTaken receives the index the node really got, which may differ from
// the one asked for.
int CQVSTreeCtrl::InsertNode(CQVSTreeData* pData, CString& strTaken)
{
    if (pData == nullptr || pData->m_index.IsEmpty())
        return O::resultNoData;
    HTREEITEM parent = TVI_ROOT;
    HTREEITEM after = TVI_LAST;
    CQVSTreeNodeIndex taken;
    // Appending in order is tried first, as it saves the walk through the tree for each new node.
    if (!LocateAfterLastAppended(pData->m_index, parent, after, taken)) {
        ItemWalker::Place place;
        if (!Walk(this).Locate(pData->m_index, place))
            return O::resultNoNode;
        parent = place.parent != nullptr ? place.parent : TVI_ROOT;
        // Under a node the new item becomes its last child. The tree view can insert only after an
        // item, so "before" means after the previous sibling, or first when there is none.
        if (place.kind == ItemWalker::placeUnder && place.node != nullptr) {
            parent = place.node;
        } else if (place.kind == ItemWalker::placeBefore) {
            const HTREEITEM previous = GetPrevSiblingItem(place.node);
            after = previous != nullptr ? previous : TVI_FIRST;
        }
        taken = place.index;
    }
    m_redraw.HoldChange(*this);
    const HTREEITEM inserted = InsertItemAt(parent, after, *pData, TRUE);
    if (inserted == nullptr)
        return O::resultNotInserted;
    // The new item may push later siblings on, so numbering runs again from it.
    Walk(this).Renumber(inserted, taken);
    RememberAppended(inserted, taken);
    strTaken = taken.GetText();
    if (pData->m_bSelected) {
        // Selecting fires an event that may change the tree; by now the index is handed out and
        // the append place remembered.
        m_redraw.Settle(*this);
        SelectItem(inserted);
    }
    return O::resultOk;
}

// A shortcut for nodes added in order: the index must have the last appended one's depth and
// parents and a higher last part. After parts 2, 3 a request for 2, 7 goes right behind that item
// and takes its next sibling index, while 2, 3 or 3, 4 falls back to the walk.
BOOL CQVSTreeCtrl::LocateAfterLastAppended(const CQVSTreeNodeIndex& index, HTREEITEM& parent, HTREEITEM& after,
                                           CQVSTreeNodeIndex& taken) const
{
    const CQVSTreeNodeIndex& last = m_lastAppendedIndex;
    const int nDepth = index.GetDepth();
    // A null handle means that no append place is known.
    if (m_hLastAppended == nullptr || !index.IsWalkable() || nDepth != last.GetDepth() ||
        index.GetLastPart() <= last.GetLastPart())
        return FALSE;
    for (int nPart = 0; nPart + 1 < nDepth; ++nPart) {
        if (index.GetPart(nPart) != last.GetPart(nPart))
            return FALSE;
    }
    parent = m_hLastAppendedParent != nullptr ? m_hLastAppendedParent : TVI_ROOT;
    after = m_hLastAppended;
    taken.SetText(last.GetNextSibling());
    return TRUE;
}

// An item with a sibling behind it is no place to append, so the handle becomes null and the next
// insert walks. Methods that delete items or take their data away reset the handle too.
void CQVSTreeCtrl::RememberAppended(HTREEITEM item, const CQVSTreeNodeIndex& index)
{
    const BOOL bLast = GetNextSiblingItem(item) == nullptr;
    m_hLastAppended = bLast ? item : nullptr;
    m_hLastAppendedParent = bLast ? GetParentItem(item) : nullptr;
    m_lastAppendedIndex = index;
}

// Frees the data of the item, its later siblings and everything below them; the items stay. The
// parameter is zeroed so that a notification during the later deletion finds null instead of freed
// data.
void CQVSTreeCtrl::FreeChainData(HTREEITEM item)
{
    for (; item != nullptr; item = GetNextSiblingItem(item)) {
        FreeChainData(GetChildItem(item));
        delete GetData(item);
        SetItemData(item, 0);
    }
}

// The items go in one deletion: each deleted on its own would have the
// control lay out all those left, and a tree of thousands of nodes would
// take seconds to clear.
void CQVSTreeCtrl::DeleteAllNodes()
{
    m_hLastAppended = nullptr;
    m_redraw.Hold(*this);
    FreeChainData(GetRootItem());
    DeleteItem(TVI_ROOT);
}

// The data go before the item, since the item's parameter is the way to reach them. The item's own
// siblings must be left alone, so FreeChainData gets just the children.
int CQVSTreeCtrl::RemoveNode(const CQVSTreeNodeIndex& index)
{
    m_hLastAppended = nullptr;
    if (index.IsEmpty())
        return O::resultNoData;
    const HTREEITEM item = FindItem(index);
    if (item == nullptr)
        return O::resultNoNode;
    m_redraw.Hold(*this);
    FreeChainData(GetChildItem(item));
    delete GetData(item);
    SetItemData(item, 0);
    DeleteItem(item);
    // Closes the gap the removed node left in the numbering.
    Walk(this).Renumber(GetRootItem(), ItemWalker::TopLevel());
    return O::resultOk;
}

// -1 tells an empty or unknown index from a node that merely has no children.
int CQVSTreeCtrl::GetChildCount(const CQVSTreeNodeIndex& index) const
{
    const ItemWalker walker = Walk(this);
    HTREEITEM first = nullptr;
    if (index.IsEmpty() || !walker.FindLevel(index, first))
        return -1;
    return walker.CountLevel(first);
}

// bPushed tells the caller whether a value lies on the Lua stack: a node without children gives
// resultOk with nothing pushed.
int CQVSTreeCtrl::PushChildNodes(const CQVSTreeNodeIndex& index, lua_State* L, BOOL& bPushed) const
{
    bPushed = FALSE;
    if (index.IsEmpty() || L == nullptr)
        return O::resultNoData;
    const ItemWalker walker = Walk(this);
    HTREEITEM first = nullptr;
    if (!walker.FindLevel(index, first))
        return O::resultNoNode;
    if (first == nullptr)
        return O::resultOk;
    walker.PushLevel(L, first);
    bPushed = TRUE;
    return O::resultOk;
}

// An item without data gives resultOk too, with bPushed FALSE, so both answers need checking.
int CQVSTreeCtrl::PushNode(const CQVSTreeNodeIndex& index, lua_State* L, BOOL& bPushed) const
{
    bPushed = FALSE;
    if (index.IsEmpty() || L == nullptr)
        return O::resultNoData;
    const HTREEITEM item = FindItem(index);
    if (item == nullptr)
        return O::resultNoNode;
    if (const CQVSTreeData* pData = GetData(item))
        bPushed = pData->PushTable(L) == 1;
    return O::resultOk;
}

int CQVSTreeCtrl::SelectNode(const CQVSTreeNodeIndex& index, BOOL bSelected)
{
    m_redraw.Settle(*this);
    // An empty index clears the selection; resultNoNode then means nothing was selected.
    if (index.IsEmpty()) {
        const HTREEITEM selected = GetSelectedItem();
        if (selected == nullptr)
            return O::resultNoNode;
        if (CQVSTreeData* pData = GetData(selected))
            pData->m_bSelected = 0;
        SelectItem(nullptr);
        return O::resultOk;
    }
    const HTREEITEM item = FindItem(index);
    if (item == nullptr)
        return O::resultNoNode;
    CQVSTreeData* pData = GetData(item);
    if (pData == nullptr)
        return O::resultNoData;
    pData->m_bSelected = bSelected ? 1 : 0;
    // Last: the selection's event may run a script that changes the tree.
    EnsureVisible(item);
    SelectItem(item);
    return O::resultOk;
}

BOOL CQVSTreeCtrl::ExpandItem(HTREEITEM item, BOOL bExpand)
{
    CQVSTreeData* pData = GetData(item);
    // A node already in the wanted state counts as done.
    if (pData != nullptr && (pData->m_bExpanded != 0) == (bExpand != 0))
        return TRUE;
    // Windows' tree view reports no expansion it was asked for; Wine's does:
    // only the user's expansions raise "On Expanded".
    m_redraw.Settle(*this);
    // OnItemExpanded ignores notifications while this is set, so the data are updated here, and
    // only after the control has agreed.
    m_bExpanding = TRUE;
    const BOOL bDone = Expand(item, bExpand ? TVE_EXPAND : TVE_COLLAPSE);
    m_bExpanding = FALSE;
    if (!bDone)
        return FALSE;
    if (pData != nullptr)
        pData->m_bExpanded = bExpand ? 1 : 0;
    return TRUE;
}

// Results are dropped: an item that cannot be expanded does not stop the others.
void CQVSTreeCtrl::ExpandDescendants(HTREEITEM item, BOOL bExpand)
{
    Walk(this).ForEach(GetChildItem(item), [this, bExpand](HTREEITEM each) { ExpandItem(each, bExpand); });
}

int CQVSTreeCtrl::ExpandNode(const CQVSTreeNodeIndex& index, BOOL bExpand, BOOL bRecursive)
{
    if (index.IsEmpty())
        return O::resultNoData;
    const HTREEITEM item = FindItem(index);
    if (item == nullptr)
        return O::resultNoNode;
    if (!ExpandItem(item, bExpand))
        return O::resultNotExpanded;
    if (bRecursive)
        ExpandDescendants(item, bExpand);
    return O::resultOk;
}

int CQVSTreeCtrl::EnsureNodeVisible(const CQVSTreeNodeIndex& index)
{
    if (index.IsEmpty())
        return O::resultNoData;
    const HTREEITEM item = FindItem(index);
    if (item == nullptr)
        return O::resultNoNode;
    m_redraw.Settle(*this);
    EnsureVisible(item);
    return O::resultOk;
}

// The data returned still belong to the item. m_hItem is refreshed so that the caller can get from
// the data back to the item; no match gives null.
CQVSTreeData* CQVSTreeCtrl::FindNode(const CQVSTreeNodeIndex& start, const CString& strText, int nMode) const
{
    const ItemWalker walker = Walk(this);
    HTREEITEM first = nullptr;
    if (!walker.FindLevel(start, first))
        return nullptr;
    const HTREEITEM item = walker.FindMatch(first, strText, nMode);
    CQVSTreeData* pData = GetData(item);
    if (pData != nullptr)
        pData->m_hItem = item;
    return pData;
}

BOOL CQVSTreeCtrl::ApplyNodeData(HTREEITEM item)
{
    CQVSTreeData* pData = GetData(item);
    if (pData == nullptr)
        return FALSE;
    m_redraw.Settle(*this);
    // The item's real state is compared, because ExpandItem compares against the data and would
    // see nothing to do. FillItem below can set the expanded state but not clear it.
    const BOOL bItemExpanded = GetItemState(item, TVIS_EXPANDED) != 0;
    if ((pData->m_bExpanded != 0) != bItemExpanded) {
        m_bExpanding = TRUE;
        Expand(item, pData->m_bExpanded ? TVE_EXPAND : TVE_COLLAPSE);
        m_bExpanding = FALSE;
    }
    m_redraw.Hold(*this);
    TVITEMA tvi = {};
    tvi.mask = TVIF_HANDLE;
    tvi.hItem = item;
    FillItem(tvi, *pData, TRUE);
    const BOOL bUpdated = SetItem(&tvi);
    // Last: the selection's event may run a script that changes the tree.
    if (pData->m_bSelected) {
        m_redraw.Settle(*this);
        SelectItem(item);
    }
    return bUpdated;
}

// Turns a chain of nodes back into items, depth first, at the end of the parent's children. The
// data move to the items, while the TreeNode objects stay the caller's to free.
void CQVSTreeCtrl::InsertNodeTree(HTREEITEM parent, TreeNode* pNode, const CQVSTreeNodeIndex& index)
{
    m_hLastAppended = nullptr;
    CQVSTreeNodeIndex position = index;
    for (; pNode != nullptr; pNode = pNode->m_pNext) {
        CQVSTreeData* pData = pNode->m_pData;
        // A node without data is skipped together with its children and uses up no index.
        if (pData == nullptr)
            continue;
        pNode->m_pData = nullptr;
        // Stored indexes are replaced by the position reached, so the numbering has no gaps.
        pData->m_index = position;
        const HTREEITEM item = InsertItemAt(parent, TVI_LAST, *pData, FALSE);
        // The node has already given up its data, so they are deleted here.
        if (item == nullptr) {
            delete pData;
            continue;
        }
        // The children go in before the selection, whose event may run a script.
        InsertNodeTree(item, pNode->m_pFirstChild, CQVSTreeNodeIndex(position.GetFirstChild()));
        if (pData->m_bSelected)
            SelectItem(item);
        // Reached for inserted nodes alone: if the second of three fails, the third gets the
        // second index.
        position.SetText(position.GetNextSibling());
    }
}

// The reverse of InsertNodeTree: lifts the data out of the items into a new chain that the caller
// owns. The parameters are zeroed, so nothing in the control points at the data any longer, and
// m_hItem is cleared because the handles are about to die. No items give null.
CQVSTreeCtrl::TreeNode* CQVSTreeCtrl::CopyItemsToNodes(HTREEITEM item)
{
    m_hLastAppended = nullptr;
    TreeNode* pFirst = nullptr;
    TreeNode* pLast = nullptr;
    for (; item != nullptr; item = GetNextSiblingItem(item)) {
        TreeNode* pNode = new TreeNode;
        pNode->m_pData = GetData(item);
        SetItemData(item, 0);
        if (pNode->m_pData != nullptr)
            pNode->m_pData->m_hItem = nullptr;
        pNode->m_pFirstChild = CopyItemsToNodes(GetChildItem(item));
        pNode->m_pPrevious = pLast;
        if (pLast != nullptr)
            pLast->m_pNext = pNode;
        else
            pFirst = pNode;
        pLast = pNode;
    }
    return pFirst;
}

// A file that cannot be read leaves the old images in place, since nothing changes until the strip
// is loaded. A failure after that leaves the tree without images.
BOOL CQVSTreeCtrl::LoadImageList(LPCTSTR pszPath, COLORREF crMask)
{
    if (!StartsWithBM(pszPath))
        return FALSE;
    HBITMAP hStrip =
        static_cast<HBITMAP>(::LoadImageA(nullptr, pszPath, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_VGACOLOR));
    if (hStrip == nullptr)
        return FALSE;
    // Detached first, so the control does not hold a list that is being deleted.
    SetImageList(nullptr, TVSIL_NORMAL);
    m_images.DeleteImageList();
    // Add cuts the strip into images 16 pixels wide, so one of 64 by 16 gives 4; pixels in crMask
    // become transparent.
    BOOL bLoaded =
        m_images.Create(kImageSize, kImageSize, ILC_COLOR24 | ILC_MASK, 2, 1) && m_images.Add(hStrip, crMask) >= 0;
    ::DeleteObject(hStrip);
    if (!bLoaded) {
        m_images.DeleteImageList();
        return FALSE;
    }
    SetImageList(&m_images, TVSIL_NORMAL);
    return TRUE;
}

// Compares handles without using the wanted one, so it may be asked about an item that is already
// gone.
BOOL CQVSTreeCtrl::ContainsItem(HTREEITEM wanted) const
{
    const auto isWanted = [wanted](HTREEITEM item) { return item == wanted; };
    return Walk(this).FindFirst(GetRootItem(), isWanted) != nullptr;
}

LRESULT CQVSTreeCtrl::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    switch (message) {
    case WM_QZ_TREECHECKCLICK: OnCheckClick(lParam); break;
    case WM_QZ_REDRAWBATCHEND: m_redraw.End(*this); break;
    case WM_QZ_TREELABELEDITED: OnLabelEdited(); break;
    // The event comes before the tree view's own handling, which may expand or collapse the item.
    case WM_LBUTTONDBLCLK:
        OnDoubleClick(lParam);
        result = CTreeCtrl::WindowProc(message, wParam, lParam);
        break;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        // The tree view moves the selection first, so a script run by "On Key" sees the new one.
        result = CTreeCtrl::WindowProc(message, wParam, lParam);
        OnKey(wParam);
        break;
    case WM_CHAR:
        // The Tab key has been dealt with in OnKey; its character is swallowed.
        if (wParam != '\t')
            result = CTreeCtrl::WindowProc(message, wParam, lParam);
        break;
    case WM_CTLCOLOREDIT: result = reinterpret_cast<LRESULT>(LabelEditorColors(reinterpret_cast<HDC>(wParam))); break;
    case WM_DESTROY:
        // Must come before the base handling, while the items still exist. The owner receives the
        // nodes with their data, which can rebuild the tree later.
        if (m_pOwner != nullptr)
            m_pOwner->OnTreeDestroyed(CopyItemsToNodes(GetRootItem()));
        DestroyStateImages();
        result = CTreeCtrl::WindowProc(message, wParam, lParam);
        break;
    default: result = CTreeCtrl::WindowProc(message, wParam, lParam); break;
    }
    return result;
}

// The tree view makes the check boxes' state images itself and leaves them
// to its owner when it goes; taken from it first, they are freed once
// whatever the tree view does with its own lists.
void CQVSTreeCtrl::DestroyStateImages()
{
    const auto hStates = reinterpret_cast<HIMAGELIST>(SendMessage(TVM_SETIMAGELIST, TVSIL_STATE, 0));
    if (hStates != nullptr)
        ImageList_Destroy(hStates);
}

BOOL CQVSTreeCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message != WM_NOTIFY)
        return CReleasableWnd::OnChildNotify(message, wParam, lParam, pResult);
    HandlerScope scope(*this);
    return OnNotify(reinterpret_cast<NMHDR*>(lParam), pResult);
}

BOOL CQVSTreeCtrl::OnNotify(NMHDR* pHeader, LRESULT* pResult)
{
    *pResult = 0;
    switch (pHeader->code) {
    case NM_SETFOCUS: Fire("On Focus", CString()); return TRUE;
    case TVN_SELCHANGEDA: OnSelChanged(*reinterpret_cast<NMTREEVIEWA*>(pHeader)); return TRUE;
    case TVN_ITEMEXPANDEDA: OnItemExpanded(*reinterpret_cast<NMTREEVIEWA*>(pHeader)); return TRUE;
    case NM_CLICK: OnClick(); return TRUE;
    case NM_RCLICK: OnRightClick(); return TRUE;
    // Remembered for OnEndLabelEdit. *pResult stays 0, which lets the edit begin.
    case TVN_BEGINLABELEDITA: m_hEditedItem = reinterpret_cast<NMTVDISPINFOA*>(pHeader)->item.hItem; return TRUE;
    case TVN_ENDLABELEDITA: *pResult = OnEndLabelEdit(*reinterpret_cast<NMTVDISPINFOA*>(pHeader)); return TRUE;
    default: return FALSE;
    }
}

void CQVSTreeCtrl::OnSelChanged(const NMTREEVIEWA& info)
{
    // The old item's data may be null, as when it is being deleted. With no new item the event
    // carries an empty index.
    if (CQVSTreeData* pOld = GetData(info.itemOld.hItem))
        pOld->m_bSelected = 0;
    CString strIndex;
    if (CQVSTreeData* pNew = GetData(info.itemNew.hItem)) {
        pNew->m_bSelected = 1;
        strIndex = pNew->m_index.GetText();
    }
    Fire("On Select", IndexLocals(strIndex).GetText());
}

void CQVSTreeCtrl::OnItemExpanded(const NMTREEVIEWA& info)
{
    CQVSTreeData* pData = GetData(info.itemNew.hItem);
    if (pData == nullptr || m_bExpanding)
        return;
    // Read from the control, which has already changed the item by the time it notifies.
    pData->m_bExpanded = GetItemState(info.itemNew.hItem, TVIS_EXPANDED) != 0;
    Fire("On Expanded", IndexLocals(pData->m_index.GetText()).AddBoolean("e_Expanded", pData->m_bExpanded).GetText());
}

void CQVSTreeCtrl::OnClick()
{
    const DWORD dwPos = ::GetMessagePos();
    // The coordinates are signed: on a monitor left of the main one a low word of 0xFFF6 means
    // -10, not 65526.
    POINT point = {static_cast<short>(LOWORD(dwPos)), static_cast<short>(HIWORD(dwPos))};
    POINT client = point;
    ScreenToClient(&client);
    UINT nFlags = 0;
    m_redraw.Settle(*this);
    // A click beside the items clears the selection.
    if (HitTest(client, &nFlags) == nullptr && GetSelectedItem() != nullptr)
        SelectItem(nullptr);
    // After the tree view has toggled the check box.
    PostMessage(WM_QZ_TREECHECKCLICK, 0, MAKELPARAM(point.x, point.y));
}

// Posts an ordinary WM_RBUTTONUP in client coordinates with the modifier keys, so the right click
// can be handled like one on any other window.
void CQVSTreeCtrl::OnRightClick()
{
    const DWORD dwPos = ::GetMessagePos();
    POINT point = {static_cast<short>(LOWORD(dwPos)), static_cast<short>(HIWORD(dwPos))};
    ScreenToClient(&point);
    WPARAM keys = 0;
    if (IsKeyDown(VK_CONTROL))
        keys |= MK_CONTROL;
    if (IsKeyDown(VK_SHIFT))
        keys |= MK_SHIFT;
    PostMessage(WM_RBUTTONUP, keys, MAKELPARAM(point.x, point.y));
}

LRESULT CQVSTreeCtrl::OnEndLabelEdit(const NMTVDISPINFOA& info)
{
    // Only the first end of an edit counts: Wine reports the end again
    // when the closing editor loses the focus, with the text even after a
    // cancel.
    const BOOL bEditing = info.item.hItem != nullptr && info.item.hItem == m_hEditedItem;
    m_hEditedItem = nullptr;
    // A null text means the edit was cancelled; FALSE keeps the old label.
    if (!bEditing || info.item.pszText == nullptr)
        return FALSE;
    // The text is copied because the buffer is the control's. The event waits for the posted
    // message, so no script runs inside the notification, and the data pointer lets OnLabelEdited
    // recognise the node again.
    m_pendingEdits.push_back({{info.item.hItem, GetData(info.item.hItem)}, CString(info.item.pszText)});
    PostMessage(WM_QZ_TREELABELEDITED);
    return TRUE;
}

void CQVSTreeCtrl::OnCheckClick(LPARAM lScreenPoint)
{
    POINT point = {static_cast<short>(LOWORD(lScreenPoint)), static_cast<short>(HIWORD(lScreenPoint))};
    ScreenToClient(&point);
    UINT nFlags = 0;
    m_redraw.Settle(*this);
    const HTREEITEM item = HitTest(point, &nFlags);
    CQVSTreeData* pData = GetData(item);
    if (pData == nullptr || (nFlags & TVHT_ONITEMSTATEICON) == 0)
        return;
    // The state image's number sits in bits 12 to 15: 0x2000 >> 12 is 2, checked, and 0x1000 >> 12
    // is 1, unchecked.
    pData->m_bChecked = (GetItemState(item, TVIS_STATEIMAGEMASK) >> 12) == 2;
    Fire("On Check", IndexLocals(pData->m_index.GetText()).AddBoolean("e_Checked", pData->m_bChecked).GetText());
    // The script may have removed the item, or changed the tree around it.
    if (!ContainsItem(item))
        return;
    m_redraw.Settle(*this);
    SelectItem(item);
}

void CQVSTreeCtrl::OnLabelEdited()
{
    if (m_pendingEdits.empty())
        return;
    // One message is posted for each queued edit, so each takes one, in the order the edits ended.
    const auto edit = m_pendingEdits.front();
    m_pendingEdits.pop_front();
    // The item may have gone since the edit ended (a script removed it).
    const HTREEITEM item = edit.first.first;
    CQVSTreeData* pData = edit.first.second;
    // The handle alone is not enough, since a new item may have been given the same one; the data
    // must match as well. GetData comes after ContainsItem because it needs a living item.
    if (pData == nullptr || !ContainsItem(item) || GetData(item) != pData)
        return;
    const CString strOld = pData->m_strText;
    pData->m_strText = edit.second;
    const CQZLuaLocals locals =
        IndexLocals(pData->m_index.GetText()).AddText("e_NewText", edit.second).AddText("e_OldText", strOld);
    Fire("On EditLabel", locals.GetText());
}

void CQVSTreeCtrl::OnDoubleClick(LPARAM lPoint)
{
    POINT point = {static_cast<short>(LOWORD(lPoint)), static_cast<short>(HIWORD(lPoint))};
    UINT nFlags = 0;
    m_redraw.Settle(*this);
    const HTREEITEM item = HitTest(point, &nFlags);
    CString strIndex;
    const CQVSTreeData* pData = GetData(item);
    // Only the icon, label and check box count as the node. Elsewhere, as on the expand button,
    // the event still fires, with an empty index.
    if (pData != nullptr && (nFlags & (TVHT_ONITEMICON | TVHT_ONITEMLABEL | TVHT_ONITEMSTATEICON)) != 0)
        strIndex = pData->m_index.GetText();
    Fire("On Double-Click", IndexLocals(strIndex).GetText());
}

// Tab moves the focus through the owner, backwards with Shift, and still raises "On Key" like
// other keys.
void CQVSTreeCtrl::OnKey(WPARAM nKey)
{
    if (nKey == VK_TAB && m_pOwner != nullptr)
        m_pOwner->OnTreeTab(!IsKeyDown(VK_SHIFT));
    const CQZLuaLocals locals = CQZLuaLocals().AddKey(static_cast<long long>(nKey), IsKeyDown(VK_CONTROL),
                                                      IsKeyDown(VK_MENU), IsKeyDown(VK_SHIFT));
    Fire("On Key", locals.GetText());
}

// The editor paints with the brush after this returns, so it is made once and kept in the member,
// which owns it.
HBRUSH CQVSTreeCtrl::LabelEditorColors(HDC hDC)
{
    ::SetTextColor(hDC, m_crText);
    ::SetBkColor(hDC, m_crBackground);
    if (m_brBackground.GetSafeHandle() == nullptr)
        m_brBackground.CreateSolidBrush(m_crBackground);
    return static_cast<HBRUSH>(m_brBackground.GetSafeHandle());
}
