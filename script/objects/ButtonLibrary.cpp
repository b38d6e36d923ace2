// The script library Button.
#include "script/objects/ButtonLibrary.h"

#include "core/document/ObjectCommands.h"
#include "core/script/ScriptFunctionHelpers.h"
#include "objects/CQuorvelaButtonObject.h"
#include "platform/afxwin/AfxWin.h"
#include "script/objects/ObjectLibraryFrame.h"

#include <lua.hpp>

namespace {

const ObjectLibrary kButton = {CQuorvelaBaseObject::typeButton, nullptr, TRUE};
const UINT kRedrawFlags = RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW;

CQuorvelaButtonObject& Button(const PropertyTarget& target)
{
    return static_cast<CQuorvelaButtonObject&>(*target.pObject);
}

// Toggle state 0 shows the button up, 1 down; other values keep the look.
void SetToggleState(CQuorvelaButtonObject& button, int nState)
{
    button.m_nToggleState = nState;
    if (nState == 0)
        button.m_nVisualState = CQuorvelaButtonObject::stateUpNormal;
    else if (nState == 1)
        button.m_nVisualState = CQuorvelaButtonObject::stateDownNormal;
}

// The kind's own keys.
void PushButtonFile(lua_State* L, const PropertyTarget& t)
{
    lua_pushstring(L, Button(t).m_strButtonFile);
}
void PushText(lua_State* L, const PropertyTarget& t)
{
    lua_pushstring(L, Button(t).m_strText);
}
void PushXOffset(lua_State* L, const PropertyTarget& t)
{
    lua_pushnumber(L, Button(t).m_nXOffset);
}
void PushYOffset(lua_State* L, const PropertyTarget& t)
{
    lua_pushnumber(L, Button(t).m_nYOffset);
}
void PushLeftMargin(lua_State* L, const PropertyTarget& t)
{
    lua_pushnumber(L, Button(t).m_nLeftMargin);
}
void PushRightMargin(lua_State* L, const PropertyTarget& t)
{
    lua_pushnumber(L, Button(t).m_nRightMargin);
}
void PushAlignment(lua_State* L, const PropertyTarget& t)
{
    lua_pushnumber(L, Button(t).m_nAlignment);
}
void PushStyle(lua_State* L, const PropertyTarget& t)
{
    lua_pushnumber(L, Button(t).m_nStyle);
}
void PushToggleState(lua_State* L, const PropertyTarget& t)
{
    lua_pushnumber(L, Button(t).m_nToggleState);
}

void ApplyButtonFile(lua_State* L, int nValue, PropertyApplication& app)
{
    Button(app.target).m_strButtonFile = lua_tostring(L, nValue);
}
void ApplyText(lua_State* L, int nValue, PropertyApplication& app)
{
    Button(app.target).m_strText = lua_tostring(L, nValue);
}
void ApplyXOffset(lua_State* L, int nValue, PropertyApplication& app)
{
    Button(app.target).m_nXOffset = ScriptToInt(L, nValue);
}
void ApplyYOffset(lua_State* L, int nValue, PropertyApplication& app)
{
    Button(app.target).m_nYOffset = ScriptToInt(L, nValue);
}
void ApplyLeftMargin(lua_State* L, int nValue, PropertyApplication& app)
{
    Button(app.target).m_nLeftMargin = ScriptToInt(L, nValue);
}
void ApplyRightMargin(lua_State* L, int nValue, PropertyApplication& app)
{
    Button(app.target).m_nRightMargin = ScriptToInt(L, nValue);
}

void ApplyAlignment(lua_State* L, int nValue, PropertyApplication& app)
{
    const int nAlignment = PropertyChoice(L, nValue, 2);
    if (nAlignment >= 0)
        Button(app.target).m_nAlignment = nAlignment;
}

void ApplyStyle(lua_State* L, int nValue, PropertyApplication& app)
{
    const int nStyle = PropertyChoice(L, nValue, 1);
    if (nStyle >= 0)
        Button(app.target).m_nStyle = nStyle;
}

void ApplyToggleState(lua_State* L, int nValue, PropertyApplication& app)
{
    app.bDeferredGiven = TRUE;
    app.nDeferred = ScriptToInt(L, nValue);
}

const PropertyKey kKeyButtonFile = {"ButtonFile", LUA_TSTRING, PushButtonFile, ApplyButtonFile};
const PropertyKey kKeyText = {"Text", LUA_TSTRING, PushText, ApplyText};
const PropertyKey kKeyXOffset = {"XOffset", LUA_TNUMBER, PushXOffset, ApplyXOffset};
const PropertyKey kKeyYOffset = {"YOffset", LUA_TNUMBER, PushYOffset, ApplyYOffset};
const PropertyKey kKeyLeftMargin = {"LeftMargin", LUA_TNUMBER, PushLeftMargin, ApplyLeftMargin};
const PropertyKey kKeyRightMargin = {"RightMargin", LUA_TNUMBER, PushRightMargin, ApplyRightMargin};
const PropertyKey kKeyAlignment = {"Alignment", LUA_TNUMBER, PushAlignment, ApplyAlignment};
const PropertyKey kKeyStyle = {"Style", LUA_TNUMBER, PushStyle, ApplyStyle};
const PropertyKey kKeyToggleState = {"ToggleState", LUA_TNUMBER, PushToggleState, ApplyToggleState};

const PropertyKey* const kButtonKeys[] = {
    &kKeyButtonFile,
    &kKeyText,
    &kKeyFontName,
    &kKeyFontSize,
    &kKeyFontStrikeout,
    &kKeyFontUnderline,
    &kKeyFontItalic,
    &kKeyFontAntiAlias,
    &kKeyFontWeight,
    &kKeyFontScript,
    &kKeyXOffset,
    &kKeyYOffset,
    &kKeyLeftMargin,
    &kKeyRightMargin,
    &kKeyAlignment,
    &kKeyStyle,
    &kKeyToggleState,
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

// After the table: the anchor reference, the toggle state when the button
// is now a toggle button, the sound files, then the button file again.
void FinishButton(PropertyApplication& app)
{
    CQuorvelaButtonObject& button = Button(app.target);
    if (app.RectChanged())
        button.SaveAnchorReference();
    if (app.bDeferredGiven && button.m_nStyle == 1)
        SetToggleState(button, app.nDeferred);
    ApplyDeferredSoundFiles(app);
    button.LoadButtonFile();
}

const PropertyKind kButtonKind = {ButtonPropertyTarget, MakePropertyKeyList(kButtonKeys), FinishButton};

CQuorvelaButtonObject* FindButton(LPCTSTR pszName)
{
    return static_cast<CQuorvelaButtonObject*>(ObjectFind(kButton, pszName, FALSE));
}

int button_GetProperties(lua_State* L)
{
    return ObjectGetProperties(L, kButton, kButtonKind);
}

int button_GetState(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 1);
    const CQuorvelaButtonObject* button = FindButton(name);
    ScriptSetLastError(L, button != nullptr ? 0 : kErrorObjectNotFound);
    lua_pushnumber(L, button != nullptr ? button->m_nToggleState : -1);
    return 1;
}

int button_GetText(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 1);
    const CQuorvelaButtonObject* button = FindButton(name);
    ScriptSetLastError(L, button != nullptr ? 0 : kErrorObjectNotFound);
    lua_pushstring(L, button != nullptr ? static_cast<LPCTSTR>(button->m_strText) : "");
    return 1;
}

int button_SetProperties(lua_State* L)
{
    return ObjectSetProperties(L, kButton, byKeyWalk, kButtonKind);
}

int button_SetState(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 1);
    const int state = ScriptOptIntNilIsZero(L, 2, 0);
    CQuorvelaButtonObject* button = FindButton(name);
    if (button == nullptr)
        return ObjectNoResult(L, kErrorObjectNotFound);
    if (button->m_nStyle == 1) {
        SetToggleState(*button, state);
        if (IsRedrawEnabled())
            RedrawActiveWindow(&button->m_rcRect, nullptr, kRedrawFlags);
    }
    return ObjectNoResult(L, 0);
}

// The caption is redrawn whatever the redraw switch says.
int button_SetText(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 2);
    LPCTSTR text = ScriptCheckString(L, 2);
    CQuorvelaButtonObject* button = FindButton(name);
    if (button == nullptr)
        return ObjectNoResult(L, kErrorObjectNotFound);
    button->m_strText = text;
    const HWND window = GetActiveWindowOrFrameHandle();
    if (window != nullptr)
        ::RedrawWindow(window, &button->m_rcRect, nullptr, kRedrawFlags);
    return ObjectNoResult(L, 0);
}

const luaL_Reg kButtonFunctions[] = {{"GetProperties", button_GetProperties},
                                     {"GetState", button_GetState},
                                     {"GetText", button_GetText},
                                     {"SetProperties", button_SetProperties},
                                     {"SetState", button_SetState},
                                     {"SetText", button_SetText},
                                     {nullptr, nullptr}};

}  // namespace

PropertyTarget ButtonPropertyTarget(CQuorvelaBaseObject& object)
{
    auto& button = static_cast<CQuorvelaButtonObject&>(object);
    PropertyTarget target;
    target.pObject = &button;
    target.pHighlightSound = &button.m_nHighlightSound;
    target.pHighlightSoundFile = &button.m_strHighlightSoundFile;
    target.pClickSound = &button.m_nClickSound;
    target.pClickSoundFile = &button.m_strClickSoundFile;
    target.pFont = &button.m_font;
    target.pColors = button.m_colors;
    return target;
}

void RegisterButtonLib(lua_State* L)
{
    ObjectRegisterLibrary(L, "Button", kButtonFunctions, kButton, {kObjectCommonFunctions, kObjectVisibilityFunctions});
}
