// The tree view behind a Tree page object. Every item's data is the owned
// CQVSTreeData of its node; the control's node operations find items by
// index as a walk from the first top-level item, and its user actions reach
// the owner as events. Check clicks and label edits are handled from posted
// messages, after the tree view has finished the click or the edit. Nodes
// inserted, changed or removed are drawn once the script's turn is over;
// whatever scrolls, selects, expands or hit-tests lays the tree out first.
#pragma once

#include "platform/afxwin/CBrush.h"
#include "platform/afxwin/CFont.h"
#include "platform/afxwin/CReleasableWnd.h"
#include "platform/afxwin/CTreeCtrl.h"
#include "ui/controls/CRedrawBatch.h"
#include "ui/messages/EngineMessages.h"
#include "ui/tree/CQVSTreeData.h"
#include "ui/tree/CQVSTreeOwner.h"
#include "ui/tree/CQZTemplateTreeNode.h"

#include <list>
#include <utility>

class CQVSTreeCtrl : public CReleasableWnd<CTreeCtrl>
{
public:
    typedef CQZTemplateTreeNode<CQVSTreeData> TreeNode;

    CQVSTreeCtrl(CQVSTreeOwner* pOwner, COLORREF crText, COLORREF crBackground);
    ~CQVSTreeCtrl() override;

    // Node operations; results as the Tree object's codes.
    HTREEITEM FindItem(const CQVSTreeNodeIndex& index) const;
    CQVSTreeData* GetData(HTREEITEM item) const;
    // The index taken is also given in strTaken, before a selection's event
    // may run a script.
    int InsertNode(CQVSTreeData* pData, CString& strTaken);
    int RemoveNode(const CQVSTreeNodeIndex& index);
    // Deletes every item with its data.
    void DeleteAllNodes();
    int GetChildCount(const CQVSTreeNodeIndex& index) const;
    int PushChildNodes(const CQVSTreeNodeIndex& index, lua_State* L, BOOL& bPushed) const;
    int PushNode(const CQVSTreeNodeIndex& index, lua_State* L, BOOL& bPushed) const;
    int SelectNode(const CQVSTreeNodeIndex& index, BOOL bSelected);
    int ExpandNode(const CQVSTreeNodeIndex& index, BOOL bExpand, BOOL bRecursive);
    int EnsureNodeVisible(const CQVSTreeNodeIndex& index);
    CQVSTreeData* FindNode(const CQVSTreeNodeIndex& start, const CString& strText, int nMode) const;
    // Writes the item's data back into the item; FALSE when refused.
    BOOL ApplyNodeData(HTREEITEM item);
    // Inserts a stored chain under the parent, numbering it from the index;
    // the data moves into the items (a refused item's data is deleted).
    void InsertNodeTree(HTREEITEM parent, TreeNode* pNode, const CQVSTreeNodeIndex& index);
    // The item chain as new stored nodes; the data moves to them.
    TreeNode* CopyItemsToNodes(HTREEITEM item);
    // 16 x 16 images cut from a Windows bitmap file; FALSE leaves no images.
    BOOL LoadImageList(LPCTSTR pszPath, COLORREF crMask);

    CFont m_font;

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    // The owner gives the control up: it raises nothing more.
    void OnRelease() override { m_pOwner = nullptr; }

private:
    BOOL OnNotify(NMHDR* pHeader, LRESULT* pResult);
    void OnSelChanged(const NMTREEVIEWA& info);
    void OnItemExpanded(const NMTREEVIEWA& info);
    void OnClick();
    void OnRightClick();
    LRESULT OnEndLabelEdit(const NMTVDISPINFOA& info);
    void OnCheckClick(LPARAM lScreenPoint);
    void OnLabelEdited();
    void OnDoubleClick(LPARAM lPoint);
    void OnKey(WPARAM nKey);
    HBRUSH LabelEditorColors(HDC hDC);
    void DestroyStateImages();

    void FillItem(TVITEMA& item, const CQVSTreeData& data, BOOL bAllStates) const;
    HTREEITEM InsertItemAt(HTREEITEM parent, HTREEITEM after, CQVSTreeData& data, BOOL bAllStates);
    BOOL ExpandItem(HTREEITEM item, BOOL bExpand);
    void ExpandDescendants(HTREEITEM item, BOOL bExpand);
    BOOL ContainsItem(HTREEITEM item) const;
    // The place after the last node appended, when the index asks for one
    // further along its level: found without walking the level again.
    BOOL LocateAfterLastAppended(const CQVSTreeNodeIndex& index, HTREEITEM& parent, HTREEITEM& after,
                                 CQVSTreeNodeIndex& taken) const;
    void RememberAppended(HTREEITEM item, const CQVSTreeNodeIndex& index);
    // Frees the data of the item, its subtree and its following siblings;
    // the items stay.
    void FreeChainData(HTREEITEM item);
    void Fire(LPCTSTR pszEvent, const CString& strLocals);

    CQVSTreeOwner* m_pOwner;
    COLORREF m_crText;
    COLORREF m_crBackground;
    CBrush m_brBackground;  // created on first use
    CImageList m_images;
    // Label edits waiting for their posted message: the item and its data
    // then, so a removed item is recognised, and the new text.
    std::list<std::pair<std::pair<HTREEITEM, CQVSTreeData*>, CString>> m_pendingEdits;
    HTREEITEM m_hEditedItem = nullptr;  // while its label is being edited
    BOOL m_bExpanding = FALSE;          // while an operation expands or collapses
    // The last node InsertNode put at the end of its level, while no item
    // has been deleted or added otherwise since: a script that fills a level
    // appends each node without walking the ones before it.
    HTREEITEM m_hLastAppended = nullptr;
    HTREEITEM m_hLastAppendedParent = nullptr;
    CQVSTreeNodeIndex m_lastAppendedIndex;
    CRedrawBatch m_redraw;
};
