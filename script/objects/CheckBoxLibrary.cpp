// The script library CheckBox.
#include "script/objects/CheckBoxLibrary.h"

#include "core/document/CRuntimeDoc.h"
#include "core/document/ObjectCommands.h"
#include "core/script/ScriptFunctionHelpers.h"
#include "objects/CQuorvelaCheckBoxObject.h"
#include "platform/afxwin/AfxWin.h"
#include "script/objects/ObjectLibraryFrame.h"
#include "ui/checkradio/CQVSCheckControl.h"
#include "script/objects/RecreatingKeys.h"

#include <lua.hpp>

namespace {

const ObjectLibrary kCheckBox = {CQuorvelaBaseObject::typeCheckBox, RUNTIME_CLASS(CQuorvelaCheckBoxObject), TRUE};
const UINT kRedrawFlags = RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW;

CQuorvelaCheckBoxObject& CheckBox(const PropertyTarget& target)
{
    return static_cast<CQuorvelaCheckBoxObject&>(*target.pObject);
}

// The kind's own keys.
void PushChecked(lua_State* L, const PropertyTarget& t)
{
    lua_pushboolean(L, CheckBox(t).GetChecked() != 0);
}
void PushText(lua_State* L, const PropertyTarget& t)
{
    lua_pushstring(L, CheckBox(t).m_strText);
}
void PushTextAlignment(lua_State* L, const PropertyTarget& t)
{
    lua_pushnumber(L, CheckBox(t).m_nTextAlignment);
}
void PushButtonAlignment(lua_State* L, const PropertyTarget& t)
{
    lua_pushnumber(L, CheckBox(t).m_nButtonAlignment);
}
void PushReadOrder(lua_State* L, const PropertyTarget& t)
{
    lua_pushnumber(L, CheckBox(t).m_nReadOrder);
}

void ApplyChecked(lua_State* L, int nValue, PropertyApplication& app)
{
    CheckBox(app.target).SetChecked(lua_toboolean(L, nValue) ? 1 : 0);
}

// The text reaches a shown control at once, without a redraw.
void ApplyText(lua_State* L, int nValue, PropertyApplication& app)
{
    CQuorvelaCheckBoxObject& box = CheckBox(app.target);
    box.m_strText = lua_tostring(L, nValue);
    if (CQVSCheckControl* pControl = box.GetLiveControl())
        pControl->SetText(box.m_strText, FALSE);
}

void ApplyTextAlignment(lua_State* L, int nValue, PropertyApplication& app)
{
    const int value = PropertyChoice(L, nValue, 2);
    if (value >= 0)
        CheckBox(app.target).m_nTextAlignment = value;
}

void ApplyButtonAlignment(lua_State* L, int nValue, PropertyApplication& app)
{
    const int value = PropertyChoice(L, nValue, 1);
    if (value >= 0)
        CheckBox(app.target).m_nButtonAlignment = value;
}

void ApplyReadOrder(lua_State* L, int nValue, PropertyApplication& app)
{
    CheckBox(app.target).SetReadOrder(ScriptToInt(L, nValue));
}

const PropertyKey kKeyChecked = {"Checked", LUA_TBOOLEAN, PushChecked, ApplyChecked};
const PropertyKey kKeyText = {"Text", LUA_TSTRING, PushText, ApplyText};
const PropertyKey kKeyTextAlignment = {"TextAlignment", LUA_TNUMBER, PushTextAlignment, ApplyTextAlignment};
const PropertyKey kKeyButtonAlignment = {"ButtonAlignment", LUA_TNUMBER, PushButtonAlignment, ApplyButtonAlignment};
const PropertyKey kKeyReadOrder = {"ReadOrder", LUA_TNUMBER, PushReadOrder, ApplyReadOrder};

// GetProperties' order, which is also the order the keys are looked up in.
const PropertyKey* const kCheckBoxKeys[] = {
    &kKeyChecked,
    &kKeyText,
    &kKeyRecreatingFontName,
    &kKeyRecreatingFontSize,
    &kKeyRecreatingFontStrikeout,
    &kKeyRecreatingFontUnderline,
    &kKeyRecreatingFontItalic,
    &kKeyRecreatingFontAntiAlias,
    &kKeyRecreatingFontWeight,
    &kKeyRecreatingFontScript,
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
    &kKeyWindowHandle,
};

// After the table: the sound files and the colours for a shown control;
// while redrawing, a new font ends the control so that the page's next
// paint makes it again with every setting; the anchor reference follows a
// new rectangle.
void FinishCheckBox(PropertyApplication& app)
{
    CQuorvelaCheckBoxObject& box = CheckBox(app.target);
    ApplyDeferredSoundFiles(app);
    box.HandOverColors();
    if (IsRedrawEnabled() && (app.nKindMarks & kMarkRecreate))
        box.DestroyControl();
    if (app.RectChanged())
        box.SaveAnchorReference();
}

const PropertyKind kCheckBoxKind = {CheckPropertyTarget, MakePropertyKeyList(kCheckBoxKeys), FinishCheckBox};

CQuorvelaCheckBoxObject* FindCheckBox(LPCTSTR pszName)
{
    return static_cast<CQuorvelaCheckBoxObject*>(ObjectFind(kCheckBox, pszName, TRUE));
}

int checkbox_GetChecked(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 1);
    const CQuorvelaCheckBoxObject* box = FindCheckBox(name);
    return ObjectBooleanResult(L, 0, box != nullptr && box->GetChecked() != 0);
}

int checkbox_GetProperties(lua_State* L)
{
    return ObjectGetProperties(L, kCheckBox, kCheckBoxKind);
}

int checkbox_GetText(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 1);
    const CQuorvelaCheckBoxObject* box = FindCheckBox(name);
    ScriptSetLastError(L, box != nullptr ? 0 : kErrorObjectNotFound);
    lua_pushstring(L, box != nullptr ? static_cast<LPCTSTR>(box->m_strText) : "");
    return 1;
}

// Never a failure code: a missing check box is left alone.
int checkbox_SetChecked(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 1);
    const BOOL checked = ScriptOptBooleanNilRefused(L, 2, TRUE);
    CQuorvelaCheckBoxObject* box = FindCheckBox(name);
    if (box != nullptr)
        box->SetChecked(checked ? 1 : 0);
    return ObjectNoResult(L, 0);
}

int checkbox_SetProperties(lua_State* L)
{
    return ObjectSetProperties(L, kCheckBox, byKeyLookup, kCheckBoxKind);
}

int checkbox_SetText(lua_State* L)
{
    if (!ObjectCheckDocument(L))
        return 0;
    LPCTSTR name = ObjectBeginCall(L, 2);
    LPCTSTR text = ScriptCheckString(L, 2);
    CQuorvelaCheckBoxObject* box = FindCheckBox(name);
    if (box == nullptr)
        return ObjectNoResult(L, kErrorObjectNotFound);
    box->m_strText = text;
    if (CQVSCheckControl* pControl = box->GetLiveControl())
        pControl->SetText(text, IsRedrawEnabled());
    return ObjectNoResult(L, 0);
}

const luaL_Reg kCheckBoxFunctions[] = {{"GetChecked", checkbox_GetChecked},
                                       {"GetProperties", checkbox_GetProperties},
                                       {"GetText", checkbox_GetText},
                                       {"SetChecked", checkbox_SetChecked},
                                       {"SetProperties", checkbox_SetProperties},
                                       {"SetText", checkbox_SetText},
                                       {nullptr, nullptr}};

}  // namespace

PropertyTarget CheckPropertyTarget(CQuorvelaBaseObject& object)
{
    auto& check = static_cast<CQuorvelaCheckObject&>(object);
    PropertyTarget target;
    target.pObject = &check;
    target.pHighlightSound = &check.m_nHighlightSound;
    target.pHighlightSoundFile = &check.m_strHighlightSoundFile;
    target.pClickSound = &check.m_nClickSound;
    target.pClickSoundFile = &check.m_strClickSoundFile;
    target.pFont = &check.m_font;
    target.pColors = check.m_crColors;
    return target;
}

void RegisterCheckBoxLib(lua_State* L)
{
    ObjectRegisterLibrary(L, "CheckBox", kCheckBoxFunctions, kCheckBox,
                          {kObjectCommonFunctions, kObjectVisibilityFunctions});
}
