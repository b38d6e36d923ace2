// One tree node's payload: its texts, flags, images and index. While a tree
// control exists the data belongs to its item; otherwise to a stored node.
#pragma once

#include "platform/afx/Afx.h"
#include "ui/tree/CQVSTreeNodeIndex.h"

struct _TREEITEM;
struct lua_State;

// How deep a tree may nest: stream records deeper than this are damaged
// and insertions deeper than this are refused, so no walk down a tree
// recurses without bound. As deep as the archive nests menu items, so that
// a project's tree may nest as deep as its menus.
const int kMaxTreeDepth = 256;

class CQVSTreeData
{
public:
    CQVSTreeData() = default;
    virtual ~CQVSTreeData() = default;

    // Record: version (written 1, not checked), text, data, selected,
    // expanded, index text, image, selected image, checked.
    void Serialize(CArchive& ar);
    // A new table: Text, Data, Selected, Expanded, NodeIndex, ImageIndex,
    // SelectedImageIndex, Checked; 1 value pushed.
    int PushTable(lua_State* L) const;
    // Takes the known keys of the table at the position (which the caller
    // checked is a table), each only with its own Lua type; other keys and
    // values are ignored. Without check boxes a Checked key clears the flag.
    void ReadTable(lua_State* L, int nPosition, BOOL bCheckBoxes);

    CString m_strText;
    CString m_strData;
    int m_bSelected = 0;
    int m_bExpanded = 0;
    int m_bChecked = 0;
    CQVSTreeNodeIndex m_index;
    int m_nImage = -1;             // -1 none
    int m_nSelectedImage = -1;     // -1 the same as the image
    _TREEITEM* m_hItem = nullptr;  // the item showing it, while a control exists
};
