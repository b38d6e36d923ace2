// The script library Tree. Every node function works on the control when
// its window exists and on the object's stored tree otherwise; both follow
// the same index rules, so a script sees one tree in either state.
#include "script/objects/TreeLibrary.h"

#include "core/document/ObjectCommands.h"
#include "core/script/ScriptFunctionHelpers.h"
#include "objects/CQuorvelaTreeObject.h"
#include "platform/afxwin/AfxWin.h"
#include "script/objects/ObjectLibraryFrame.h"
#include "script/objects/PropertyFields.h"
#include "script/objects/PropertyGroups.h"
#include "script/objects/RecreatingKeys.h"
#include "ui/tree/CQVSTreeCtrl.h"

#include <lua.hpp>

namespace {

// Gives scripts the nodes and properties of Tree objects. A node function starts with
// BeginNodeCall, which turns the script's arguments into an index, a tree and perhaps a control;
// it then makes the same request of one side or the other and answers through a result helper that
// also records a code. Properties take another path: the shared get and set code works through the
// keys of kTreeKind, and FinishTree settles what the changed keys asked for. RegisterTreeLib
// publishes all of this under one name.
typedef CQuorvelaTreeObject T;

const ObjectLibrary kTree = {CQuorvelaBaseObject::typeTree, nullptr, TRUE};

T* FindTree(lua_State* L, LPCTSTR pszName)
{
    // The cast is unchecked. It relies on kTree naming typeTree, so the two must change together.
    return static_cast<T*>(ObjectFind(L, kTree, pszName, FALSE));
}

// What a node function works on: the node index after the name, the tree
// of that name (null when there is none) and its control while the
// control's window exists. The other arguments follow the lookup, which
// raises no error.
struct NodeCall
{
    CQVSTreeNodeIndex index;
    T* pTree;
    // Stays null when pTree is null, so callers test pTree first and only then choose between
    // control and stored tree.
    CQVSTreeCtrl* pControl;
};

// nRequired counts the object name as well: 2 means name and node index, 3 adds a text or a table.
NodeCall BeginNodeCall(lua_State* L, int nRequired)
{
    LPCTSTR pszName = ObjectBeginCall(L, nRequired);
    // Braced initialisers run from left to right, so the index argument is read and checked before
    // the object is looked up.
    NodeCall call = {CQVSTreeNodeIndex(ScriptCheckText(L, 2)), FindTree(L, pszName), nullptr};
    if (call.pTree != nullptr)
        call.pControl = call.pTree->GetLiveControl();
    return call;
}

// A table the worker pushed, or nil.
int PushedResult(lua_State* L, int nCode, BOOL bPushed)
{
    // The flag decides, not the code: without a pushed table there is nothing on the stack to
    // return, so nil has to be supplied.
    if (!bPushed)
        return ObjectNilResult(L, nCode);
    // The table is already on top of the stack and becomes the single result; only the code still
    // has to be recorded.
    ScriptSetLastError(L, nCode);
    return 1;
}

int tree_CollapseOrExpand(lua_State* L, BOOL bExpand)
{
    const NodeCall call = BeginNodeCall(L, 2);
    // Read before the tree is tested, so the argument is looked at even when no object has that
    // name.
    const BOOL bRecursive = ScriptOptBoolean(L, 3, FALSE);
    if (call.pTree == nullptr)
        return ObjectNoResult(L, kErrorObjectNotFound);
    const int nCode = call.pControl != nullptr ? call.pControl->ExpandNode(call.index, bExpand, bRecursive)
                                               : call.pTree->ExpandNode(call.index, bExpand, bRecursive);
    return ObjectNoResult(L, nCode);
}

int tree_CollapseNode(lua_State* L)
{
    return tree_CollapseOrExpand(L, FALSE);
}

int tree_EnsureVisible(lua_State* L)
{
    const NodeCall call = BeginNodeCall(L, 2);
    int nCode = kErrorObjectNotFound;
    if (call.pTree != nullptr) {
        // Without a control there is nothing to scroll, so the stored tree is not asked and
        // resultNotShown is the answer, even for an index that does not exist.
        nCode = call.pControl != nullptr ? call.pControl->EnsureNodeVisible(call.index)
                                         : static_cast<int>(T::resultNotShown);
    }
    // The script gets its own index text back whatever the code is, so only the code tells success
    // from failure.
    return ObjectTextResult(L, nCode, call.index.GetText());
}

int tree_ExpandNode(lua_State* L)
{
    return tree_CollapseOrExpand(L, TRUE);
}

// Searches from the given node; nMode picks what the text is compared with. A missing object and a
// missing node both answer an empty text and differ only in the code.
int tree_FindNodeBy(lua_State* L, int nMode)
{
    const NodeCall call = BeginNodeCall(L, 3);
    const CString strText = ScriptCheckText(L, 3);
    if (call.pTree == nullptr)
        return ObjectTextResult(L, kErrorObjectNotFound, CString());
    const CQVSTreeData* pFound = call.pControl != nullptr ? call.pControl->FindNode(call.index, strText, nMode)
                                                          : call.pTree->FindNode(call.index, strText, nMode);
    if (pFound == nullptr)
        return ObjectTextResult(L, T::resultNoNode, CString());
    return ObjectTextResult(L, 0, pFound->m_index.GetText());
}

int tree_FindNodeByData(lua_State* L)
{
    return tree_FindNodeBy(L, T::findData);
}

int tree_FindNodeByText(lua_State* L)
{
    return tree_FindNodeBy(L, T::findText);
}

int tree_GetChildCount(lua_State* L)
{
    const NodeCall call = BeginNodeCall(L, 2);
    if (call.pTree == nullptr)
        return ObjectNumberResult(L, kErrorObjectNotFound, -1);
    const int nCount =
        call.pControl != nullptr ? call.pControl->GetChildCount(call.index) : call.pTree->GetChildCount(call.index);
    // A negative count means the index names no node. A node without children gives 0 with code 0,
    // so a script can tell a leaf from a wrong index.
    return ObjectNumberResult(L, nCount < 0 ? T::resultNoNode : 0, nCount);
}

// GetChildren and GetNode: a table of the control's or the stored tree's
// node or nodes, nil when there is none.
using ControlPush = int (CQVSTreeCtrl::*)(const CQVSTreeNodeIndex&, lua_State*, BOOL&) const;
using StoredPush = int (T::*)(const CQVSTreeNodeIndex&, lua_State*, BOOL&) const;

// GetChildren and GetNode differ only in the worker called, so each passes a pair of member
// functions with matching signatures, one per side. A new pair must keep to the rule that bPushed
// is set exactly when one value was left on the stack.
int tree_PushNodes(lua_State* L, ControlPush pushFromControl, StoredPush pushFromTree)
{
    const NodeCall call = BeginNodeCall(L, 2);
    if (call.pTree == nullptr)
        return ObjectNilResult(L, kErrorObjectNotFound);
    // Starts as FALSE so that a worker which finds no node can simply return its code.
    BOOL bPushed = FALSE;
    const int nCode = call.pControl != nullptr ? (call.pControl->*pushFromControl)(call.index, L, bPushed)
                                               : (call.pTree->*pushFromTree)(call.index, L, bPushed);
    return PushedResult(L, nCode, bPushed);
}

int tree_GetChildren(lua_State* L)
{
    return tree_PushNodes(L, &CQVSTreeCtrl::PushChildNodes, &T::GetChildren);
}

int tree_GetNode(lua_State* L)
{
    return tree_PushNodes(L, &CQVSTreeCtrl::PushNode, &T::GetNode);
}

int tree_GetSelectedNode(lua_State* L)
{
    // There is no node index to read here, so the call does without BeginNodeCall and looks up the
    // tree itself.
    LPCTSTR pszName = ObjectBeginCall(L, 1);
    T* pTree = FindTree(L, pszName);
    if (pTree == nullptr)
        return ObjectTextResult(L, kErrorObjectNotFound, CString());
    const CQVSTreeData* pSelected = nullptr;
    if (CQVSTreeCtrl* pControl = pTree->GetLiveControl())
        pSelected = pControl->GetData(pControl->GetSelectedItem());
    else
        pSelected = pTree->FindNode(CQVSTreeNodeIndex(CString("0")), CString(), T::findSelected);
    // No selection is not an error: the answer is an empty text with code 0.
    return ObjectTextResult(L, 0, pSelected != nullptr ? pSelected->m_index.GetText() : CString());
}

int tree_InsertNode(lua_State* L)
{
    const NodeCall call = BeginNodeCall(L, 3);
    // Checked before the node data is allocated, so a wrong argument type cannot leave an
    // allocation behind.
    ScriptCheckTable(L, 3);
    if (call.pTree == nullptr)
        return ObjectTextResult(L, kErrorObjectNotFound, CString());
    CQVSTreeData* pData = new CQVSTreeData;
    pData->ReadTable(L, 3, call.pTree->m_bShowCheckBoxes);
    // Set after ReadTable, so the index argument wins over anything the table put there.
    pData->m_index = call.index;
    // The control reports the index the node received through this text, because pData may be gone
    // once InsertNode returns. The stored tree runs no selection, so there the index is read from
    // pData itself.
    CString strTaken;
    // Reading the table may have run a script's metamethods: the control is
    // asked for again.
    CQVSTreeCtrl* pControl = call.pTree->GetLiveControl();
    const int nCode = pControl != nullptr ? pControl->InsertNode(pData, strTaken) : call.pTree->InsertNode(pData);
    // Ownership passes on only with code 0. After any other code pData still belongs to this
    // function and is deleted here; after success it must not be.
    if (nCode != 0) {
        delete pData;
        return ObjectTextResult(L, nCode, CString());
    }
    // The control's selection may already have run a script.
    return ObjectTextResult(L, 0, pControl != nullptr ? strTaken : pData->m_index.GetText());
}

int tree_RemoveNode(lua_State* L)
{
    const NodeCall call = BeginNodeCall(L, 2);
    if (call.pTree == nullptr)
        return ObjectNoResult(L, kErrorObjectNotFound);
    // The index "0" stands for the whole tree, so it never reaches RemoveNode: it empties the
    // control or the stored tree instead, and answers 0 even if there was nothing to remove.
    if (call.index.GetText() != "0") {
        return ObjectNoResult(L, call.pControl != nullptr ? call.pControl->RemoveNode(call.index)
                                                          : call.pTree->RemoveNode(call.index));
    }
    if (call.pControl != nullptr)
        call.pControl->DeleteAllNodes();
    else
        call.pTree->RemoveAllNodes();
    return ObjectNoResult(L, 0);
}

int tree_SetNode(lua_State* L)
{
    const NodeCall call = BeginNodeCall(L, 3);
    ScriptCheckTable(L, 3);
    if (call.pTree == nullptr)
        return ObjectNoResult(L, kErrorObjectNotFound);
    // An empty index is turned away before any lookup and has a code of its own, distinct from
    // resultNoNode for an index that matches nothing.
    if (call.index.IsEmpty())
        return ObjectNoResult(L, T::resultNoData);
    CQVSTreeCtrl* pControl = call.pControl;
    // Only one of item and pNode is ever looked up, depending on the control, so both being null
    // means the node was not found on the side that counts.
    HTREEITEM item = nullptr;
    const T::TreeNode* pNode = nullptr;
    if (pControl != nullptr)
        item = pControl->FindItem(call.index);
    else
        pNode = call.pTree->FindStoredNode(call.index);
    if (item == nullptr && pNode == nullptr)
        return ObjectNoResult(L, T::resultNoNode);
    // This is the node's own data, not a copy, so ReadTable below changes the node in place.
    CQVSTreeData* pData = pControl != nullptr ? pControl->GetData(item) : pNode->m_pData;
    if (pData == nullptr)
        return ObjectNoResult(L, T::resultNoData);
    // A node's index is its position, whatever the table says.
    const CQVSTreeNodeIndex position = pData->m_index;
    pData->ReadTable(L, 3, call.pTree->m_bShowCheckBoxes);
    pData->m_index = position;
    // The stored tree is finished once its data is rewritten, but a control's item must still take
    // the data over. If that fails, the data has changed already and is not put back.
    if (pControl != nullptr && !pControl->ApplyNodeData(item))
        return ObjectNoResult(L, T::resultNotUpdated);
    return ObjectNoResult(L, 0);
}

int tree_SetSelectedNode(lua_State* L)
{
    const NodeCall call = BeginNodeCall(L, 2);
    if (call.pTree == nullptr)
        return ObjectNoResult(L, kErrorObjectNotFound);
    return ObjectNoResult(L, call.pControl != nullptr ? call.pControl->SelectNode(call.index, TRUE)
                                                      : call.pTree->SetSelectedNode(call.index, TRUE));
}

// Properties of the kind. Every key of its own, the font keys among them,
// asks for the control to be made again from the stored fields and nodes.
T& Tree(const PropertyTarget& target)
{
    // Unchecked as well: the target must have been made from a tree object.
    return static_cast<T&>(*target.pObject);
}

// Local to this file, unlike the other keys of the kind, which the header declares for object
// creation. It takes any integer, with no range such as BorderMode has.
const PropertyKey kKeyReadOrder = FieldKey<&T::m_nReadOrder, Integer, Recreates>("ReadOrder");

// Holds the addresses of keys, not the keys, so it can be constexpr and can name keys that are
// defined further down.
constexpr auto kTreeKeys =
    JoinKeys(&kKeyTreeShowCheckBoxes, &kKeyTreeHasLines, &kKeyTreeLinesAtRoot, &kKeyTreeHasButtons, &kKeyTreeEditLabels,
             &kKeyTreeAlwaysShowSelection, kRecreatingFontKeys, &kKeyTreeBackgroundColor, &kKeyTreeTextColor,
             &kKeyTreeBorderMode, &kKeyReadOrder, &kKeyTreeUseImageList, &kKeyTreeImageList,
             &kKeyTreeImageListTransColor, kHeadKeys, kAnchorKeys, &kKeyWindowHandle);

// A changed look makes the control again at the next paint, its nodes
// kept in the stored tree meanwhile; a moved tree keeps its anchors.
void FinishTree(PropertyApplication& app)
{
    T& tree = Tree(app.target);
    if (app.RectChanged())
        tree.SaveAnchorReference();
    // While redraw is off the control is left standing with its old look, although the fields
    // already hold the new values.
    if ((app.nKindMarks & kMarkRecreate) && IsRedrawEnabled(app.pDocument))
        tree.DestroyControl();
}

const PropertyKind kTreeKind = {TreePropertyTarget, MakePropertyKeyList(kTreeKeys), FinishTree};

int tree_GetProperties(lua_State* L)
{
    return ObjectGetProperties(L, kTree, kTreeKind);
}

int tree_SetProperties(lua_State* L)
{
    return ObjectSetProperties(L, kTree, byKeyWalk, kTreeKind);
}

// The pair of null pointers ends the list and must stay last.
const luaL_Reg kTreeFunctions[] = {{"CollapseNode", tree_CollapseNode},
                                   {"EnsureVisible", tree_EnsureVisible},
                                   {"ExpandNode", tree_ExpandNode},
                                   {"FindNodeByData", tree_FindNodeByData},
                                   {"FindNodeByText", tree_FindNodeByText},
                                   {"GetChildCount", tree_GetChildCount},
                                   {"GetChildren", tree_GetChildren},
                                   {"GetNode", tree_GetNode},
                                   {"GetProperties", tree_GetProperties},
                                   {"GetSelectedNode", tree_GetSelectedNode},
                                   {"InsertNode", tree_InsertNode},
                                   {"RemoveNode", tree_RemoveNode},
                                   {"SetNode", tree_SetNode},
                                   {"SetProperties", tree_SetProperties},
                                   {"SetSelectedNode", tree_SetSelectedNode},
                                   {nullptr, nullptr}};

}  // namespace

// These keys stand outside the unnamed namespace because the header declares them extern; inside
// it they would be different objects, and other users of the header would not link.
const PropertyKey kKeyTreeShowCheckBoxes = FieldKey<&T::m_bShowCheckBoxes, Boolean, Recreates>("ShowCheckBoxes");
const PropertyKey kKeyTreeHasLines = FieldKey<&T::m_bHasLines, Boolean, Recreates>("HasLines");
const PropertyKey kKeyTreeLinesAtRoot = FieldKey<&T::m_bLinesAtRoot, Boolean, Recreates>("LinesAtRoot");
const PropertyKey kKeyTreeHasButtons = FieldKey<&T::m_bHasButtons, Boolean, Recreates>("HasButtons");
const PropertyKey kKeyTreeEditLabels = FieldKey<&T::m_bEditLabels, Boolean, Recreates>("EditLabels");
const PropertyKey kKeyTreeAlwaysShowSelection =
    FieldKey<&T::m_bAlwaysShowSelection, Boolean, Recreates>("AlwaysShowSelection");
const PropertyKey kKeyTreeBackgroundColor = FieldKey<&T::m_crBackground, Colour, Recreates>("BackgroundColor");
const PropertyKey kKeyTreeTextColor = FieldKey<&T::m_crText, Colour, Recreates>("TextColor");
const PropertyKey kKeyTreeBorderMode = FieldKey<&T::m_nBorderMode, Range<0, 2>, Recreates>("BorderMode");
const PropertyKey kKeyTreeUseImageList = FieldKey<&T::m_bUseImageList, Boolean, Recreates>("UseImageList");
const PropertyKey kKeyTreeImageList = FieldKey<&T::m_strImageFile, String, Recreates>("ImageList");
const PropertyKey kKeyTreeImageListTransColor = FieldKey<&T::m_crImageMask, Colour, Recreates>("ImageListTransColor");

// The object must be a tree, since the cast to reach m_font is unchecked. The target points into
// the object and so must not outlive it.
PropertyTarget TreePropertyTarget(CQuorvelaBaseObject& object)
{
    PropertyTarget target;
    target.pObject = &object;
    target.pFont = &static_cast<T&>(object).m_font;
    return target;
}

// Adds the two shared function groups to the kind's own table. kTree goes along to tell the shared
// code which kind of object it serves.
void RegisterTreeLib(lua_State* L)
{
    ObjectRegisterLibrary(L, "Tree", kTreeFunctions, kTree, {kObjectCommonFunctions, kObjectVisibilityFunctions});
}
