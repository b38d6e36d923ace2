// The script library ComboBox. Entry functions need the live control and
// otherwise do nothing and report 0; each entry's data is a heap text the
// control's item data points to, freed once by whoever removes it.
#include "script/objects/ComboBoxLibrary.h"

#include "core/document/CRuntimeDoc.h"
#include "core/document/ObjectLookup.h"
#include "core/script/ScriptFunctionHelpers.h"
#include "objects/CQuorvelaComboBoxObject.h"
#include "platform/afxwin/AfxWin.h"
#include "script/objects/ObjectLibraryFrame.h"
#include "script/objects/RecreatingKeys.h"
#include "support/strings/Wildcard.h"
#include "ui/lists/CQZComboBox.h"

#include <lua.hpp>

namespace {

const ObjectLibrary kComboBox = {CQuorvelaBaseObject::typeComboBox, nullptr, TRUE};

const int kErrorAddRefused = 77001;
const int kErrorDataRefused = 77002;
const int kErrorDeleteRefused = 77003;
const int kErrorBadIndex = 77004;
const int kErrorNoTextLength = 77005;
const int kErrorInsertRefused = 77006;
const int kErrorTextRefused = 77007;
const int kErrorSelectRefused = 77008;
const UINT kMarkSort = 2;

typedef CQuorvelaComboBoxObject Combo;

Combo& ComboOf(const PropertyTarget& target)
{
    return static_cast<Combo&>(*target.pObject);
}

Combo* FindCombo(LPCTSTR pszName)
{
    return static_cast<Combo*>(ObjectFind(kComboBox, pszName, FALSE));
}

// The control of a found object while its window exists.
CQZComboBox* LiveControl(const Combo* pCombo)
{
    return pCombo != nullptr && pCombo->HasControl() ? pCombo->GetControl() : nullptr;
}

// Script index to control position: n from 1 names n - 1, 0 the first
// entry like 1, -1 the last. FALSE for a position outside the entries that
// is not -1.
BOOL ConvertIndex(const CQZComboBox& control, int nIndex, int& nPosition)
{
    const int nCount = control.GetCount();
    if (nIndex == -1)
        nPosition = nCount - 1;
    else if (nIndex == 0)
        nPosition = 0;
    else
        nPosition = nIndex - 1;
    return nPosition == -1 || (nPosition >= 0 && nPosition < nCount);
}

CString OptText(lua_State* L, int nPosition)
{
    return lua_gettop(L) >= nPosition ? ScriptCheckText(L, nPosition) : CString();
}

int PushNumberResult(lua_State* L, int nCode, double value)
{
    ScriptSetLastError(L, nCode);
    lua_pushnumber(L, value);
    return 1;
}

int PushTextResult(lua_State* L, int nCode, const CString& strText)
{
    ScriptSetLastError(L, nCode);
    ScriptPushText(L, strText);
    return 1;
}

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

// The kind's own keys.
void ApplyComboStyle(lua_State* L, int nValue, PropertyApplication& app)
{
    const double value = lua_tonumber(L, nValue);
    if (value == 0 || value == 1) {
        ComboOf(app.target).m_nComboStyle = static_cast<int>(value);
        app.nKindMarks |= kMarkRecreate;
    }
}

void ApplySort(lua_State* L, int nValue, PropertyApplication& app)
{
    ComboOf(app.target).m_bSort = lua_toboolean(L, nValue) ? 1 : 0;
    app.nKindMarks |= kMarkRecreate | kMarkSort;
}

void ApplyLinesToDisplay(lua_State* L, int nValue, PropertyApplication& app)
{
    const int nLines = ScriptToInt(L, nValue);
    if (nLines >= 0) {
        ComboOf(app.target).m_nLinesToDisplay = nLines;
        app.nKindMarks |= kMarkRecreate;
    }
}

void PushWindowHandle(lua_State* L, const PropertyTarget& t)
{
    const CWnd* control = ComboOf(t).GetControlWnd(TRUE);
    lua_pushnumber(L, static_cast<double>(reinterpret_cast<uintptr_t>(control != nullptr ? control->GetSafeHwnd() : nullptr)));
}

const PropertyKey kKeyComboStyle = {"ComboStyle", LUA_TNUMBER, PushIntField<Combo, &Combo::m_nComboStyle>, ApplyComboStyle};
const PropertyKey kKeySort = {"Sort", LUA_TBOOLEAN, PushFlagField<Combo, &Combo::m_bSort>, ApplySort};
const PropertyKey kKeyLinesToDisplay = {"LinesToDisplay", LUA_TNUMBER, PushIntField<Combo, &Combo::m_nLinesToDisplay>,
                                        ApplyLinesToDisplay};
const PropertyKey kKeyReadOrder = {"ReadOrder", LUA_TNUMBER, PushIntField<Combo, &Combo::m_nReadOrder>,
                                   ApplyIntField<Combo, &Combo::m_nReadOrder>};
const PropertyKey kKeyTextColor = {"TextColor", LUA_TNUMBER, PushColorField<Combo, &Combo::m_crText>,
                                   ApplyColorField<Combo, &Combo::m_crText>};
const PropertyKey kKeyBackgroundColor = {"BackgroundColor", LUA_TNUMBER, PushColorField<Combo, &Combo::m_crBackground>,
                                         ApplyColorField<Combo, &Combo::m_crBackground>};
// The height is the drop-down's business: read, never applied.
const PropertyKey kKeyComboHeight = {"Height", LUA_TNUMBER, PushSharedKey<&kKeyHeight>, nullptr};
const PropertyKey kKeyComboWindowHandle = {"WindowHandle", LUA_TNUMBER, PushWindowHandle, nullptr};
QZ_RECREATING_KEY(kFontName, kKeyFontName, LUA_TSTRING);
QZ_RECREATING_KEY(kFontSize, kKeyFontSize, LUA_TNUMBER);
QZ_RECREATING_KEY(kFontStrikeout, kKeyFontStrikeout, LUA_TBOOLEAN);
QZ_RECREATING_KEY(kFontUnderline, kKeyFontUnderline, LUA_TBOOLEAN);
QZ_RECREATING_KEY(kFontItalic, kKeyFontItalic, LUA_TBOOLEAN);
QZ_RECREATING_KEY(kFontAntiAlias, kKeyFontAntiAlias, LUA_TBOOLEAN);
QZ_RECREATING_KEY(kFontWeight, kKeyFontWeight, LUA_TNUMBER);
QZ_RECREATING_KEY(kFontScript, kKeyFontScript, LUA_TNUMBER);

const PropertyKey* const kComboBoxKeys[] = {
    &kFontName,       &kFontSize,      &kFontStrikeout,     &kFontUnderline,   &kFontItalic,
    &kFontAntiAlias,  &kFontWeight,    &kFontScript,        &kKeyComboStyle,   &kKeySort,
    &kKeyLinesToDisplay, &kKeyReadOrder, &kKeyBackgroundColor, &kKeyTextColor, &kKeyObjectName,
    &kKeyEnabled,     &kKeyVisible,    &kKeyX,              &kKeyY,            &kKeyWidth,
    &kKeyComboHeight, &kKeyTooltipText, &kKeyResizeLeft,    &kKeyResizeRight,  &kKeyResizeTop,
    &kKeyResizeBottom, &kKeyComboWindowHandle,
};

// After the table: the anchor reference; a control to be made again goes,
// saving its entries (script-added ones included) into the stored items,
// which a Sort key then orders.
void FinishComboBox(PropertyApplication& app)
{
    Combo& combo = ComboOf(app.target);
    if (app.RectChanged())
        combo.SaveAnchorReference();
    if (app.nKindMarks & kMarkRecreate)
        combo.DestroyControl();
    if (app.nKindMarks & kMarkSort)
        combo.m_items.SortItems();
}

const PropertyKind kComboBoxKind = {ComboBoxPropertyTarget, MakePropertyKeyList(kComboBoxKeys), FinishComboBox};

int combobox_AddItem(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 2);
    const CString text = ScriptCheckText(L, 2);
    const CString data = OptText(L, 3);
    Combo* combo = FindCombo(name);
    if (combo == nullptr)
        return PushNumberResult(L, kErrorObjectNotFound, -1);
    CQZComboBox* control = LiveControl(combo);
    if (control == nullptr)
        return PushNumberResult(L, 0, -1);
    const int position = control->AddString(text);
    if (position < 0)
        return PushNumberResult(L, kErrorAddRefused, -1);
    int code = 0;
    if (!data.IsEmpty() && !control->AttachEntryData(position, data))
        code = kErrorDataRefused;
    combo->SetLinesToDisplay(combo->m_nLinesToDisplay);
    return PushNumberResult(L, code, position + 1);
}

int combobox_DeleteItem(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 2);
    const int index = ScriptToInt(L, 2);
    Combo* combo = FindCombo(name);
    if (combo == nullptr)
        return ObjectNoResult(L, kErrorObjectNotFound);
    CQZComboBox* control = LiveControl(combo);
    if (control == nullptr)
        return ObjectNoResult(L, 0);
    int position = 0;
    if (!ConvertIndex(*control, index, position))
        return ObjectNoResult(L, kErrorBadIndex);
    const CString* data = control->GetEntryData(position);
    if (control->DeleteString(static_cast<UINT>(position)) == CB_ERR)
        return ObjectNoResult(L, kErrorDeleteRefused);
    delete data;
    return ObjectNoResult(L, 0);
}

int combobox_FindItem(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 4);
    const int start = ScriptToInt(L, 2);
    const int kind = ScriptToInt(L, 3);
    const CString pattern = ScriptCheckText(L, 4);
    Combo* combo = FindCombo(name);
    if (combo == nullptr)
        return PushNumberResult(L, kErrorObjectNotFound, -1);
    const CQZComboBox* control = LiveControl(combo);
    // A start below -1 names no entry.
    if (control == nullptr || start < -1)
        return PushNumberResult(L, 0, -1);
    for (int position = start <= 0 ? 0 : start; position < control->GetCount(); ++position) {
        if (EntryMatches(*control, position, kind, pattern))
            return PushNumberResult(L, 0, position + 1);
    }
    return PushNumberResult(L, 0, -1);
}

int combobox_GetCount(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 1);
    Combo* combo = FindCombo(name);
    if (combo == nullptr)
        return PushNumberResult(L, kErrorObjectNotFound, -1);
    const CQZComboBox* control = LiveControl(combo);
    return PushNumberResult(L, 0, control != nullptr ? control->GetCount() : -1);
}

int combobox_GetItemData(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 2);
    const int index = ScriptToInt(L, 2);
    Combo* combo = FindCombo(name);
    if (combo == nullptr)
        return PushTextResult(L, kErrorObjectNotFound, CString());
    const CQZComboBox* control = LiveControl(combo);
    if (control == nullptr)
        return PushTextResult(L, 0, CString());
    int position = 0;
    if (!ConvertIndex(*control, index, position))
        return PushTextResult(L, kErrorBadIndex, CString());
    const CString* data = control->GetEntryData(position);
    return PushTextResult(L, 0, data != nullptr ? *data : CString());
}

int combobox_GetItemText(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 2);
    const int index = ScriptToInt(L, 2);
    Combo* combo = FindCombo(name);
    if (combo == nullptr)
        return PushTextResult(L, kErrorObjectNotFound, CString());
    const CQZComboBox* control = LiveControl(combo);
    if (control == nullptr)
        return PushTextResult(L, 0, CString());
    int position = 0;
    if (!ConvertIndex(*control, index, position))
        return PushTextResult(L, kErrorBadIndex, CString());
    CString text;
    if (control->GetLBText(position, text) == CB_ERR)
        return PushTextResult(L, kErrorNoTextLength, CString());
    return PushTextResult(L, 0, text);
}

int combobox_GetSelected(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 1);
    Combo* combo = FindCombo(name);
    if (combo == nullptr)
        return PushNumberResult(L, kErrorObjectNotFound, -1);
    const CQZComboBox* control = LiveControl(combo);
    const int selected = control != nullptr ? control->GetCurSel() : CB_ERR;
    return PushNumberResult(L, 0, selected == CB_ERR ? -1 : selected + 1);
}

int combobox_GetText(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 1);
    Combo* combo = FindCombo(name);
    if (combo == nullptr)
        return PushTextResult(L, kErrorObjectNotFound, CString());
    const CQZComboBox* control = LiveControl(combo);
    return PushTextResult(L, 0, control != nullptr ? control->GetWindowText() : CString());
}

int combobox_InsertItem(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 3);
    const int index = ScriptToInt(L, 2);
    const CString text = ScriptCheckText(L, 3);
    const CString data = OptText(L, 4);
    Combo* combo = FindCombo(name);
    if (combo == nullptr)
        return PushNumberResult(L, kErrorObjectNotFound, -1);
    CQZComboBox* control = LiveControl(combo);
    if (control == nullptr)
        return PushNumberResult(L, 0, -1);
    // -1 and the position after the last entry append.
    int position = index == 0 ? 0 : index - 1;
    if (index == -1 || position == control->GetCount())
        position = -1;
    else if (position < 0 || position > control->GetCount())
        return PushNumberResult(L, kErrorBadIndex, -1);
    const int inserted = control->InsertString(position, text);
    if (inserted < 0)
        return PushNumberResult(L, kErrorInsertRefused, -1);
    if (!data.IsEmpty())
        control->AttachEntryData(inserted, data);
    combo->SetLinesToDisplay(combo->m_nLinesToDisplay);
    return PushNumberResult(L, 0, inserted + 1);
}

int combobox_ResetContent(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 1);
    Combo* combo = FindCombo(name);
    if (combo == nullptr)
        return ObjectNoResult(L, kErrorObjectNotFound);
    if (CQZComboBox* control = LiveControl(combo)) {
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
    Combo* combo = FindCombo(name);
    if (combo == nullptr)
        return ObjectNoResult(L, kErrorObjectNotFound);
    CQZComboBox* control = LiveControl(combo);
    if (control == nullptr)
        return ObjectNoResult(L, 0);
    int position = 0;
    if (!ConvertIndex(*control, index, position))
        return ObjectNoResult(L, kErrorBadIndex);
    return ObjectNoResult(L, control->AttachEntryData(position, data) ? 0 : kErrorDataRefused);
}

// The new text goes in before the old entry goes, so a refusal loses
// nothing; the data and the selection move to the new entry.
int combobox_SetItemText(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 3);
    const int index = ScriptToInt(L, 2);
    const CString text = ScriptCheckText(L, 3);
    Combo* combo = FindCombo(name);
    if (combo == nullptr)
        return ObjectNoResult(L, kErrorObjectNotFound);
    CQZComboBox* control = LiveControl(combo);
    if (control == nullptr)
        return ObjectNoResult(L, 0);
    int position = 0;
    if (!ConvertIndex(*control, index, position))
        return ObjectNoResult(L, kErrorBadIndex);
    const int inserted = control->InsertString(position, text);
    if (inserted < 0)
        return ObjectNoResult(L, kErrorTextRefused);
    if (position < 0)
        return ObjectNoResult(L, 0);
    const int old = inserted + 1;
    const BOOL selected = control->GetCurSel() == old;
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
    Combo* combo = FindCombo(name);
    if (combo == nullptr)
        return ObjectNoResult(L, kErrorObjectNotFound);
    CQZComboBox* control = LiveControl(combo);
    if (control == nullptr)
        return ObjectNoResult(L, 0);
    // -1 asks to clear the selection, which the control reports as CB_ERR.
    const int position = index <= 0 ? index : index - 1;
    if (control->SetCurSel(position) == CB_ERR)
        return ObjectNoResult(L, kErrorSelectRefused);
    ScriptSetLastError(L, 0);
    control->FireSelectEvent();
    return 0;
}

int combobox_SetText(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 2);
    const CString text = ScriptCheckText(L, 2);
    Combo* combo = FindCombo(name);
    if (CQZComboBox* control = LiveControl(combo))
        control->SetWindowText(text);
    return PushTextResult(L, combo != nullptr ? 0 : kErrorObjectNotFound, text);
}

int combobox_SetUpdate(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 1);
    const BOOL redraw = lua_gettop(L) >= 2 ? ScriptCheckBoolean(L, 2) : TRUE;
    Combo* combo = FindCombo(name);
    if (combo == nullptr)
        return ObjectNoResult(L, kErrorObjectNotFound);
    if (CQZComboBox* control = LiveControl(combo))
        control->SendMessage(WM_SETREDRAW, redraw);
    return ObjectNoResult(L, 0);
}

int combobox_GetPos(lua_State* L)
{
    return ObjectGetPos(L, kComboBox);
}

int combobox_GetProperties(lua_State* L)
{
    return ObjectGetProperties(L, kComboBox, kComboBoxKind);
}

int combobox_GetSize(lua_State* L)
{
    return ObjectGetSize(L, kComboBox);
}

int combobox_IsEnabled(lua_State* L)
{
    return ObjectIsEnabled(L, kComboBox);
}

int combobox_IsVisible(lua_State* L)
{
    return ObjectIsVisible(L, kComboBox);
}

int combobox_SetPos(lua_State* L)
{
    return ObjectSetPos(L, kComboBox);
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
    const Combo* combo = FindCombo(name);
    const int height = combo != nullptr ? combo->m_rcRect.bottom - combo->m_rcRect.top : 0;
    if (g_pRuntimeDoc == nullptr)
        return ObjectNoResult(L, kErrorObjectNotFound);
    return ObjectNoResult(L, g_pRuntimeDoc->SetObjectSize(name, kComboBox.nType, width, height, kComboBox.bRedraw));
}

int combobox_SetVisible(lua_State* L)
{
    return ObjectSetVisible(L, kComboBox);
}

int combobox_SetEnabled(lua_State* L)
{
    return ObjectSetEnabled(L, kComboBox);
}

const luaL_Reg kComboBoxFunctions[] = {
    {"AddItem", combobox_AddItem},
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
    {"GetPos", combobox_GetPos},
    {"GetProperties", combobox_GetProperties},
    {"GetSize", combobox_GetSize},
    {"IsEnabled", combobox_IsEnabled},
    {"IsVisible", combobox_IsVisible},
    {"SetPos", combobox_SetPos},
    {"SetProperties", combobox_SetProperties},
    {"SetSize", combobox_SetSize},
    {"SetVisible", combobox_SetVisible},
    {"SetEnabled", combobox_SetEnabled},
    {NULL, NULL}};

}  // namespace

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
    luaL_register(L, "ComboBox", kComboBoxFunctions);
}
