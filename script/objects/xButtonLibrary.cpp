// The script library xButton.
#include "script/objects/xButtonLibrary.h"

#include "core/document/ObjectCommands.h"
#include "core/paths/ProjectPaths.h"
#include "core/script/ScriptFunctionHelpers.h"
#include "objects/CQuorvelaxButtonObject.h"
#include "platform/afxwin/AfxWin.h"
#include "script/objects/ObjectLibraryFrame.h"
#include "script/objects/ObjectProperties.h"
#include "script/objects/PropertyFields.h"
#include "script/objects/PropertyGroups.h"
#include "ui/font/CQZFont.h"

#include <lua.hpp>

namespace {

// FindxButton hands this record to ObjectFind and casts what comes back without a check, so the
// type and the runtime class here must go on describing the same class.
const ObjectLibrary kxButton = {CQuorvelaBaseObject::typexButton, RUNTIME_CLASS(CQuorvelaxButtonObject), TRUE};
const int kErrorNoSuchFile = 1000;
// RDW_UPDATENOW asks for the painting within the redraw call instead of at a later paint message.
// RDW_ERASE has the background erased, which the place a moved button has left needs.
const UINT kRedrawFlags = RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW;

// The cast is unchecked. It holds because the targets used with this key list come from
// xButtonTarget, which sets pObject to a button.
CQuorvelaxButtonObject& Button(const PropertyTarget& target)
{
    return static_cast<CQuorvelaxButtonObject&>(*target.pObject);
}

// The kind's own keys, each marking the button to be drawn again.
void PushText(lua_State* L, const PropertyTarget& t)
{
    lua_pushstring(L, Button(t).GetText());
}
void ApplyText(lua_State* L, int nValue, PropertyApplication& app)
{
    Button(app.target).SetText(lua_tostring(L, nValue), TRUE);
    // This mark travels through ApplyxButtonProperties to xbutton_SetProperties, which redraws the
    // button's rectangle for it.
    app.bChanged = TRUE;
}

// An empty face is taken as given.
void ApplyFontName(lua_State* L, int nValue, PropertyApplication& app)
{
    // Written straight into the button's own m_font through the target, so no setter of the button
    // runs. UpdateControl follows after the walk.
    app.target.pFont->m_strFaceName = lua_tostring(L, nValue);
    app.bChanged = TRUE;
}

typedef CQuorvelaxButtonObject X;
const PropertyKey kKeyText = {"Text", LUA_TSTRING, PushText, ApplyText};
// Reads with the push function borrowed from the shared font name key; only the applying is the
// button's own.
const PropertyKey kKeyxButtonFontName = {"FontName", LUA_TSTRING, kKeyFontName.pfnPush, ApplyFontName};
const PropertyKey kKeyTextColor = AccessorKey<&X::GetTextColor, &X::SetTextColor, Colour, Changed>("TextColor");
const PropertyKey kKeyEnableMarkup =
    AccessorKey<&X::GetEnableMarkup, &X::SetEnableMarkup, Boolean, Changed>("EnableMarkup");
// Stored as given, without a test for the file.
const PropertyKey kKeyButtonImage =
    AccessorKey<&X::GetButtonImage, &X::SetButtonImage, SourcePath, Changed>("ButtonImage");
// The setters keep their ranges.
const PropertyKey kKeyTextAlignment =
    AccessorKey<&X::GetTextAlignment, &X::SetTextAlignment, Integer, Changed>("TextAlignment");
const PropertyKey kKeyImageAlignment =
    AccessorKey<&X::GetImageAlignment, &X::SetImageAlignment, Integer, Changed>("ImageAlignment");
const PropertyKey kKeyImageTextRelation =
    AccessorKey<&X::GetImageTextRelation, &X::SetImageTextRelation, Integer, Changed>("ImageTextRelation");
const PropertyKey kKeyTheme = AccessorKey<&X::GetTheme, &X::SetTheme, Integer, Changed>("Theme");
const PropertyKey kKeyStyle = AccessorKey<&X::GetStyle, &X::SetStyle, Integer, Changed>("Style");
const PropertyKey kKeyToggleState =
    AccessorKey<&X::GetToggleState, &X::SetToggleState, Integer, Changed>("ToggleState");

// GetProperties' order, which is also the order the keys are applied in.
constexpr auto kxButtonKeys = JoinKeys(
    &kKeyObjectName, &kKeyText, &kKeyxButtonFontName, &kMarkedKey<kKeyFontSize, Changed>, kMarkedFontLookKeys<Changed>,
    &kKeyTextColor, &kKeyEnableMarkup, &kKeyButtonImage, &kKeyTextAlignment, &kKeyImageAlignment,
    &kKeyImageTextRelation, &kKeyTheme, &kKeyStyle, &kKeyToggleState, &kMarkedKey<kKeyEnabled, Changed>, &kKeyVisible,
    kRectKeys, &kKeyTooltipText, kMouseKeys, kAnchorKeys, &kKeyWindowHandle);
// PushProperties and LookUpProperties both work from this list, so a key joined above is offered
// to reading and to applying at once.
const PropertyKeyList kxButtonKeyList = MakePropertyKeyList(kxButtonKeys);

// The target holds pointers into the button itself, so it must not outlive the object. The callers
// settle the type beforehand, by FindxButton or by a dynamic_cast.
PropertyTarget xButtonTarget(CQuorvelaBaseObject& object)
{
    auto& button = static_cast<CQuorvelaxButtonObject&>(object);
    PropertyTarget target;
    target.pObject = &button;
    target.pHighlightSound = &button.m_nHighlightSound;
    target.pHighlightSoundFile = &button.m_strHighlightSoundFile;
    target.pClickSound = &button.m_nClickSound;
    target.pClickSoundFile = &button.m_strClickSoundFile;
    target.pFont = &button.m_font;
    return target;
}

CQuorvelaxButtonObject* FindxButton(lua_State* L, LPCTSTR pszName)
{
    return static_cast<CQuorvelaxButtonObject*>(ObjectFind(L, kxButton, pszName, TRUE));
}

int xbutton_GetImage(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 1);
    const CQuorvelaxButtonObject* button = FindxButton(L, name);
    if (button == nullptr)
        return ObjectTextResult(L, kErrorObjectNotFound, CString());
    // The stored path is resolved on its way out, so the script gets the resolved path, not
    // necessarily the stored text.
    return ObjectTextResult(L, 0, ResolveSourcePath(button->GetButtonImage()));
}

int xbutton_GetProperties(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 1);
    CQuorvelaxButtonObject* button = FindxButton(L, name);
    if (button == nullptr)
        return ObjectNilResult(L, kErrorObjectNotFound);
    ScriptSetLastError(L, 0);
    PushProperties(L, xButtonTarget(*button), kxButtonKeyList);
    return 1;
}

int xbutton_GetState(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 1);
    const CQuorvelaxButtonObject* button = FindxButton(L, name);
    // An unknown name gives -1 along with the code, so a script that skips the code still gets a
    // number.
    if (button == nullptr)
        return ObjectNumberResult(L, kErrorObjectNotFound, -1);
    return ObjectNumberResult(L, 0, button->GetToggleState());
}

int xbutton_GetText(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 1);
    const CQuorvelaxButtonObject* button = FindxButton(L, name);
    // Empty text comes back both for an unknown button and for one without a caption; the last
    // error tells them apart.
    if (button == nullptr)
        return ObjectTextResult(L, kErrorObjectNotFound, CString());
    return ObjectTextResult(L, 0, button->GetText());
}

// A path that names nothing is refused; an empty one removes the image.
int xbutton_SetImage(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 2);
    // Resolved before anything else, so the test for the file and the stored image use the same
    // path.
    const CString path = ResolveSourcePath(ScriptCheckString(L, 2));
    CQuorvelaxButtonObject* button = FindxButton(L, name);
    if (button == nullptr)
        return ObjectNoResult(L, kErrorObjectNotFound);
    // The test asks only whether the path exists, not whether it holds an image. The button keeps
    // its old image when the path is refused.
    if (!path.IsEmpty() && ::GetFileAttributesA(path) == INVALID_FILE_ATTRIBUTES)
        return ObjectNoResult(L, kErrorNoSuchFile);
    button->SetButtonImage(path);
    return ObjectNoResult(L, 0);
}

// The redraws follow the change whether or not the document's redraw switch
// is off: the button's window shows the change at once anyway.
int xbutton_SetProperties(lua_State* L)
{
    ScriptResetLastError(L);
    if (!ObjectCheckDocument(L))
        return 0;
    LPCTSTR name = ObjectBeginCall(L, 2);
    ScriptCheckTable(L, 2);
    CQuorvelaxButtonObject* button = FindxButton(L, name);
    if (button == nullptr)
        return ObjectNoResult(L, kErrorObjectNotFound);
    // A copy, because applying the table changes m_rcRect, and the old place is still needed for
    // the redraw below.
    const RECT rcBefore = button->m_rcRect;
    BYTE changed = 0, moved = 0, resized = 0, rectChanged = 0;
    // The code is held back until the end: a key that failed does not undo the others, so the
    // window, the redraws and the anchors must still follow.
    const int code = ApplyxButtonProperties(button, L, 2, TRUE, changed, moved, resized, rectChanged);
    // The window moves without repainting, then the old and the new place are redrawn. A button
    // going from left 10, right 110 to left 60, right 160 has 10 to 110 redrawn here and 60 to 160
    // by the next step; the first alone would miss 110 to 160.
    if (moved || resized) {
        if (CWnd* pWindow = button->GetControlWnd(TRUE))
            pWindow->MoveWindow(&button->m_rcRect, FALSE);
        RedrawActiveWindow(&rcBefore, nullptr, kRedrawFlags);
    }
    if (changed || moved || resized)
        RedrawActiveWindow(&button->m_rcRect, nullptr, kRedrawFlags);
    // Saved only now, when the rectangle has its final values.
    if (rectChanged)
        button->SaveAnchorReference();
    return ObjectNoResult(L, code);
}

int xbutton_SetState(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 1);
    // Only the name is asked for by the argument count; a state that is left out or is no number
    // reads as 0.
    const int state = ScriptToInt(L, 2);
    CQuorvelaxButtonObject* button = FindxButton(L, name);
    if (button == nullptr)
        return ObjectNoResult(L, kErrorObjectNotFound);
    button->SetToggleState(state);
    return ObjectNoResult(L, 0);
}

int xbutton_SetText(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 2);
    LPCTSTR text = ScriptCheckString(L, 2);
    CQuorvelaxButtonObject* button = FindxButton(L, name);
    if (button == nullptr)
        return ObjectNoResult(L, kErrorObjectNotFound);
    button->SetText(text, TRUE);
    return ObjectNoResult(L, 0);
}

// The null pair ends the list; new functions go before it.
const luaL_Reg kxButtonFunctions[] = {{"GetImage", xbutton_GetImage},
                                      {"GetProperties", xbutton_GetProperties},
                                      {"GetState", xbutton_GetState},
                                      {"GetText", xbutton_GetText},
                                      {"SetImage", xbutton_SetImage},
                                      {"SetProperties", xbutton_SetProperties},
                                      {"SetState", xbutton_SetState},
                                      {"SetText", xbutton_SetText},
                                      {nullptr, nullptr}};

}  // namespace

int ApplyxButtonProperties(CQuorvelaBaseObject* pObject, lua_State* L, int nTable, BOOL bLive, BYTE& changed,
                           BYTE& moved, BYTE& resized, BYTE& rectChanged)
{
    // The cast gives null for a null object and for one of another kind alike, so both end in the
    // same code before any output flag is written.
    auto* button = dynamic_cast<CQuorvelaxButtonObject*>(pObject);
    if (button == nullptr || L == nullptr)
        return kErrorNoApplierTarget;
    ScriptCheckTable(L, nTable);
    PropertyApplication app(xButtonTarget(*button));
    app.bLive = bLive;
    // Goes by the key list, not by the table, so the result does not depend on the order in which
    // Lua keeps the entries.
    LookUpProperties(L, nTable, kxButtonKeyList, app);
    // The sound files wait until the walk is over and must be in place before the control is
    // updated.
    ApplyDeferredSoundFiles(app);
    // Called once for the whole table, so the control meets the final values and not each step
    // between. It runs even when a key has set a code.
    button->UpdateControl();
    changed = app.bChanged ? 1 : 0;
    moved = app.bMoved ? 1 : 0;
    resized = app.bResized ? 1 : 0;
    rectChanged = app.RectChanged() ? 1 : 0;
    return app.nCode;
}

// The button's own functions are registered together with the shared common and visibility groups.
void RegisterxButtonLib(lua_State* L)
{
    ObjectRegisterLibrary(L, "xButton", kxButtonFunctions, kxButton,
                          {kObjectCommonFunctions, kObjectVisibilityFunctions});
}
