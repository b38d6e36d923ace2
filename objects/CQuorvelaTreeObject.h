// A tree view on a page: its nodes are stored in the object while the page
// is not shown and handed to its tree control while it is; the Tree script
// library works on whichever holds them. Node indexes are recomputed on
// every move, so a tree always numbers its nodes 1, 1.1 ... in order.
#pragma once

#include "objects/CQuorvelaBaseObject.h"
#include "ui/font/CQZFont.h"
#include "ui/tree/CQVSTreeData.h"
#include "ui/tree/CQVSTreeOwner.h"
#include "ui/tree/CQZTemplateTreeNode.h"

class CQVSTreeCtrl;

class CQuorvelaTreeObject : public CQuorvelaBaseObject, public CQVSTreeOwner
{
    DECLARE_SERIAL(CQuorvelaTreeObject)

public:
    typedef CQZTemplateTreeNode<CQVSTreeData> TreeNode;

    CQuorvelaTreeObject();
    ~CQuorvelaTreeObject() override;

    // Stream after the head: version (written 1, not checked), image file,
    // background, text and mask colours, check boxes, lines, lines at root,
    // buttons, edit labels, always show selection, use images, read order,
    // spare flag, border mode, font, a tree flag and, when it is 1, the node
    // records. Reading replaces the stored tree and numbers it afresh; a
    // tree nested deeper than kMaxTreeDepth is damaged.
    void Serialize(CArchive& ar) override;
#ifdef _WIN32
    // Creates the control over the rectangle the first time, with the
    // stored nodes; later only moves it. Then shows or hides it.
    void Draw(CWnd* pWnd, CDC* pDC, CMFCToolTipCtrl* pToolTip, int nFlags) override;
    // Moves the nodes back into the stored tree, gives the id back and
    // destroys the window.
    void DestroyControl() override;
    CWnd* GetControlWnd(BOOL bExisting) const override;
    void OnParentResize(int nWidth, int nHeight) override;
    // The control while its window exists, else null: then the stored tree
    // is the one to work on.
    CQVSTreeCtrl* GetLiveControl() const;
#else
    CWnd* GetControlWnd(BOOL) const override
    {
        return nullptr;
    }
#endif
    // The flags, and the control window's state when it exists.
    void SetVisible(BOOL bVisible);
    void SetEnabled(BOOL bEnabled);

    // The stored tree.
    TreeNode* GetRootNode() const
    {
        return m_pRoot;
    }
    // The node at the index, with its parent (null at the top level); null
    // for an index that names no node.
    TreeNode* FindStoredNode(const CQVSTreeNodeIndex& index, TreeNode** ppParent = nullptr) const;
    // Pushes the node's table (nothing for a node without data); 0, 3504
    // without an index, 3400 when absent.
    int GetNode(const CQVSTreeNodeIndex& index, lua_State* L, BOOL& bPushed) const;
    int ExpandNode(const CQVSTreeNodeIndex& index, BOOL bExpand, BOOL bRecursive);
    // "0" counts the top level; -1 without an index or when absent.
    int GetChildCount(const CQVSTreeNodeIndex& index) const;
    // Pushes the children's tables as an array ("0" the top level); 3400
    // when the node is absent or childless.
    int GetChildren(const CQVSTreeNodeIndex& index, lua_State* L, BOOL& bPushed) const;
    // An empty index clears every node's flag.
    int SetSelectedNode(const CQVSTreeNodeIndex& index, BOOL bSelected);
    // The first match in depth-first order within the start node's
    // descendants ("0" the whole tree); null when none.
    CQVSTreeData* FindNode(const CQVSTreeNodeIndex& start, const CString& strText, int nMode) const;
    // Places the data at the position its index asks for, as the control
    // does: before the node holding it, after the last sibling, or as a
    // childless node's first child; the data's index becomes the position
    // taken. The tree owns the data on success only. 0, 3400, 3504.
    int InsertNode(CQVSTreeData* pData);
    int RemoveNode(const CQVSTreeNodeIndex& index);
    void RemoveAllNodes();
    // Replaces the stored tree with a chain of nodes (null for none), its
    // own from then on, numbered by position: a whole tree at once, where
    // one insertion after another walks each level from its start.
    void SetStoredNodes(TreeNode* pRoot);

    COLORREF m_crBackground = 0xFFFFFF;
    COLORREF m_crText = 0;
    COLORREF m_crImageMask = 0xFFFFFF;
    CQZFont m_font;
    int m_nBorderMode = 2;  // 0 none, 1 line, 2 sunken
    CString m_strImageFile;
    int m_bShowCheckBoxes = 0;
    int m_bHasLines = 1;
    int m_bLinesAtRoot = 1;
    int m_bHasButtons = 1;
    int m_bEditLabels = 0;
    int m_bAlwaysShowSelection = 1;
    int m_bUseImageList = 0;
    int m_nReadOrder = 0;
    int m_nSpare = 0;
    int m_nControlId = 0;

    // The control's events, `this` added; a Tab moves the focus on.
    void OnTreeEvent(LPCTSTR pszEvent, const CString& strLocals) override;
    void OnTreeTab(BOOL bForward) override;
    void OnTreeDestroyed(TreeNode* pNodes) override;

private:
    void SerializeNodes(CArchive& ar);
    // Numbers every stored node by its position.
    void RenumberAll();

    TreeNode* m_pRoot = nullptr;  // the first top-level node, with its chain
#ifdef _WIN32
    void CreateControl(CWnd* pParent);
    DWORD ControlStyle() const;

    CQVSTreeCtrl* m_pControl = nullptr;
#endif
};
