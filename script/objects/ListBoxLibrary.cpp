// The script library ListBox. The item list is the model: every function
// changes it and, while the update flag is on, refills the control.
#include "script/objects/ListBoxLibrary.h"

#include "core/document/ObjectCommands.h"
#include "core/script/ScriptFunctionHelpers.h"
#include "objects/CQuorvelaListBoxObject.h"
#include "platform/afxwin/AfxWin.h"
#include "script/objects/ObjectLibraryFrame.h"
#include "script/objects/PropertyFields.h"
#include "script/objects/PropertyGroups.h"
#include "script/objects/RecreatingKeys.h"
#include "ui/lists/CQVSCheckListBox.h"
#include "ui/lists/CQVSListBox.h"

#include <lua.hpp>

#include <vector>

namespace {

// Implements the script functions and property keys of the list box on top of the object's
// m_items. A typical function reads its arguments, finds the list by name and type code, reads or
// changes m_items, and ends in a result helper that sets the last error. Changes reach the control
// through a refill, and only while m_bUpdate is on; with the flag off the model simply runs ahead
// of what is shown. Property keys write the object's fields and may mark the control for
// re-creation, which FinishListBox carries out once after the whole table has been applied.
const ObjectLibrary kListBox = {CQuorvelaBaseObject::typeListBox, nullptr, TRUE};
// RDW_UPDATENOW makes the paint happen before the redraw call returns. SetType depends on this,
// because it looks for the new control straight after redrawing.
const UINT kRedrawFlags = RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW;

const int kErrorAddFailed = 1700;
const int kErrorInsertFailed = 1701;
const int kErrorBadIndex = 1702;
const int kErrorBadType = 1703;
const int kErrorBadCheckState = 1704;
// Select events a script's SelectItem may nest; deeper selections raise none.
const int kMaxSelectNesting = 32;

typedef CQuorvelaListBoxObject List;

// The cast is unchecked, so the target has to come from ListBoxPropertyTarget, which puts a List
// in pObject.
List& ListOf(const PropertyTarget& target)
{
    return static_cast<List&>(*target.pObject);
}

// The lookup runs without a class check, so the match on the type code is what justifies the cast.
// A null result stays null through it.
List* FindList(lua_State* L, LPCTSTR pszName)
{
    return static_cast<List*>(ObjectFind(L, kListBox, pszName, FALSE));
}

// -1 (the last item or every item), -2 where every check is meant, or 1
// to the count.
BOOL IsValidIndex(const List& list, int nIndex, BOOL bAllowEveryCheck = FALSE)
{
    // With 3 items, 1 to 3 and -1 pass while 0 and 4 fail; -2 passes only when the caller allows
    // it. On an empty list -1 still passes, so the item methods must cope with it there.
    return nIndex == -1 || (bAllowEveryCheck && nIndex == -2) || (nIndex >= 1 && nIndex <= list.m_items.GetItemCount());
}

// The list holding the item an index names; null with the code to report
// (no object, or no such item).
List* FindItemList(lua_State* L, LPCTSTR pszName, int nIndex, int& nCode, BOOL bAllowEveryCheck = FALSE)
{
    List* pList = FindList(L, pszName);
    if (pList == nullptr) {
        nCode = kErrorObjectNotFound;
        return nullptr;
    }
    // The missing list is reported before the index is looked at, because the valid range depends
    // on that list's own item count.
    if (!IsValidIndex(*pList, nIndex, bAllowEveryCheck)) {
        nCode = kErrorBadIndex;
        return nullptr;
    }
    nCode = 0;
    return pList;
}

// The refill while the update flag is on.
void Refresh(List& list)
{
    if (list.m_bUpdate)
        list.RefillKeepingTop();
}

// GetChecked and GetCheckedCount count state 1 for anything but 0 to 2.
int CheckStateArgument(lua_State* L, int nPosition)
{
    // The default of 1 applies when the script leaves the argument out. A given 0 or 2 is kept,
    // while 5 or -1 falls back to 1 instead of raising an error.
    const int nState = ScriptOptIntNilIsZero(L, nPosition, 1);
    return nState >= 0 && nState <= 2 ? nState : 1;
}

// The indexes of the items the test holds for as a table, nil for none.
template <typename Test>
int PushItemsWhere(lua_State* L, const List& list, Test test)
{
    // The matches are gathered before anything is pushed, so that an empty result can become nil
    // and the table can be created at its final size.
    std::vector<int> indexes;
    for (int i = 1; i <= list.m_items.GetItemCount(); ++i) {
        if (test(i))
            indexes.push_back(i);
    }
    // Nil is also what callers return for a missing list, so the last error tells the two apart: 0
    // means no item matched, 1100 means no such list.
    ScriptSetLastError(L, 0);
    if (indexes.empty()) {
        lua_pushnil(L);
        return 1;
    }
    lua_createtable(L, static_cast<int>(indexes.size()), 0);
    // The vector counts from 0 and the Lua table from 1: matches 2 and 5 become t[1] = 2 and t[2]
    // = 5. lua_rawseti pops the number, which leaves the table on top for the next round and for
    // the return.
    for (size_t i = 0; i < indexes.size(); ++i) {
        lua_pushnumber(L, indexes[i]);
        lua_rawseti(L, -2, static_cast<int>(i + 1));
    }
    return 1;
}

// DeleteItem and DeselectItem: the change to the model, then the refill.
int ChangeItem(lua_State* L, void (CListBoxList::*change)(int))
{
    // The index goes to the change method as the script gave it, -1 included. When the list or the
    // item is not found, neither the model nor the control is touched.
    LPCTSTR name = ObjectBeginCall(L, 2);
    const int index = ScriptToInt(L, 2);
    int code = 0;
    List* list = FindItemList(L, name, index, code);
    if (list == nullptr)
        return ObjectNoResult(L, code);
    (list->m_items.*change)(index);
    Refresh(*list);
    return ObjectNoResult(L, 0);
}

// GetItemData and GetItemText.
int ItemText(lua_State* L, CString (CListBoxList::*read)(int) const)
{
    // A failed lookup gives the script an empty text together with the code. An item whose text is
    // really empty looks the same except for its last error of 0.
    LPCTSTR name = ObjectBeginCall(L, 2);
    const int index = ScriptToInt(L, 2);
    int code = 0;
    const List* list = FindItemList(L, name, index, code);
    if (list == nullptr)
        return ObjectTextResult(L, code, CString());
    return ObjectTextResult(L, 0, (list->m_items.*read)(index));
}

// The kind's own keys.
void PushWindowHandle(lua_State* L, const PropertyTarget& t)
{
    // The result is 0 while neither kind of control exists, or while the control has no window,
    // since GetSafeHwnd then gives null. The handle goes through uintptr_t because a pointer
    // cannot be converted to a double directly.
    const List& list = ListOf(t);
    HWND hWnd = nullptr;
    if (list.GetPlainControl() != nullptr)
        hWnd = list.GetPlainControl()->GetSafeHwnd();
    else if (list.GetCheckControl() != nullptr)
        hWnd = list.GetCheckControl()->GetSafeHwnd();
    lua_pushnumber(L, static_cast<double>(reinterpret_cast<uintptr_t>(hWnd)));
}

// Sort needs its own apply function because turning it on must also reorder the items already
// there. Turning it off leaves them in their present order and only affects where later items go.
// Either way the control is marked, so that FinishListBox can drop it.
void ApplySort(lua_State* L, int nValue, PropertyApplication& app)
{
    List& list = ListOf(app.target);
    list.m_bSort = lua_toboolean(L, nValue);
    if (list.m_bSort)
        list.m_items.SortItems();
    app.nKindMarks |= kMarkRecreate;
}

const PropertyKey kKeyReadOrder = FieldKey<&List::m_nReadOrder, Integer, Recreates>("ReadOrder");
// Stored as given: the next paint replaces a control of the other kind.
const PropertyKey kKeyListBoxType = FieldKey<&List::m_nListBoxType, Integer>("ListBoxType");
// The handle has a reader but no apply function: it comes from the live window and is not a stored
// setting.
const PropertyKey kKeyListWindowHandle = {"WindowHandle", LUA_TNUMBER, PushWindowHandle, nullptr};

// GetProperties returns every key but the anchors, which SetProperties
// still applies.
constexpr auto kListBoxKeys =
    JoinKeys(kRecreatingFontKeys, &kKeyListBoxMultipleSelection, &kKeyListBoxSort, &kKeyListBoxVScrollbar,
             &kKeyListBoxHScrollbar, &kKeyListBoxBackgroundColor, &kKeyListBoxTextColor, &kKeyListBoxBorder,
             &kKeyReadOrder, kHeadKeys, &kKeyListBoxType, &kKeyListWindowHandle, kAnchorKeys);
// The read list is the leading part of the joined table, so kAnchorKeys has to stay last in
// JoinKeys. A key placed after it would push an anchor key into the read part and drop out itself.
const size_t kListBoxReadKeys = kListBoxKeys.size() - kAnchorKeys.size();

// After the table: the anchor reference, and a control to be made again
// goes, so that the redraw of the rectangle makes it with the new settings.
void FinishListBox(PropertyApplication& app)
{
    // Runs after the keys, so several re-creating keys in one table cost a single DestroyControl.
    // While redraw is disabled, a marked control is left in place here.
    List& list = ListOf(app.target);
    if (app.RectChanged())
        list.SaveAnchorReference();
    if ((app.nKindMarks & kMarkRecreate) && IsRedrawEnabled(app.pDocument))
        list.DestroyControl();
}

// SetProperties uses the whole table, including the anchors.
const PropertyKind kListBoxKind = {ListBoxPropertyTarget, MakePropertyKeyList(kListBoxKeys), FinishListBox};
// Refers to the same key array with a shorter length, so a key added before the anchors becomes
// both readable and settable without a second list.
const PropertyKind kListBoxReadKind = {ListBoxPropertyTarget, {kListBoxKeys.data(), kListBoxReadKeys}, FinishListBox};

// All arguments are read before the lookup, so a mistyped text is caught even when the named list
// does not exist.
int listbox_AddItem(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 2);
    const CString text = ScriptCheckText(L, 2);
    const CString data = ScriptOptTextNilRefused(L, 3);
    const int check = ScriptOptIntNilIsZero(L, 4, 0);
    List* list = FindList(L, name);
    if (list == nullptr)
        return ObjectNumberResult(L, kErrorObjectNotFound, -1);
    const int index = list->m_items.AddItem(text, data, check, list->m_bSort);
    // An item that landed last needs no refill. Added to 5 unsorted items it gets index 6, which
    // equals the new count, and ShowAppendedItem is enough. If sorting puts it at 3, the entries
    // after it move and Refresh rebuilds the control. With the update flag off, Refresh does
    // nothing either.
    if (list->m_bUpdate && index == list->m_items.GetItemCount())
        list->ShowAppendedItem();
    else
        Refresh(*list);
    // A position of 0 or less counts as a failed add and is still returned to the script along
    // with the code.
    return ObjectNumberResult(L, index > 0 ? 0 : kErrorAddFailed, index);
}

int listbox_DeleteItem(lua_State* L)
{
    return ChangeItem(L, &CListBoxList::DeleteItem);
}

int listbox_DeselectItem(lua_State* L)
{
    return ChangeItem(L, &CListBoxList::DeselectItem);
}

// The start must pass the same index check as an item, so a start of 1 in an empty list reports a
// bad index. The kind is passed on unchecked, and whatever the search returns is reported with
// code 0.
int listbox_FindItem(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 4);
    const int start = ScriptToInt(L, 2);
    const int kind = ScriptToInt(L, 3);
    const CString pattern = ScriptCheckText(L, 4);
    int code = 0;
    const List* list = FindItemList(L, name, start, code);
    if (list == nullptr)
        return ObjectNumberResult(L, code, -1);
    return ObjectNumberResult(L, 0, list->m_items.FindItem(start, kind, pattern));
}

// An empty list gives 0 with code 0, while a missing one gives -1 with its error code, so the
// number alone tells them apart.
int listbox_GetCount(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 1);
    const List* list = FindList(L, name);
    if (list == nullptr)
        return ObjectNumberResult(L, kErrorObjectNotFound, -1);
    return ObjectNumberResult(L, 0, list->m_items.GetItemCount());
}

int listbox_GetItemCheck(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 2);
    const int index = ScriptToInt(L, 2);
    int code = 0;
    const List* list = FindItemList(L, name, index, code);
    if (list == nullptr)
        return ObjectNumberResult(L, code, -1);
    return ObjectNumberResult(L, 0, list->m_items.GetItemCheck(index));
}

int listbox_GetItemData(lua_State* L)
{
    return ItemText(L, &CListBoxList::GetItemData);
}

int listbox_GetItemText(lua_State* L)
{
    return ItemText(L, &CListBoxList::GetItemText);
}

int listbox_GetProperties(lua_State* L)
{
    // The read kind leaves out the anchor keys, so a table returned here and passed back to
    // SetProperties does not touch the anchors.
    return ObjectGetProperties(L, kListBox, kListBoxReadKind);
}

int listbox_GetChecked(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 1);
    const int state = CheckStateArgument(L, 2);
    const List* list = FindList(L, name);
    if (list == nullptr)
        return ObjectNilResult(L, kErrorObjectNotFound);
    return PushItemsWhere(L, *list, [&](int i) { return list->m_items.GetItemCheck(i) == state; });
}

int listbox_GetCheckedCount(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 1);
    const int state = CheckStateArgument(L, 2);
    const List* list = FindList(L, name);
    if (list == nullptr)
        return ObjectNumberResult(L, kErrorObjectNotFound, -1);
    // No match is a plain 0 here, whereas GetChecked answers nil for the same state.
    return ObjectNumberResult(L, 0, list->m_items.GetCheckedCount(state));
}

int listbox_GetSelected(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 1);
    const List* list = FindList(L, name);
    if (list == nullptr)
        return ObjectNilResult(L, kErrorObjectNotFound);
    return PushItemsWhere(L, *list, [&](int i) { return list->m_items.IsItemSelected(i) != 0; });
}

int listbox_GetSelectedCount(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 1);
    const List* list = FindList(L, name);
    if (list == nullptr)
        return ObjectNumberResult(L, kErrorObjectNotFound, -1);
    return ObjectNumberResult(L, 0, list->m_items.GetSelectedCount());
}

// Reports the stored type and not the control's class. After the ListBoxType key has been applied,
// the two can differ until the next paint.
int listbox_GetType(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 1);
    const List* list = FindList(L, name);
    if (list == nullptr)
        return ObjectNumberResult(L, kErrorObjectNotFound, -1);
    return ObjectNumberResult(L, 0, list->m_nListBoxType);
}

// Looks the list up without checking the index, since a sorted list ignores it. For an unsorted
// list the model's InsertItem judges it, and a result of 0 or less becomes the insert error.
int listbox_InsertItem(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 3);
    const int index = ScriptToInt(L, 2);
    const CString text = ScriptCheckText(L, 3);
    const CString data = ScriptOptTextNilRefused(L, 4);
    const int check = ScriptOptIntNilIsZero(L, 5, 0);
    List* list = FindList(L, name);
    if (list == nullptr)
        return ObjectNumberResult(L, kErrorObjectNotFound, -1);
    // A sorted list places the item by its text, whatever the index.
    const int position = list->m_bSort ? list->m_items.AddItem(text, data, check, TRUE)
                                       : list->m_items.InsertItem(index, text, data, check);
    // The new item may land anywhere, so there is no shortcut for an appended item as in AddItem.
    Refresh(*list);
    return ObjectNumberResult(L, position > 0 ? 0 : kErrorInsertFailed, position);
}

int listbox_IsItemSelected(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 2);
    const int index = ScriptToInt(L, 2);
    int code = 0;
    const List* list = FindItemList(L, name, index, code);
    if (list == nullptr)
        return ObjectBooleanResult(L, code, FALSE);
    return ObjectBooleanResult(L, 0, list->m_items.IsItemSelected(index));
}

// The control of the list's current kind, while its window exists.
CListBox* LiveControl(const List& list)
{
    // The cast relies on both control classes being list boxes. Callers must test for null,
    // because the model exists and can change before any window does.
    return static_cast<CListBox*>(list.GetControlWnd(TRUE));
}

// Changes the model first, then the control, then raises the select event. The event needs both
// the update flag and a live control; without either, the selection is recorded silently.
int listbox_SelectItem(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 2);
    const int index = ScriptToInt(L, 2);
    int code = 0;
    List* list = FindItemList(L, name, index, code);
    if (list == nullptr)
        return ObjectNoResult(L, code);
    // In a single-selection list the old selection is cleared first, because the model would
    // otherwise keep both items selected. -1 stands for every item here.
    if (!list->m_bMultipleSelection)
        list->m_items.DeselectItem(-1);
    list->m_items.SelectItem(index);
    CListBox* control = list->m_bUpdate ? LiveControl(*list) : nullptr;
    if (control == nullptr)
        return ObjectNoResult(L, 0);
    // The refill comes before the event, so an "On Select" script finds a control that already
    // agrees with the model.
    list->HoldRedraw();
    list->RefillControl();
    // An "On Select" that selects again nests; past a depth the selection
    // is made without its event, so the nesting ends before the stack does
    // and the script goes on.
    if (list->m_nScriptSelectDepth >= kMaxSelectNesting)
        return ObjectNoResult(L, 0);
    // Success is recorded before the event fires. Setting it afterwards would wipe out a code left
    // by the functions the event's script calls, which is also why the function ends with a plain
    // return.
    ScriptSetLastError(L, 0);
    // The depth is kept per list and counts the events now running. The outermost call sees 0 and
    // the 32nd nested one sees 31, so both fire; the 33rd sees 32 and returns above without an
    // event. The decrement below must match this line, or the list would slowly lose its events.
    ++list->m_nScriptSelectDepth;
    if (list->IsCheckType())
        list->GetCheckControl()->FireSelectEvent();
    else
        list->GetPlainControl()->FireSelectEvent();
    --list->m_nScriptSelectDepth;
    return 0;
}

int listbox_SetItemCheck(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 3);
    const int index = ScriptToInt(L, 2);
    const int state = ScriptToInt(L, 3);
    int code = 0;
    // This is the one caller that lets -2 through, the index that means every check. An unknown
    // list or index is reported before a bad state.
    List* list = FindItemList(L, name, index, code, TRUE);
    if (list == nullptr)
        return ObjectNoResult(L, code);
    if (state < 0 || state > 2)
        return ObjectNoResult(L, kErrorBadCheckState);
    list->m_items.SetItemCheck(index, state);
    // The model already holds the new state here. The control is refilled and the event raised
    // only for a check list with a live window and updates on.
    if (!list->m_bUpdate || !list->IsCheckType() || LiveControl(*list) == nullptr)
        return ObjectNoResult(L, 0);
    list->RefillKeepingTop();
    // As in SelectItem, the 0 is set before the event so that it cannot hide a code from the
    // event's script.
    ScriptSetLastError(L, 0);
    list->GetCheckControl()->FireCheckEvent();
    return 0;
}

int listbox_SetItemData(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 3);
    const int index = ScriptToInt(L, 2);
    const CString data = ScriptCheckText(L, 3);
    int code = 0;
    List* list = FindItemList(L, name, index, code);
    if (list == nullptr)
        return ObjectNoResult(L, code);
    // Only the model changes: unlike SetItemText, no refill follows, whatever the update flag
    // says.
    list->m_items.SetItemData(index, data);
    return ObjectNoResult(L, 0);
}

int listbox_SetItemText(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 3);
    const int index = ScriptToInt(L, 2);
    const CString text = ScriptCheckText(L, 3);
    int code = 0;
    List* list = FindItemList(L, name, index, code);
    if (list == nullptr)
        return ObjectNoResult(L, code);
    list->m_items.SetItemText(index, text);
    Refresh(*list);
    return ObjectNoResult(L, 0);
}

int listbox_SetProperties(lua_State* L)
{
    return ObjectSetProperties(L, kListBox, byKeyWalk, kListBoxKind);
}

// The new kind of control is made hidden by a redraw, given the old top
// entry, and shown by a second redraw.
int listbox_SetType(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 2);
    const int type = ScriptToInt(L, 2);
    List* list = FindList(L, name);
    if (list == nullptr)
        return ObjectNoResult(L, kErrorObjectNotFound);
    if (type != 0 && type != 1)
        return ObjectNoResult(L, kErrorBadType);
    // Asking for the current type ends here, which spares the existing control from being
    // destroyed and built again.
    if (type == list->m_nListBoxType)
        return ObjectNoResult(L, 0);
    const CListBox* old = LiveControl(*list);
    // The top entry has to be read now, because DestroyControl below takes the window away. -1
    // only fills the variable when there is no control, and is not used later.
    const int top = old != nullptr ? old->GetTopIndex() : -1;
    // The new type must be stored before the redraw, since the redraw makes the control of
    // whatever kind is stored.
    list->m_nListBoxType = type;
    list->DestroyControl();
    // The pointer now only tells whether a control was live before; the window behind it is gone
    // and must not be used. Without an old control there is no scroll position to carry over, so
    // the hidden first redraw is skipped.
    if (old != nullptr) {
        const int visible = list->m_bVisible;
        list->m_bVisible = FALSE;
        RedrawActiveWindow(&list->m_rcRect, nullptr, kRedrawFlags);
        // The object's own visibility is put back before the second redraw, so a list that was
        // hidden stays hidden.
        list->m_bVisible = visible;
        if (CListBox* control = LiveControl(*list)) {
            // Drawing is switched off around the scroll so that the jump to the old top entry is
            // not painted as a separate step.
            control->SendMessage(WM_SETREDRAW, FALSE);
            control->SetTopIndex(top);
            control->SendMessage(WM_SETREDRAW, TRUE);
        }
    }
    RedrawActiveWindow(&list->m_rcRect, nullptr, kRedrawFlags);
    return ObjectNoResult(L, 0);
}

int listbox_SetUpdate(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 1);
    const BOOL update = ScriptOptBooleanNilRefused(L, 2, TRUE);
    List* list = FindList(L, name);
    if (list == nullptr)
        return ObjectNoResult(L, kErrorObjectNotFound);
    list->m_bUpdate = update;
    // Turning the flag on brings the control up to date at once; turning it off makes this call do
    // nothing. A script can switch it off, add 100 items and switch it on again for one refill
    // instead of up to 100 updates.
    Refresh(*list);
    return ObjectNoResult(L, 0);
}

// The names are what scripts call, so renaming one breaks them. The null pair must stay last, as
// it is what ends the walk over the table.
const luaL_Reg kListBoxFunctions[] = {{"AddItem", listbox_AddItem},
                                      {"DeleteItem", listbox_DeleteItem},
                                      {"DeselectItem", listbox_DeselectItem},
                                      {"FindItem", listbox_FindItem},
                                      {"GetCount", listbox_GetCount},
                                      {"GetItemCheck", listbox_GetItemCheck},
                                      {"GetItemData", listbox_GetItemData},
                                      {"GetItemText", listbox_GetItemText},
                                      {"GetProperties", listbox_GetProperties},
                                      {"GetChecked", listbox_GetChecked},
                                      {"GetCheckedCount", listbox_GetCheckedCount},
                                      {"GetSelected", listbox_GetSelected},
                                      {"GetSelectedCount", listbox_GetSelectedCount},
                                      {"GetType", listbox_GetType},
                                      {"InsertItem", listbox_InsertItem},
                                      {"IsItemSelected", listbox_IsItemSelected},
                                      {"SelectItem", listbox_SelectItem},
                                      {"SetItemCheck", listbox_SetItemCheck},
                                      {"SetItemData", listbox_SetItemData},
                                      {"SetItemText", listbox_SetItemText},
                                      {"SetProperties", listbox_SetProperties},
                                      {"SetType", listbox_SetType},
                                      {"SetUpdate", listbox_SetUpdate},
                                      {nullptr, nullptr}};

}  // namespace

// These keys stand outside the unnamed namespace because the header declares them extern for
// object creation. The key table above only takes their addresses, so it can come before their
// definitions.
const PropertyKey kKeyListBoxTextColor = FieldKey<&List::m_crText, Colour, Recreates>("TextColor");
const PropertyKey kKeyListBoxBackgroundColor = FieldKey<&List::m_crBackground, Colour, Recreates>("BackgroundColor");
const PropertyKey kKeyListBoxMultipleSelection =
    FieldKey<&List::m_bMultipleSelection, Boolean, Recreates>("MultipleSelection");
// Reading uses the shared field reader; only applying needs ApplySort, because of the reordering.
const PropertyKey kKeyListBoxSort = {"Sort", LUA_TBOOLEAN, PushField<&List::m_bSort, Boolean>, ApplySort};
const PropertyKey kKeyListBoxVScrollbar = FieldKey<&List::m_bVScrollbar, Boolean, Recreates>("VScrollbar");
const PropertyKey kKeyListBoxHScrollbar = FieldKey<&List::m_bHScrollbar, Boolean, Recreates>("HScrollbar");
const PropertyKey kKeyListBoxBorder = FieldKey<&List::m_nBorder, Range<0, 2>, Recreates>("Border");

PropertyTarget ListBoxPropertyTarget(CQuorvelaBaseObject& object)
{
    // The caller must pass a list box, as the cast does not check. Only the object and its font
    // are set, and the target's other members keep their defaults.
    auto& list = static_cast<List&>(object);
    PropertyTarget target;
    target.pObject = &list;
    target.pFont = &list.m_font;
    return target;
}

void RegisterListBoxLib(lua_State* L)
{
    // The address of kListBox is stored in the bound functions, so it has to outlive the Lua
    // state, which its static lifetime provides. The text group is not registered, so ListBox gets
    // no common GetText.
    ObjectRegisterLibrary(L, "ListBox", kListBoxFunctions, kListBox,
                          {kObjectCommonFunctions, kObjectVisibilityFunctions});
}
