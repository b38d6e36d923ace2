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
#include "script/objects/PropertyFields.h"
#include "script/objects/PropertyGroups.h"
#include "ui/checkradio/CQVSCheckControl.h"

#include <lua.hpp>

namespace {

// Lets scripts read and change radio buttons: their checked state, text and properties. Checking
// goes through the container page, which sets the value for the whole group, while unchecking acts
// on the button itself. When a property table is applied, the checked state is held back until the
// other keys are stored, and FinishRadioButton then carries it out. The keys for group, value and
// alignment are defined at the end with external linkage, because object creation uses them too.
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
    // Without a document or a script container there is no group to select in, and checking then
    // does nothing. The button is named by group and object name, so both have to be current at
    // this point.
    CQuorvelaMenuPage* pContainer = doc != nullptr ? doc->GetScriptContainer() : nullptr;
    if (pContainer != nullptr)
        pContainer->SetRadioGroupValue(radio.m_strGroupID, radio.m_strObjectName, 1);
}

typedef CQuorvelaRadioButtonObject R;
// Waits for the whole table, so the group is the one the table leaves.
const PropertyKey kKeyChecked = DeferredKey<&R::GetChecked, Boolean>("Checked");

// Takes nothing but the addresses of the keys, so it can be built at compile time although several
// of them are defined further down.
constexpr auto kRadioButtonKeys =
    JoinKeys(&kKeyRadioGroupID, &kKeyRadioValue, &kKeyChecked, &kKeyCheckText, kFontKeys, &kKeyRadioTextAlignment,
             &kKeyRadioButtonAlignment, &kKeyRadioReadOrder, kColourKeys, kHeadKeys, kMouseKeys, kAnchorKeys);

// After the walk: the sound files, the colours for a shown control, the
// checked state in the group the table leaves, the anchor reference.
void FinishRadioButton(PropertyApplication& app)
{
    CQuorvelaRadioButtonObject& radio = Radio(app.target);
    ApplyDeferredSoundFiles(app);
    radio.HandOverColors();
    // For a table with GroupID = "B" and Checked = true the group is already "B" here, so the
    // button is selected in B whichever key was met first. Without a Checked key the state is left
    // alone.
    if (app.bDeferredGiven)
        SetRadioState(app.pDocument, radio, app.nDeferred);
    // Comes after the walk because the rectangle may be given by up to four separate keys.
    if (app.RectChanged())
        radio.SaveAnchorReference();
}

const PropertyKind kRadioButtonKind = {CheckPropertyTarget, MakePropertyKeyList(kRadioButtonKeys), FinishRadioButton};

CQuorvelaRadioButtonObject* FindRadio(lua_State* L, LPCTSTR pszName)
{
    return static_cast<CQuorvelaRadioButtonObject*>(ObjectFind(L, kRadioButton, pszName, FALSE));
}

int radiobutton_GetChecked(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 1);
    const CQuorvelaRadioButtonObject* radio = FindRadio(L, name);
    // A missing button reads as false with code 0, so a script cannot tell it from an unchecked
    // one by this call.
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
    // With the name alone, the call checks the button.
    const BOOL checked = ScriptOptBooleanNilRefused(L, 2, TRUE);
    CQuorvelaRadioButtonObject* radio = FindRadio(L, name);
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
    CQuorvelaRadioButtonObject* radio = FindRadio(L, name);
    if (radio == nullptr)
        return ObjectNoResult(L, kErrorObjectNotFound);
    // Stored before the control is looked at, so the text is kept even when the button has no live
    // control.
    radio->m_strText = text;
    // The document's redraw switch is passed on, so a script that has turned redrawing off can
    // change many texts without a repaint for each.
    if (CQVSCheckControl* pControl = radio->GetLiveControl())
        pControl->SetText(text, IsRedrawEnabled(RuntimeDocOf(L)));
    return ObjectNoResult(L, 0);
}

const luaL_Reg kRadioButtonFunctions[] = {
    {"GetChecked", radiobutton_GetChecked}, {"GetProperties", radiobutton_GetProperties},
    {"SetChecked", radiobutton_SetChecked}, {"SetProperties", radiobutton_SetProperties},
    {"SetText", radiobutton_SetText},       {nullptr, nullptr}};

}  // namespace

// These keys stand outside the unnamed namespace, and the header declares them extern; a const
// object would otherwise be private to this file.
const PropertyKey kKeyRadioGroupID = FieldKey<&R::m_strGroupID, String>("GroupID");
const PropertyKey kKeyRadioValue = FieldKey<&R::m_strValue, String>("Value");
// Read straight from the field but written through the setter, with 0 to 2 as the accepted values;
// the two keys below take 0 or 1.
const PropertyKey kKeyRadioTextAlignment =
    AccessorKey<&R::m_nTextAlignment, &R::SetTextAlignment, Range<0, 2>>("TextAlignment");
const PropertyKey kKeyRadioButtonAlignment =
    AccessorKey<&R::m_nButtonAlignment, &R::SetButtonAlignment, Range<0, 1>>("ButtonAlignment");
const PropertyKey kKeyRadioReadOrder = AccessorKey<&R::m_nReadOrder, &R::SetReadOrder, Range<0, 1>>("ReadOrder");

void RegisterRadioButtonLib(lua_State* L)
{
    ObjectRegisterLibrary(L, "RadioButton", kRadioButtonFunctions, kRadioButton,
                          {kObjectCommonFunctions, kObjectVisibilityFunctions, kObjectTextFunctions});
}
