// The script library CheckBox.
#include "script/objects/CheckBoxLibrary.h"

#include "core/document/CRuntimeDoc.h"
#include "core/document/ObjectCommands.h"
#include "core/script/ScriptFunctionHelpers.h"
#include "objects/CQuorvelaCheckBoxObject.h"
#include "platform/afxwin/AfxWin.h"
#include "script/objects/ObjectLibraryFrame.h"
#include "script/objects/PropertyFields.h"
#include "script/objects/PropertyGroups.h"
#include "ui/checkradio/CQVSCheckControl.h"
#include "script/objects/RecreatingKeys.h"

#include <lua.hpp>

namespace {

// Gives Lua scripts read and write access to check boxes by object name. A call reads its
// arguments, finds the object through FindCheckBox and then works on the stored object; where a
// shown control exists, a new caption goes to it as well. Property tables run through
// kCheckBoxKind: its key list says what is read and written, and FinishCheckBox does the work that
// must wait until the whole table has been applied. The caption key and CheckPropertyTarget work
// on CQuorvelaCheckObject, so radio buttons can use them too.
const ObjectLibrary kCheckBox = {CQuorvelaBaseObject::typeCheckBox, RUNTIME_CLASS(CQuorvelaCheckBoxObject), TRUE};
const UINT kRedrawFlags = RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW;

CQuorvelaCheckBoxObject& CheckBox(const PropertyTarget& target)
{
    return static_cast<CQuorvelaCheckBoxObject&>(*target.pObject);
}

// Casts to the shared base CQuorvelaCheckObject, not to the check box class, because kKeyCheckText
// also serves radio buttons. The object's text is set first, so a control made later has it even
// when none is live now.
void ApplyText(lua_State* L, int nValue, PropertyApplication& app)
{
    auto& check = static_cast<CQuorvelaCheckObject&>(*app.target.pObject);
    check.m_strText = lua_tostring(L, nValue);
    if (CQVSCheckControl* pControl = check.GetLiveControl())
        pControl->SetText(check.m_strText, FALSE);
}

typedef CQuorvelaCheckBoxObject C;

// GetProperties' order, which is also the order the keys are looked up in.
constexpr auto kCheckBoxKeys = JoinKeys(
    &kKeyCheckBoxChecked, &kKeyCheckText, kRecreatingFontKeys, &kKeyCheckBoxTextAlignment, &kKeyCheckBoxButtonAlignment,
    &kKeyCheckBoxReadOrder, kColourKeys, kHeadKeys, kMouseKeys, kAnchorKeys, &kKeyWindowHandle);

// After the table: the sound files and the colours for a shown control;
// while redrawing, a new font ends the control so that the page's next
// paint makes it again with every setting; the anchor reference follows a
// new rectangle.
void FinishCheckBox(PropertyApplication& app)
{
    // The cast holds because kCheckBoxKind is used with check box objects alone.
    CQuorvelaCheckBoxObject& box = CheckBox(app.target);
    ApplyDeferredSoundFiles(app);
    box.HandOverColors();
    if (IsRedrawEnabled(app.pDocument) && (app.nKindMarks & kMarkRecreate))
        box.DestroyControl();
    // Runs after the table so that X, Y, Width and Height from one table lead to one new reference
    // taken from the final rectangle.
    if (app.RectChanged())
        box.SaveAnchorReference();
}

// Ties together the three parts the shared property code needs: how to reach the fields, which
// keys exist, and what to do after the last key.
const PropertyKind kCheckBoxKind = {CheckPropertyTarget, MakePropertyKeyList(kCheckBoxKeys), FinishCheckBox};

CQuorvelaCheckBoxObject* FindCheckBox(lua_State* L, LPCTSTR pszName)
{
    return static_cast<CQuorvelaCheckBoxObject*>(ObjectFind(L, kCheckBox, pszName, TRUE));
}

// A missing check box gives false with code 0, so a script cannot tell it from an unchecked one by
// this call.
int checkbox_GetChecked(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 1);
    const CQuorvelaCheckBoxObject* box = FindCheckBox(L, name);
    return ObjectBooleanResult(L, 0, box != nullptr && box->GetChecked() != 0);
}

int checkbox_GetProperties(lua_State* L)
{
    return ObjectGetProperties(L, kCheckBox, kCheckBoxKind);
}

// Reads the object's stored caption, not the control's, so it also works while the check box is
// not shown. A missing object gives "" and the not-found code.
int checkbox_GetText(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 1);
    const CQuorvelaCheckBoxObject* box = FindCheckBox(L, name);
    ScriptSetLastError(L, box != nullptr ? 0 : kErrorObjectNotFound);
    lua_pushstring(L, box != nullptr ? static_cast<LPCTSTR>(box->m_strText) : "");
    return 1;
}

// Never a failure code: a missing check box is left alone.
int checkbox_SetChecked(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 1);
    // The argument is read before the lookup, so a bad one is refused whether or not the check box
    // exists. Left out, it counts as TRUE.
    const BOOL checked = ScriptOptBooleanNilRefused(L, 2, TRUE);
    CQuorvelaCheckBoxObject* box = FindCheckBox(L, name);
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
    // Without a document the function returns no values and reads no arguments.
    if (!ObjectCheckDocument(L))
        return 0;
    LPCTSTR name = ObjectBeginCall(L, 2);
    LPCTSTR text = ScriptCheckString(L, 2);
    CQuorvelaCheckBoxObject* box = FindCheckBox(L, name);
    if (box == nullptr)
        return ObjectNoResult(L, kErrorObjectNotFound);
    box->m_strText = text;
    // Unlike the Text key, this call redraws the caption itself, provided redrawing is on for the
    // document.
    if (CQVSCheckControl* pControl = box->GetLiveControl())
        pControl->SetText(text, IsRedrawEnabled(RuntimeDocOf(L)));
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

// These keys stand outside the unnamed namespace because the header declares them extern for
// object creation. The key list above holds their addresses, so it can name them before their
// definitions.
const PropertyKey kKeyCheckBoxChecked = AccessorKey<&C::GetChecked, &C::SetChecked, Boolean>("Checked");
const PropertyKey kKeyCheckBoxTextAlignment = FieldKey<&C::m_nTextAlignment, Range<0, 2>>("TextAlignment");
const PropertyKey kKeyCheckBoxButtonAlignment = FieldKey<&C::m_nButtonAlignment, Range<0, 1>>("ButtonAlignment");
// Reading takes the field directly, while writing goes through SetReadOrder.
const PropertyKey kKeyCheckBoxReadOrder = AccessorKey<&C::m_nReadOrder, &C::SetReadOrder, Integer>("ReadOrder");

const PropertyKey kKeyCheckText = {"Text", LUA_TSTRING, PushField<&CQuorvelaCheckObject::m_strText, String>, ApplyText};

// The target holds pointers into the object and copies nothing, so it must not outlive the object.
// A shared key group added to the list needs its pointer set here.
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
