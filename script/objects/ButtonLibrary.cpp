// The script library Button.
#include "script/objects/ButtonLibrary.h"

#include "core/document/ObjectCommands.h"
#include "core/script/ScriptFunctionHelpers.h"
#include "objects/CQuorvelaButtonObject.h"
#include "platform/afxwin/AfxWin.h"
#include "script/objects/ObjectLibraryFrame.h"
#include "script/objects/PropertyFields.h"
#include "script/objects/PropertyGroups.h"

#include <lua.hpp>

namespace {

const ObjectLibrary kButton = {CQuorvelaBaseObject::typeButton, nullptr, TRUE};
const UINT kRedrawFlags = RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW;

// The cast is unchecked: it holds only for targets whose object is a button, as
// ButtonPropertyTarget makes them.
CQuorvelaButtonObject& Button(const PropertyTarget& target)
{
    return static_cast<CQuorvelaButtonObject&>(*target.pObject);
}

// Toggle state 0 shows the button up, 1 down; other values keep the look.
void SetToggleState(CQuorvelaButtonObject& button, int nState)
{
    // The number is stored whatever it is. State 5 leaves the picture alone, yet Button.GetState
    // then reports 5.
    button.m_nToggleState = nState;
    if (nState == 0)
        button.m_nVisualState = CQuorvelaButtonObject::stateUpNormal;
    else if (nState == 1)
        button.m_nVisualState = CQuorvelaButtonObject::stateDownNormal;
}

typedef CQuorvelaButtonObject B;
const PropertyKey kKeyLeftMargin = FieldKey<&B::m_nLeftMargin, Integer>("LeftMargin");
const PropertyKey kKeyRightMargin = FieldKey<&B::m_nRightMargin, Integer>("RightMargin");

// Only addresses are gathered here, so keys defined at the end of the file can be listed before
// they are constructed. A new property needs its key in this list to be part of the button's set.
constexpr auto kButtonKeys =
    JoinKeys(&kKeyButtonFile, &kKeyButtonText, kFontKeys, &kKeyButtonXOffset, &kKeyButtonYOffset, &kKeyLeftMargin,
             &kKeyRightMargin, &kKeyButtonAlignment, &kKeyButtonStyle, &kKeyButtonToggleState, kColourKeys, kHeadKeys,
             kMouseKeys, kAnchorKeys);

// After the table: the anchor reference, the toggle state when the button
// is now a toggle button, the sound files, then the button file again.
void FinishButton(PropertyApplication& app)
{
    CQuorvelaButtonObject& button = Button(app.target);
    if (app.RectChanged())
        button.SaveAnchorReference();
    // The toggle state is held back until now because its meaning depends on the style, which may
    // come later in the same table. For a button of style 0 given ToggleState 1 and Style 1, the
    // style is already 1 here, so the button goes down. If the style ends as 0, the given state is
    // ignored.
    if (app.bDeferredGiven && button.m_nStyle == 1)
        SetToggleState(button, app.nDeferred);
    ApplyDeferredSoundFiles(app);
    // Runs after every property change, even one that names no button file.
    button.LoadButtonFile();
}

// Ties together what the shared get and set functions need for a button: how to reach its fields,
// which keys it has and what to do once the table is applied.
const PropertyKind kButtonKind = {ButtonPropertyTarget, MakePropertyKeyList(kButtonKeys), FinishButton};

// The cast relies on kButton, which carries the button type for the search. A null result stays
// null, so callers must test it.
CQuorvelaButtonObject* FindButton(lua_State* L, LPCTSTR pszName)
{
    return static_cast<CQuorvelaButtonObject*>(ObjectFind(L, kButton, pszName, FALSE));
}

int button_GetProperties(lua_State* L)
{
    return ObjectGetProperties(L, kButton, kButtonKind);
}

// Reports the stored toggle state without looking at the style. A missing button gives -1 and an
// error; as SetState can store -1 too, the last error is the sure sign.
int button_GetState(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 1);
    const CQuorvelaButtonObject* button = FindButton(L, name);
    ScriptSetLastError(L, button != nullptr ? 0 : kErrorObjectNotFound);
    lua_pushnumber(L, button != nullptr ? button->m_nToggleState : -1);
    return 1;
}

// A missing button and an empty caption both return an empty string; the last error tells them
// apart.
int button_GetText(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 1);
    const CQuorvelaButtonObject* button = FindButton(L, name);
    ScriptSetLastError(L, button != nullptr ? 0 : kErrorObjectNotFound);
    // The cast gives both branches the same type, a plain character pointer; Lua makes its own
    // copy of the text.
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
    // The state may be left out and then counts as 0, which shows a toggle button up.
    const int state = ScriptOptIntNilIsZero(L, 2, 0);
    CQuorvelaButtonObject* button = FindButton(L, name);
    if (button == nullptr)
        return ObjectNoResult(L, kErrorObjectNotFound);
    // Only style 1 has a toggle state to set. For the other style the call changes nothing and
    // still reports success.
    if (button->m_nStyle == 1) {
        SetToggleState(*button, state);
        // With redrawing switched off the new state is kept but not painted here.
        if (IsRedrawEnabled(RuntimeDocOf(L)))
            RedrawActiveWindow(&button->m_rcRect, nullptr, kRedrawFlags);
    }
    return ObjectNoResult(L, 0);
}

// The caption is redrawn whatever the redraw switch says.
int button_SetText(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 2);
    LPCTSTR text = ScriptCheckString(L, 2);
    CQuorvelaButtonObject* button = FindButton(L, name);
    if (button == nullptr)
        return ObjectNoResult(L, kErrorObjectNotFound);
    // Stored before the window is looked up, so the caption changes even if there is no window to
    // repaint.
    button->m_strText = text;
    const HWND window = GetActiveWindowOrFrameHandle();
    // RDW_UPDATENOW paints before the call returns, so the script's next statement runs with the
    // new caption already on screen.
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

// These keys stand outside the unnamed namespace, so they can be shared with other code; the
// margin keys above belong to this file alone.
const PropertyKey kKeyButtonFile = FieldKey<&B::m_strButtonFile, String>("ButtonFile");
const PropertyKey kKeyButtonText = FieldKey<&B::m_strText, String>("Text");
const PropertyKey kKeyButtonXOffset = FieldKey<&B::m_nXOffset, Integer>("XOffset");
const PropertyKey kKeyButtonYOffset = FieldKey<&B::m_nYOffset, Integer>("YOffset");
const PropertyKey kKeyButtonAlignment = FieldKey<&B::m_nAlignment, Range<0, 2>>("Alignment");
const PropertyKey kKeyButtonStyle = FieldKey<&B::m_nStyle, Range<0, 1>>("Style");
// Waits for the style the whole table leaves.
const PropertyKey kKeyButtonToggleState = DeferredKey<&B::m_nToggleState, Integer>("ToggleState");

// Fills the target with pointers into the button itself, so writes through it change the object at
// once and it must not outlive the button. Sounds, font and colours are passed separately so that
// shared property keys can reach them without knowing the button class.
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
    // The button's own functions are joined by the common object functions and the visibility
    // functions, so those are not in the table above.
    ObjectRegisterLibrary(L, "Button", kButtonFunctions, kButton, {kObjectCommonFunctions, kObjectVisibilityFunctions});
}
