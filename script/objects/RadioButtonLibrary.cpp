// The script library RadioButton.
#include "script/objects/RadioButtonLibrary.h"

#include "core/document/CRuntimeDoc.h"
#include "core/document/ObjectCommands.h"
#include "core/records/CQuorvelaMenuPage.h"
#include "core/script/ScriptFunctionHelpers.h"
#include "objects/CQuorvelaRadioButtonObject.h"
#include "platform/afxwin/AfxWin.h"
#include "script/objects/CheckBoxLibrary.h"
#include "script/objects/ObjectLibraryFrame.h"
#include "ui/checkradio/CQVSCheckControl.h"

#include <lua.hpp>

namespace {

const ObjectLibrary kRadioButton = {CQuorvelaBaseObject::typeRadioButton, nullptr, TRUE};

CQuorvelaRadioButtonObject& Radio(const PropertyTarget& target)
{
    return static_cast<CQuorvelaRadioButtonObject&>(*target.pObject);
}

// Checking selects the button in its group of the container the script
// finds it in (a page script's button is on the page even while a dialog is
// open); unchecking touches this button only.
void SetRadioState(const CRuntimeDoc* doc, CQuorvelaRadioButtonObject& radio, BOOL bChecked)
{
    if (!bChecked) {
        radio.SetChecked(0);
        return;
    }
    CQuorvelaMenuPage* pContainer = doc != nullptr ? doc->GetScriptContainer() : nullptr;
    if (pContainer != nullptr)
        pContainer->SetRadioGroupValue(radio.m_strGroupID, radio.m_strObjectName, 1);
}

// The kind's own keys.
void PushGroupID(lua_State* L, const PropertyTarget& t)
{
    lua_pushstring(L, Radio(t).m_strGroupID);
}
void PushValue(lua_State* L, const PropertyTarget& t)
{
    lua_pushstring(L, Radio(t).m_strValue);
}
void PushChecked(lua_State* L, const PropertyTarget& t)
{
    lua_pushboolean(L, Radio(t).GetChecked() != 0);
}
void PushText(lua_State* L, const PropertyTarget& t)
{
    lua_pushstring(L, Radio(t).m_strText);
}
void PushTextAlignment(lua_State* L, const PropertyTarget& t)
{
    lua_pushnumber(L, Radio(t).m_nTextAlignment);
}
void PushButtonAlignment(lua_State* L, const PropertyTarget& t)
{
    lua_pushnumber(L, Radio(t).m_nButtonAlignment);
}
void PushReadOrder(lua_State* L, const PropertyTarget& t)
{
    lua_pushnumber(L, Radio(t).m_nReadOrder);
}

void ApplyGroupID(lua_State* L, int nValue, PropertyApplication& app)
{
    Radio(app.target).m_strGroupID = lua_tostring(L, nValue);
}
void ApplyValue(lua_State* L, int nValue, PropertyApplication& app)
{
    Radio(app.target).m_strValue = lua_tostring(L, nValue);
}

// Waits for the whole table, so the group is the one the table leaves.
void ApplyChecked(lua_State* L, int nValue, PropertyApplication& app)
{
    app.bDeferredGiven = TRUE;
    app.nDeferred = lua_toboolean(L, nValue);
}

void ApplyText(lua_State* L, int nValue, PropertyApplication& app)
{
    CQuorvelaRadioButtonObject& radio = Radio(app.target);
    radio.m_strText = lua_tostring(L, nValue);
    if (CQVSCheckControl* pControl = radio.GetLiveControl())
        pControl->SetText(radio.m_strText, FALSE);
}

void ApplyTextAlignment(lua_State* L, int nValue, PropertyApplication& app)
{
    const int value = PropertyChoice(L, nValue, 2);
    if (value >= 0)
        Radio(app.target).SetTextAlignment(value);
}

void ApplyButtonAlignment(lua_State* L, int nValue, PropertyApplication& app)
{
    const int value = PropertyChoice(L, nValue, 1);
    if (value >= 0)
        Radio(app.target).SetButtonAlignment(value);
}

void ApplyReadOrder(lua_State* L, int nValue, PropertyApplication& app)
{
    const int value = PropertyChoice(L, nValue, 1);
    if (value >= 0)
        Radio(app.target).SetReadOrder(value);
}

const PropertyKey kKeyGroupID = {"GroupID", LUA_TSTRING, PushGroupID, ApplyGroupID};
const PropertyKey kKeyValue = {"Value", LUA_TSTRING, PushValue, ApplyValue};
const PropertyKey kKeyChecked = {"Checked", LUA_TBOOLEAN, PushChecked, ApplyChecked};
const PropertyKey kKeyText = {"Text", LUA_TSTRING, PushText, ApplyText};
const PropertyKey kKeyTextAlignment = {"TextAlignment", LUA_TNUMBER, PushTextAlignment, ApplyTextAlignment};
const PropertyKey kKeyButtonAlignment = {"ButtonAlignment", LUA_TNUMBER, PushButtonAlignment, ApplyButtonAlignment};
const PropertyKey kKeyReadOrder = {"ReadOrder", LUA_TNUMBER, PushReadOrder, ApplyReadOrder};

const PropertyKey* const kRadioButtonKeys[] = {
    &kKeyGroupID,
    &kKeyValue,
    &kKeyChecked,
    &kKeyText,
    &kKeyFontName,
    &kKeyFontSize,
    &kKeyFontStrikeout,
    &kKeyFontUnderline,
    &kKeyFontItalic,
    &kKeyFontAntiAlias,
    &kKeyFontWeight,
    &kKeyFontScript,
    &kKeyTextAlignment,
    &kKeyButtonAlignment,
    &kKeyReadOrder,
    &kKeyColorNormal,
    &kKeyColorHighlight,
    &kKeyColorDisabled,
    &kKeyColorDown,
    &kKeyObjectName,
    &kKeyEnabled,
    &kKeyVisible,
    &kKeyX,
    &kKeyY,
    &kKeyWidth,
    &kKeyHeight,
    &kKeyTooltipText,
    &kKeyCursor,
    &kKeyHighlightSound,
    &kKeyHighlightSoundFile,
    &kKeyClickSound,
    &kKeyClickSoundFile,
    &kKeyResizeLeft,
    &kKeyResizeRight,
    &kKeyResizeTop,
    &kKeyResizeBottom,
};

// After the walk: the sound files, the colours for a shown control, the
// checked state in the group the table leaves, the anchor reference.
void FinishRadioButton(PropertyApplication& app)
{
    CQuorvelaRadioButtonObject& radio = Radio(app.target);
    ApplyDeferredSoundFiles(app);
    radio.HandOverColors();
    if (app.bDeferredGiven)
        SetRadioState(app.pDocument, radio, app.nDeferred);
    if (app.RectChanged())
        radio.SaveAnchorReference();
}

const PropertyKind kRadioButtonKind = {CheckPropertyTarget, MakePropertyKeyList(kRadioButtonKeys), FinishRadioButton};

CQuorvelaRadioButtonObject* FindRadio(LPCTSTR pszName)
{
    return static_cast<CQuorvelaRadioButtonObject*>(ObjectFind(kRadioButton, pszName, FALSE));
}

int radiobutton_GetChecked(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 1);
    const CQuorvelaRadioButtonObject* radio = FindRadio(name);
    return ObjectBooleanResult(L, 0, radio != nullptr && radio->GetChecked() != 0);
}

int radiobutton_GetProperties(lua_State* L)
{
    return ObjectGetProperties(L, kRadioButton, kRadioButtonKind);
}

// Never a failure code: a missing button is left alone.
int radiobutton_SetChecked(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 1);
    const BOOL checked = ScriptOptBooleanNilRefused(L, 2, TRUE);
    CQuorvelaRadioButtonObject* radio = FindRadio(name);
    if (radio != nullptr)
        SetRadioState(RuntimeDocOf(L), *radio, checked);
    return ObjectNoResult(L, 0);
}

int radiobutton_SetProperties(lua_State* L)
{
    return ObjectSetProperties(L, kRadioButton, byKeyWalk, kRadioButtonKind);
}

int radiobutton_SetText(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 2);
    LPCTSTR text = ScriptCheckString(L, 2);
    CQuorvelaRadioButtonObject* radio = FindRadio(name);
    if (radio == nullptr)
        return ObjectNoResult(L, kErrorObjectNotFound);
    radio->m_strText = text;
    if (CQVSCheckControl* pControl = radio->GetLiveControl())
        pControl->SetText(text, IsRedrawEnabled());
    return ObjectNoResult(L, 0);
}

const luaL_Reg kRadioButtonFunctions[] = {
    {"GetChecked", radiobutton_GetChecked}, {"GetProperties", radiobutton_GetProperties},
    {"SetChecked", radiobutton_SetChecked}, {"SetProperties", radiobutton_SetProperties},
    {"SetText", radiobutton_SetText},       {nullptr, nullptr}};

}  // namespace

void RegisterRadioButtonLib(lua_State* L)
{
    ObjectRegisterLibrary(L, "RadioButton", kRadioButtonFunctions, kRadioButton,
                          {kObjectCommonFunctions, kObjectVisibilityFunctions, kObjectTextFunctions});
}
