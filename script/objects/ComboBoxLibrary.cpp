// The script library ComboBox. Entry functions need the live control and
// otherwise do nothing and report 0; each entry's data is a heap text the
// control's item data points to, freed once by whoever removes it.
#include "script/objects/ComboBoxLibrary.h"

#include "core/document/CRuntimeDoc.h"
#include "core/document/ObjectCommands.h"
#include "core/script/ScriptFunctionHelpers.h"
#include "objects/CQuorvelaComboBoxObject.h"
#include "platform/afxwin/AfxWin.h"
#include "script/objects/ObjectLibraryFrame.h"
#include "script/objects/RecreatingKeys.h"
#include "support/strings/Wildcard.h"
#include "ui/lists/CQZComboBox.h"

#include <lua.hpp>

namespace {

// Gives Lua scripts access to combo boxes: their entries, selection, edit text, size and
// properties. Entry functions find the object by name, take its live control and turn the script's
// index, counted from 1, into the control's position, counted from 0; positions returned go back
// the other way. Entry data is a heap CString owned through the control's item data, so code that
// removes entries must free it or hand it on. Property tables run through kComboBoxKind, whose
// finishing step may end the control so that it is made again from the stored settings.
const ObjectLibrary kComboBox = {CQuorvelaBaseObject::typeComboBox, nullptr, TRUE};

// Codes of this library, one for each kind of refusal, so a script can tell what failed. A missing
// object has the shared kErrorObjectNotFound instead.
const int kErrorAddRefused = 77001;
const int kErrorDataRefused = 77002;
const int kErrorDeleteRefused = 77003;
const int kErrorBadIndex = 77004;
const int kErrorNoTextLength = 77005;
const int kErrorInsertRefused = 77006;
const int kErrorTextRefused = 77007;
const int kErrorSelectRefused = 77008;
// Shares nKindMarks with kMarkRecreate, so it must stay a bit of its own.
const UINT kMarkSort = 2;

// The longest entry text a script may give: the control draws and measures
// every entry it shows at each paint, and far longer ones freeze it.
const int kMaxEntryText = 32766;

// A text of 32766 characters passes and one of 32767 does not. Callers turn a misfit into CB_ERR,
// so it takes the same path as a refusal by the control and nothing is inserted.
bool FitsEntry(const CString& text)
{
    return text.GetLength() <= kMaxEntryText;
}

typedef CQuorvelaComboBoxObject Combo;

Combo* FindCombo(lua_State* L, LPCTSTR pszName)
{
    return static_cast<Combo*>(ObjectFind(L, kComboBox, pszName, FALSE));
}

// The control of a found object while its window exists.
CQZComboBox* LiveControl(const Combo* pCombo)
{
    // Accepts a null object, so callers that treat a missing object and a missing window alike
    // need no check of their own.
    return pCombo != nullptr && pCombo->HasControl() ? pCombo->GetControl() : nullptr;
}

// Script index to control position: n from 1 names n - 1, 0 the first
// entry like 1, -1 the last. FALSE for a position outside the entries that
// is not -1.
BOOL ConvertIndex(const CQZComboBox& control, int nIndex, int& nPosition)
{
    // With three entries, index 1 gives position 0, 3 gives 2, -1 gives 2, and 4 gives 3, which is
    // refused.
    const int nCount = control.GetCount();
    if (nIndex == -1)
        nPosition = nCount - 1;
    else if (nIndex == 0)
        nPosition = 0;
    else
        nPosition = nIndex - 1;
    // The first test lets -1 through for an empty list: the count is 0, the position becomes -1
    // and the result is TRUE. Callers must therefore expect position -1. Index 0 or 1 on an empty
    // list gives position 0 and is refused.
    return nPosition == -1 || (nPosition >= 0 && nPosition < nCount);
}

// The entry an index names in the live control; without a control, the
// code to report: no object, 0 for an object without a window, or no such
// entry.
struct Entry
{
    // Null when there is nothing to work on; callers test this first and then report nCode.
    CQZComboBox* pControl;
    // Valid only while pControl is set, since a refused index can leave a position here too. It is
    // -1 for index -1 on an empty list.
    int nPosition;
    // Stays 0 both on success and for an object without a window, so it cannot serve as the test
    // for success.
    int nCode;
};

// Resolves in a fixed order: object, window, index. The control is stored last, so each early
// return leaves it null.
Entry FindEntry(lua_State* L, LPCTSTR pszName, int nIndex)
{
    Entry entry = {nullptr, 0, 0};
    Combo* pCombo = FindCombo(L, pszName);
    if (pCombo == nullptr) {
        entry.nCode = kErrorObjectNotFound;
        return entry;
    }
    CQZComboBox* pControl = LiveControl(pCombo);
    // The code stays 0 here: a combo box that is not shown is no error for the entry functions.
    if (pControl == nullptr)
        return entry;
    if (!ConvertIndex(*pControl, nIndex, entry.nPosition)) {
        entry.nCode = kErrorBadIndex;
        return entry;
    }
    entry.pControl = pControl;
    return entry;
}

// Kind 0 compares the entry's text, 1 its data and 2 either of them; another kind matches nothing.
// An entry without data fails the data test whatever the pattern is, even one that would match an
// empty text.
BOOL EntryMatches(const CQZComboBox& control, int nPosition, int nKind, const CString& strPattern)
{
    if (nKind == 0 || nKind == 2) {
        CString strText;
        control.GetLBText(nPosition, strText);
        if (WildcardMatchString(strText, strPattern))
            return TRUE;
    }
    if (nKind == 1 || nKind == 2) {
        const CString* pData = control.GetEntryData(nPosition);
        return pData != nullptr && WildcardMatchString(*pData, strPattern);
    }
    return FALSE;
}

// Carries two marks: Recreates asks for a new control, and kMarkSort tells FinishComboBox to order
// the stored items.
const PropertyKey kKeySort = FieldKey<&Combo::m_bSort, Boolean, Recreates, KindMark<kMarkSort>>("Sort");
const PropertyKey kKeyReadOrder = FieldKey<&Combo::m_nReadOrder, Integer, Recreates>("ReadOrder");
// The height is the drop-down's business: read, never applied.
const PropertyKey kKeyComboHeight = ReadOnlyKey<kKeyHeight>();

constexpr auto kComboBoxKeys =
    JoinKeys(kRecreatingFontKeys, &kKeyComboStyle, &kKeySort, &kKeyComboLinesToDisplay, &kKeyReadOrder,
             &kKeyComboBackgroundColor, &kKeyComboTextColor, &kKeyObjectName, kStateKeys, &kKeyX, &kKeyY, &kKeyWidth,
             &kKeyComboHeight, &kKeyTooltipText, kAnchorKeys, &kKeyWindowHandle);

// After the table: the anchor reference; while redrawing, a control to be
// made again goes, saving its entries (script-added ones included) into the
// stored items, which a Sort key then orders.
void FinishComboBox(PropertyApplication& app)
{
    Combo& combo = static_cast<Combo&>(*app.target.pObject);
    if (app.RectChanged())
        combo.SaveAnchorReference();
    // Must come before the sort: ending the control writes its entries into m_items, so sorting
    // earlier would order the old list and then have it replaced. With redrawing off the control
    // stays, and the sort touches the stored items alone.
    if ((app.nKindMarks & kMarkRecreate) && IsRedrawEnabled(app.pDocument))
        combo.DestroyControl();
    if (app.nKindMarks & kMarkSort)
        combo.m_items.SortItems();
}

const PropertyKind kComboBoxKind = {ComboBoxPropertyTarget, MakePropertyKeyList(kComboBoxKeys), FinishComboBox};

// Returns the new entry's number counted from 1, or -1 when nothing was added.
int combobox_AddItem(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 2);
    const CString text = ScriptCheckText(L, 2);
    const CString data = ScriptOptTextNilRefused(L, 3);
    Combo* combo = FindCombo(L, name);
    if (combo == nullptr)
        return ObjectNumberResult(L, kErrorObjectNotFound, -1);
    CQZComboBox* control = LiveControl(combo);
    // Without a window nothing is added, yet the code is 0; the -1 is the script's only sign of
    // it.
    if (control == nullptr)
        return ObjectNumberResult(L, 0, -1);
    control->HoldChange();
    const int position = FitsEntry(text) ? control->AddString(text) : CB_ERR;
    // Tests for a negative value because the control can answer CB_ERR (-1) or CB_ERRSPACE (-2).
    if (position < 0)
        return ObjectNumberResult(L, kErrorAddRefused, -1);
    int code = 0;
    // Empty data is not attached, so such an entry has no heap text to free. If attaching fails
    // the entry stays, and the script gets its number together with kErrorDataRefused.
    if (!data.IsEmpty() && !control->AttachEntryData(position, data))
        code = kErrorDataRefused;
    // Hands the stored line count back to the object now that the number of entries has changed;
    // the setting itself keeps its value.
    combo->SetLinesToDisplay(combo->m_nLinesToDisplay);
    // The position comes from the control, as a sorted list may place the text anywhere. Position
    // 0 is reported as 1.
    return ObjectNumberResult(L, code, position + 1);
}

int combobox_DeleteItem(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 2);
    const int index = ScriptToInt(L, 2);
    const Entry entry = FindEntry(L, name, index);
    if (entry.pControl == nullptr)
        return ObjectNoResult(L, entry.nCode);
    entry.pControl->HoldRedraw();
    // The data pointer must be fetched before the deletion, because the item data cannot be
    // reached once the entry is gone.
    const CString* data = entry.pControl->GetEntryData(entry.nPosition);
    // On a refusal the entry still exists and still owns its data, so the function leaves before
    // the delete.
    if (entry.pControl->DeleteString(static_cast<UINT>(entry.nPosition)) == CB_ERR)
        return ObjectNoResult(L, kErrorDeleteRefused);
    // Null for an entry without data, which delete accepts.
    delete data;
    return ObjectNoResult(L, 0);
}

// Returns the number of the first matching entry counted from 1, or -1 with code 0 when nothing
// matches.
int combobox_FindItem(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 4);
    const int start = ScriptToInt(L, 2);
    const int kind = ScriptToInt(L, 3);
    const CString pattern = ScriptCheckText(L, 4);
    Combo* combo = FindCombo(L, name);
    if (combo == nullptr)
        return ObjectNumberResult(L, kErrorObjectNotFound, -1);
    const CQZComboBox* control = LiveControl(combo);
    // A start below -1 names no entry.
    if (control == nullptr || start < -1)
        return ObjectNumberResult(L, 0, -1);
    // The start is used as a position counted from 0, so the search begins behind the entry that a
    // script knows by that number. A result of 2 stands for position 1; passing 2 back starts at
    // position 2, the third entry, and so continues the search. Starts -1 and 0 cover the whole
    // list, and a start at or past the count finds nothing.
    for (int position = start <= 0 ? 0 : start; position < control->GetCount(); ++position) {
        if (EntryMatches(*control, position, kind, pattern))
            return ObjectNumberResult(L, 0, position + 1);
    }
    return ObjectNumberResult(L, 0, -1);
}

int combobox_GetCount(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 1);
    Combo* combo = FindCombo(L, name);
    if (combo == nullptr)
        return ObjectNumberResult(L, kErrorObjectNotFound, -1);
    const CQZComboBox* control = LiveControl(combo);
    // An empty list gives 0, while a combo box without a window gives -1.
    return ObjectNumberResult(L, 0, control != nullptr ? control->GetCount() : -1);
}

int combobox_GetItemData(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 2);
    const int index = ScriptToInt(L, 2);
    const Entry entry = FindEntry(L, name, index);
    if (entry.pControl == nullptr)
        return ObjectTextResult(L, entry.nCode, CString());
    const CString* data = entry.pControl->GetEntryData(entry.nPosition);
    // An entry without data gives "" and code 0, the same answer as for a combo box without a
    // window. The text is copied, so the entry keeps its own.
    return ObjectTextResult(L, 0, data != nullptr ? *data : CString());
}

int combobox_GetItemText(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 2);
    const int index = ScriptToInt(L, 2);
    const Entry entry = FindEntry(L, name, index);
    if (entry.pControl == nullptr)
        return ObjectTextResult(L, entry.nCode, CString());
    CString text;
    // The text is fetched separately from the index check, so a refusal here has a code of its
    // own.
    if (entry.pControl->GetLBText(entry.nPosition, text) == CB_ERR)
        return ObjectTextResult(L, kErrorNoTextLength, CString());
    return ObjectTextResult(L, 0, text);
}

int combobox_GetSelected(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 1);
    Combo* combo = FindCombo(L, name);
    if (combo == nullptr)
        return ObjectNumberResult(L, kErrorObjectNotFound, -1);
    const CQZComboBox* control = LiveControl(combo);
    const int selected = control != nullptr ? control->GetCurSel() : CB_ERR;
    // CB_ERR is -1, and adding 1 would report 0; it is turned into -1 so that a script sees "none
    // selected" apart from entry 1.
    return ObjectNumberResult(L, 0, selected == CB_ERR ? -1 : selected + 1);
}

int combobox_GetText(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 1);
    Combo* combo = FindCombo(L, name);
    if (combo == nullptr)
        return ObjectTextResult(L, kErrorObjectNotFound, CString());
    const CQZComboBox* control = LiveControl(combo);
    // Reads the text from the control's window, so it is empty with code 0 while the combo box is
    // not shown.
    return ObjectTextResult(L, 0, control != nullptr ? control->GetWindowText() : CString());
}

int combobox_InsertItem(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 3);
    const int index = ScriptToInt(L, 2);
    const CString text = ScriptCheckText(L, 3);
    const CString data = ScriptOptTextNilRefused(L, 4);
    Combo* combo = FindCombo(L, name);
    if (combo == nullptr)
        return ObjectNumberResult(L, kErrorObjectNotFound, -1);
    CQZComboBox* control = LiveControl(combo);
    if (control == nullptr)
        return ObjectNumberResult(L, 0, -1);
    // -1 and the position after the last entry append.
    int position = index == 0 ? 0 : index - 1;
    // With three entries, index 4 gives position 3, which equals the count and becomes -1, the
    // control's value for appending. Index 5 gives 4 and is refused. On an empty list 0 and 1
    // append as well. The test for -1 must come first, as that index would otherwise give position
    // -2 and be refused.
    if (index == -1 || position == control->GetCount())
        position = -1;
    else if (position < 0 || position > control->GetCount())
        return ObjectNumberResult(L, kErrorBadIndex, -1);
    control->HoldRedraw();
    // InsertString keeps to the given position even in a sorted control, unlike the AddString used
    // by AddItem.
    const int inserted = FitsEntry(text) ? control->InsertString(position, text) : CB_ERR;
    if (inserted < 0)
        return ObjectNumberResult(L, kErrorInsertRefused, -1);
    if (!data.IsEmpty())
        control->AttachEntryData(inserted, data);
    combo->SetLinesToDisplay(combo->m_nLinesToDisplay);
    return ObjectNumberResult(L, 0, inserted + 1);
}

int combobox_ResetContent(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 1);
    Combo* combo = FindCombo(L, name);
    if (combo == nullptr)
        return ObjectNoResult(L, kErrorObjectNotFound);
    if (CQZComboBox* control = LiveControl(combo)) {
        control->HoldRedraw();
        // The heap texts must be freed before the entries go: ResetContent discards the item data,
        // and with it the pointers that lead to them.
        control->FreeItemData();
        control->ResetContent();
    }
    return ObjectNoResult(L, 0);
}

int combobox_SetItemData(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 3);
    const int index = ScriptToInt(L, 2);
    const CString data = ScriptCheckText(L, 3);
    const Entry entry = FindEntry(L, name, index);
    if (entry.pControl == nullptr)
        return ObjectNoResult(L, entry.nCode);
    // Empty data is handed on as well, whereas AddItem and InsertItem skip it.
    return ObjectNoResult(L, entry.pControl->AttachEntryData(entry.nPosition, data) ? 0 : kErrorDataRefused);
}

// The new text goes in before the old entry goes, so a refusal loses
// nothing; the data and the selection move to the new entry.
int combobox_SetItemText(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 3);
    const int index = ScriptToInt(L, 2);
    const CString text = ScriptCheckText(L, 3);
    const Entry entry = FindEntry(L, name, index);
    if (entry.pControl == nullptr)
        return ObjectNoResult(L, entry.nCode);
    CQZComboBox* control = entry.pControl;
    const int position = entry.nPosition;
    control->HoldRedraw();
    // The new text takes the old entry's position and pushes the old entry one place down. A text
    // that is too long counts as refused before the control is touched.
    const int inserted = FitsEntry(text) ? control->InsertString(position, text) : CB_ERR;
    if (inserted < 0)
        return ObjectNoResult(L, kErrorTextRefused);
    // Reached with index -1 on an empty list: the insertion has appended the text as the first
    // entry, and there is no old one to remove.
    if (position < 0)
        return ObjectNoResult(L, 0);
    // If entry 3 is replaced, position is 2, the new text lands at 2 and the old entry now stands
    // at 3.
    const int old = inserted + 1;
    // Read after the insertion and compared with the shifted position, so it relies on the control
    // moving its selection along. It must also be read before the deletion takes the old entry
    // away.
    const BOOL selected = control->GetCurSel() == old;
    // The pointer moves to the new entry and the old one is cleared, so that the heap text has one
    // owner when the old entry is deleted. No copy is made.
    control->SetItemData(inserted, control->GetItemData(old));
    control->SetItemData(old, 0);
    control->DeleteString(static_cast<UINT>(old));
    if (selected)
        control->SetCurSel(inserted);
    return ObjectNoResult(L, 0);
}

int combobox_SetSelected(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 2);
    const int index = ScriptToInt(L, 2);
    Combo* combo = FindCombo(L, name);
    if (combo == nullptr)
        return ObjectNoResult(L, kErrorObjectNotFound);
    CQZComboBox* control = LiveControl(combo);
    if (control == nullptr)
        return ObjectNoResult(L, 0);
    // -1 asks to clear the selection, which the control reports as CB_ERR.
    const int position = index <= 0 ? index : index - 1;
    // Index 0 or 1 selects position 0, and 3 selects position 2. Index -1 clears the selection and
    // leaves here with kErrorSelectRefused, so no select event follows it.
    if (control->SetCurSel(position) == CB_ERR)
        return ObjectNoResult(L, kErrorSelectRefused);
    // The code is set before the event is fired, so a code set while the event runs is not
    // overwritten afterwards.
    ScriptSetLastError(L, 0);
    control->FireSelectEvent();
    return 0;
}

// Hands the given text back as its result whether or not a control took it; the code tells a
// missing object apart.
int combobox_SetText(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 2);
    const CString text = ScriptCheckText(L, 2);
    Combo* combo = FindCombo(L, name);
    if (CQZComboBox* control = LiveControl(combo))
        control->SetWindowText(text);
    return ObjectTextResult(L, combo != nullptr ? 0 : kErrorObjectNotFound, text);
}

int combobox_SetUpdate(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 1);
    const BOOL redraw = ScriptOptBooleanNilRefused(L, 2, TRUE);
    Combo* combo = FindCombo(L, name);
    if (combo == nullptr)
        return ObjectNoResult(L, kErrorObjectNotFound);
    // The setting goes to the live control alone; without a window the call changes nothing and
    // reports 0.
    if (CQZComboBox* control = LiveControl(combo))
        control->SetScriptRedraw(redraw);
    return ObjectNoResult(L, 0);
}

int combobox_GetProperties(lua_State* L)
{
    return ObjectGetProperties(L, kComboBox, kComboBoxKind);
}

int combobox_SetProperties(lua_State* L)
{
    return ObjectSetProperties(L, kComboBox, byKeyWalk, kComboBoxKind);
}

// The width alone: the object keeps its height.
int combobox_SetSize(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 2);
    const int width = ScriptToInt(L, 2);
    const Combo* combo = FindCombo(L, name);
    // The height comes from the stored rectangle, so a rectangle from 40 to 65 passes 25 on
    // unchanged. The 0 merely stands in when there is no object to measure.
    const int height = combo != nullptr ? combo->m_rcRect.bottom - combo->m_rcRect.top : 0;
    CRuntimeDoc* doc = RuntimeDocOf(L);
    // The document is needed for the second lookup below; without one the object counts as not
    // found.
    if (doc == nullptr)
        return ObjectNoResult(L, kErrorObjectNotFound);
    return ObjectNoResult(L,
                          SetObjectSize(doc, doc->FindObject(name, kComboBox.nType), width, height, kComboBox.bRedraw));
}

const luaL_Reg kComboBoxFunctions[] = {{"AddItem", combobox_AddItem},
                                       {"DeleteItem", combobox_DeleteItem},
                                       {"FindItem", combobox_FindItem},
                                       {"GetCount", combobox_GetCount},
                                       {"GetItemData", combobox_GetItemData},
                                       {"GetItemText", combobox_GetItemText},
                                       {"GetSelected", combobox_GetSelected},
                                       {"GetText", combobox_GetText},
                                       {"InsertItem", combobox_InsertItem},
                                       {"ResetContent", combobox_ResetContent},
                                       {"SetItemData", combobox_SetItemData},
                                       {"SetItemText", combobox_SetItemText},
                                       {"SetSelected", combobox_SetSelected},
                                       {"SetText", combobox_SetText},
                                       {"SetUpdate", combobox_SetUpdate},
                                       {"GetProperties", combobox_GetProperties},
                                       {"SetProperties", combobox_SetProperties},
                                       {"SetSize", combobox_SetSize},
                                       {nullptr, nullptr}};

}  // namespace

// The kind's own keys, each making the control again.
const PropertyKey kKeyComboStyle = FieldKey<&Combo::m_nComboStyle, Range<0, 1>, Recreates>("ComboStyle");
// Defined outside the unnamed namespace, like its neighbours, because object creation reads them
// through the header.
const PropertyKey kKeyComboLinesToDisplay =
    FieldKey<&Combo::m_nLinesToDisplay, NotNegative, Recreates>("LinesToDisplay");
const PropertyKey kKeyComboBackgroundColor = FieldKey<&Combo::m_crBackground, Colour, Recreates>("BackgroundColor");
const PropertyKey kKeyComboTextColor = FieldKey<&Combo::m_crText, Colour, Recreates>("TextColor");

// Fills the base and the font alone, which suits a key list without the shared colour group: the
// combo box has its own two colour keys. Adding kColourKeys to the list would need pColors set
// here.
PropertyTarget ComboBoxPropertyTarget(CQuorvelaBaseObject& object)
{
    auto& combo = static_cast<Combo&>(object);
    PropertyTarget target;
    target.pObject = &combo;
    target.pFont = &combo.m_font;
    return target;
}

void RegisterComboBoxLib(lua_State* L)
{
    ObjectRegisterLibrary(L, "ComboBox", kComboBoxFunctions, kComboBox,
                          {kObjectCommonFunctions, kObjectVisibilityFunctions});
}
