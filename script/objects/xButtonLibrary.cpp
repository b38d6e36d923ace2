// The script library xButton.
#include "script/objects/xButtonLibrary.h"

#include "core/document/ObjectCommands.h"
#include "core/paths/ProjectPaths.h"
#include "core/script/ScriptFunctionHelpers.h"
#include "objects/CQuorvelaxButtonObject.h"
#include "platform/afxwin/AfxWin.h"
#include "script/objects/ObjectLibraryFrame.h"
#include "script/objects/ObjectProperties.h"
#include "ui/font/CQZFont.h"

#include <lua.hpp>

#include <cstdint>

namespace {

const ObjectLibrary kxButton = {CQuorvelaBaseObject::typexButton, RUNTIME_CLASS(CQuorvelaxButtonObject), TRUE};
const int kErrorNoSuchFile = 1000;
const UINT kRedrawFlags = RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW;

CQuorvelaxButtonObject& Button(const PropertyTarget& target)
{
    return static_cast<CQuorvelaxButtonObject&>(*target.pObject);
}

// A shared key that also marks the button to be drawn again.
template <const PropertyKey* Key>
void ApplyChanging(lua_State* L, int nValue, PropertyApplication& app)
{
    Key->pfnApply(L, nValue, app);
    app.bChanged = TRUE;
}
#define QZ_CHANGING_KEY(name, shared) \
    const PropertyKey name = {shared.pszName, shared.nLuaType, shared.pfnPush, ApplyChanging<&shared>}

// The kind's own keys, each marking the button to be drawn again.
void PushText(lua_State* L, const PropertyTarget& t)
{
    lua_pushstring(L, Button(t).GetText());
}
void ApplyText(lua_State* L, int nValue, PropertyApplication& app)
{
    Button(app.target).SetText(lua_tostring(L, nValue), TRUE);
    app.bChanged = TRUE;
}

// An empty face is taken as given.
void ApplyFontName(lua_State* L, int nValue, PropertyApplication& app)
{
    app.target.pFont->m_strFaceName = lua_tostring(L, nValue);
    app.bChanged = TRUE;
}

void PushTextColor(lua_State* L, const PropertyTarget& t)
{
    lua_pushnumber(L, static_cast<uint32_t>(Button(t).GetTextColor()));
}
void ApplyTextColor(lua_State* L, int nValue, PropertyApplication& app)
{
    Button(app.target).SetTextColor(PropertyColorValue(L, nValue));
    app.bChanged = TRUE;
}

void PushEnableMarkup(lua_State* L, const PropertyTarget& t)
{
    lua_pushboolean(L, Button(t).GetEnableMarkup() != 0);
}
void ApplyEnableMarkup(lua_State* L, int nValue, PropertyApplication& app)
{
    Button(app.target).SetEnableMarkup(lua_toboolean(L, nValue) ? 1 : 0);
    app.bChanged = TRUE;
}

void PushButtonImage(lua_State* L, const PropertyTarget& t)
{
    lua_pushstring(L, ResolveSourcePath(Button(t).GetButtonImage()));
}
// Stored as given, without a test for the file.
void ApplyButtonImage(lua_State* L, int nValue, PropertyApplication& app)
{
    Button(app.target).SetButtonImage(lua_tostring(L, nValue));
    app.bChanged = TRUE;
}

// Number keys over a getter and a setter that keeps the range.
template <int (CQuorvelaxButtonObject::*Get)() const, void (CQuorvelaxButtonObject::*Set)(int)>
void PushNumberField(lua_State* L, const PropertyTarget& t)
{
    lua_pushnumber(L, (Button(t).*Get)());
}
template <int (CQuorvelaxButtonObject::*Get)() const, void (CQuorvelaxButtonObject::*Set)(int)>
void ApplyNumberField(lua_State* L, int nValue, PropertyApplication& app)
{
    (Button(app.target).*Set)(ScriptToInt(L, nValue));
    app.bChanged = TRUE;
}
#define QZ_NUMBER_KEY(name, key, get, set)                                                                 \
    const PropertyKey name = {key, LUA_TNUMBER,                                                            \
                              PushNumberField<&CQuorvelaxButtonObject::get, &CQuorvelaxButtonObject::set>, \
                              ApplyNumberField<&CQuorvelaxButtonObject::get, &CQuorvelaxButtonObject::set>}

const PropertyKey kKeyText = {"Text", LUA_TSTRING, PushText, ApplyText};
QZ_CHANGING_KEY(kKeyChangingFontSize, kKeyFontSize);
QZ_CHANGING_KEY(kKeyChangingFontStrikeout, kKeyFontStrikeout);
QZ_CHANGING_KEY(kKeyChangingFontUnderline, kKeyFontUnderline);
QZ_CHANGING_KEY(kKeyChangingFontItalic, kKeyFontItalic);
QZ_CHANGING_KEY(kKeyChangingFontAntiAlias, kKeyFontAntiAlias);
QZ_CHANGING_KEY(kKeyChangingFontWeight, kKeyFontWeight);
QZ_CHANGING_KEY(kKeyChangingFontScript, kKeyFontScript);
QZ_CHANGING_KEY(kKeyChangingEnabled, kKeyEnabled);
const PropertyKey kKeyxButtonFontName = {"FontName", LUA_TSTRING, kKeyFontName.pfnPush, ApplyFontName};
const PropertyKey kKeyTextColor = {"TextColor", LUA_TNUMBER, PushTextColor, ApplyTextColor};
const PropertyKey kKeyEnableMarkup = {"EnableMarkup", LUA_TBOOLEAN, PushEnableMarkup, ApplyEnableMarkup};
const PropertyKey kKeyButtonImage = {"ButtonImage", LUA_TSTRING, PushButtonImage, ApplyButtonImage};
QZ_NUMBER_KEY(kKeyTextAlignment, "TextAlignment", GetTextAlignment, SetTextAlignment);
QZ_NUMBER_KEY(kKeyImageAlignment, "ImageAlignment", GetImageAlignment, SetImageAlignment);
QZ_NUMBER_KEY(kKeyImageTextRelation, "ImageTextRelation", GetImageTextRelation, SetImageTextRelation);
QZ_NUMBER_KEY(kKeyTheme, "Theme", GetTheme, SetTheme);
QZ_NUMBER_KEY(kKeyStyle, "Style", GetStyle, SetStyle);
QZ_NUMBER_KEY(kKeyToggleState, "ToggleState", GetToggleState, SetToggleState);

// GetProperties' order, which is also the order the keys are applied in.
const PropertyKey* const kxButtonKeys[] = {
    &kKeyObjectName,
    &kKeyText,
    &kKeyxButtonFontName,
    &kKeyChangingFontSize,
    &kKeyChangingFontStrikeout,
    &kKeyChangingFontUnderline,
    &kKeyChangingFontItalic,
    &kKeyChangingFontAntiAlias,
    &kKeyChangingFontWeight,
    &kKeyChangingFontScript,
    &kKeyTextColor,
    &kKeyEnableMarkup,
    &kKeyButtonImage,
    &kKeyTextAlignment,
    &kKeyImageAlignment,
    &kKeyImageTextRelation,
    &kKeyTheme,
    &kKeyStyle,
    &kKeyToggleState,
    &kKeyChangingEnabled,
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
const PropertyKeyList kxButtonKeyList = MakePropertyKeyList(kxButtonKeys);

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

CQuorvelaxButtonObject* FindxButton(LPCTSTR pszName)
{
    return static_cast<CQuorvelaxButtonObject*>(ObjectFind(kxButton, pszName, TRUE));
}

int xbutton_GetImage(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 1);
    const CQuorvelaxButtonObject* button = FindxButton(name);
    if (button == nullptr)
        return ObjectTextResult(L, kErrorObjectNotFound, CString());
    return ObjectTextResult(L, 0, ResolveSourcePath(button->GetButtonImage()));
}

int xbutton_GetProperties(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 1);
    CQuorvelaxButtonObject* button = FindxButton(name);
    if (button == nullptr)
        return ObjectNilResult(L, kErrorObjectNotFound);
    ScriptSetLastError(L, 0);
    PushProperties(L, xButtonTarget(*button), kxButtonKeyList);
    return 1;
}

int xbutton_GetState(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 1);
    const CQuorvelaxButtonObject* button = FindxButton(name);
    if (button == nullptr)
        return ObjectNumberResult(L, kErrorObjectNotFound, -1);
    return ObjectNumberResult(L, 0, button->GetToggleState());
}

int xbutton_GetText(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 1);
    const CQuorvelaxButtonObject* button = FindxButton(name);
    if (button == nullptr)
        return ObjectTextResult(L, kErrorObjectNotFound, CString());
    return ObjectTextResult(L, 0, button->GetText());
}

// A path that names nothing is refused; an empty one removes the image.
int xbutton_SetImage(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 2);
    const CString path = ResolveSourcePath(ScriptCheckString(L, 2));
    CQuorvelaxButtonObject* button = FindxButton(name);
    if (button == nullptr)
        return ObjectNoResult(L, kErrorObjectNotFound);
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
    CQuorvelaxButtonObject* button = FindxButton(name);
    if (button == nullptr)
        return ObjectNoResult(L, kErrorObjectNotFound);
    const RECT rcBefore = button->m_rcRect;
    BYTE changed = 0, moved = 0, resized = 0, rectChanged = 0;
    const int code = ApplyxButtonProperties(button, L, 2, TRUE, changed, moved, resized, rectChanged);
    if (moved || resized) {
        if (CWnd* pWindow = button->GetControlWnd(TRUE))
            pWindow->MoveWindow(&button->m_rcRect, FALSE);
        RedrawActiveWindow(&rcBefore, nullptr, kRedrawFlags);
    }
    if (changed || moved || resized)
        RedrawActiveWindow(&button->m_rcRect, nullptr, kRedrawFlags);
    if (rectChanged)
        button->SaveAnchorReference();
    return ObjectNoResult(L, code);
}

int xbutton_SetState(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 1);
    const int state = ScriptToInt(L, 2);
    CQuorvelaxButtonObject* button = FindxButton(name);
    if (button == nullptr)
        return ObjectNoResult(L, kErrorObjectNotFound);
    button->SetToggleState(state);
    return ObjectNoResult(L, 0);
}

int xbutton_SetText(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 2);
    LPCTSTR text = ScriptCheckString(L, 2);
    CQuorvelaxButtonObject* button = FindxButton(name);
    if (button == nullptr)
        return ObjectNoResult(L, kErrorObjectNotFound);
    button->SetText(text, TRUE);
    return ObjectNoResult(L, 0);
}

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
    auto* button = dynamic_cast<CQuorvelaxButtonObject*>(pObject);
    if (button == nullptr || L == nullptr)
        return kErrorNoApplierTarget;
    ScriptCheckTable(L, nTable);
    PropertyApplication app(xButtonTarget(*button));
    app.bLive = bLive;
    LookUpProperties(L, nTable, kxButtonKeyList, app);
    ApplyDeferredSoundFiles(app);
    button->UpdateControl();
    changed = app.bChanged ? 1 : 0;
    moved = app.bMoved ? 1 : 0;
    resized = app.bResized ? 1 : 0;
    rectChanged = app.RectChanged() ? 1 : 0;
    return app.nCode;
}

void RegisterxButtonLib(lua_State* L)
{
    ObjectRegisterLibrary(L, "xButton", kxButtonFunctions, kxButton,
                          {kObjectCommonFunctions, kObjectVisibilityFunctions});
}
