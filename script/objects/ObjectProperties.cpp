// Properties tables of the page-object libraries.
#include "script/objects/ObjectProperties.h"

#include "core/document/CRuntimeDoc.h"
#include "core/document/ObjectCommands.h"
#include "core/script/ScriptFunctionHelpers.h"
#include "core/view/CRuntimeView.h"
#include "objects/CQuorvelaBaseObject.h"
#include "platform/afxwin/AfxWin.h"
#include "ui/font/CQZFont.h"

#include <lua.hpp>

#include <cmath>
#include <cstdint>

namespace {

// RDW_UPDATENOW has the window painted during the call instead of at the next WM_PAINT, so a
// change shows even while a script keeps the message loop waiting.
const UINT kRedrawFlags = RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW;

// These index PropertyTarget::pColors, so the order here must match the order of a kind's colour
// array.
enum ColorSlot { colorNormal, colorHighlight, colorDown, colorDisabled };
// Scripts write these numbers themselves, and ApplySoundMode accepts the range from the first to
// the last, so the values must stay contiguous.
enum SoundMode { soundNone = 0, soundStandard = 1, soundOwnFile = 2 };

// Dereferences without a test: whoever builds a PropertyTarget for the functions below must have a
// non-null object. The entry points return before that when they have none.
CQuorvelaBaseObject& Object(const PropertyTarget& target)
{
    return *target.pObject;
}

// Values. A number key's value is truncated toward zero and clamped like
// every script number.
int IntValue(lua_State* L, int nValue)
{
    return ScriptToInt(L, nValue);
}

// A double holds each int and each 32-bit unsigned value exactly, so no number read here loses
// digits on its way to Lua.
void PushNumber(lua_State* L, double value)
{
    lua_pushnumber(L, value);
}

// Readers.
void PushObjectName(lua_State* L, const PropertyTarget& t)
{
    lua_pushstring(L, Object(t).m_strObjectName);
}
void PushEnabled(lua_State* L, const PropertyTarget& t)
{
    lua_pushboolean(L, Object(t).m_bEnabled);
}
void PushVisible(lua_State* L, const PropertyTarget& t)
{
    lua_pushboolean(L, Object(t).m_bVisible);
}
void PushX(lua_State* L, const PropertyTarget& t)
{
    // Scripts see page coordinates: with the page origin at 30, a left edge of 130 reads as 100.
    // ApplyX adds the origin back, so writing a value just read leaves the object where it is. The
    // subtraction is done in double, so extreme edges cannot overflow a LONG.
    PushNumber(L, static_cast<double>(Object(t).m_rcRect.left) - GetPageOrigin().x);
}
void PushY(lua_State* L, const PropertyTarget& t)
{
    PushNumber(L, static_cast<double>(Object(t).m_rcRect.top) - GetPageOrigin().y);
}
void PushWidth(lua_State* L, const PropertyTarget& t)
{
    PushNumber(L, static_cast<double>(Object(t).m_rcRect.right) - Object(t).m_rcRect.left);
}
void PushHeight(lua_State* L, const PropertyTarget& t)
{
    PushNumber(L, static_cast<double>(Object(t).m_rcRect.bottom) - Object(t).m_rcRect.top);
}
void PushTooltipText(lua_State* L, const PropertyTarget& t)
{
    lua_pushstring(L, Object(t).m_strTooltipText);
}
void PushCursor(lua_State* L, const PropertyTarget& t)
{
    PushNumber(L, Object(t).m_nCursor);
}
void PushHighlightSound(lua_State* L, const PropertyTarget& t)
{
    // The sound, font and colour readers and appliers follow their pointer unchecked. A kind that
    // lists one of these keys must fill the matching PropertyTarget field in its pfnTarget.
    PushNumber(L, *t.pHighlightSound);
}
void PushHighlightSoundFile(lua_State* L, const PropertyTarget& t)
{
    lua_pushstring(L, *t.pHighlightSoundFile);
}
void PushClickSound(lua_State* L, const PropertyTarget& t)
{
    PushNumber(L, *t.pClickSound);
}
void PushClickSoundFile(lua_State* L, const PropertyTarget& t)
{
    lua_pushstring(L, *t.pClickSoundFile);
}
void PushFontName(lua_State* L, const PropertyTarget& t)
{
    lua_pushstring(L, t.pFont->m_strFaceName);
}
void PushFontSize(lua_State* L, const PropertyTarget& t)
{
    // The font stores a height, not points. ApplyFontSize converts with the same desktop
    // resolution, so both directions use one scale.
    PushNumber(L, FontHeightToPoints(t.pFont->m_nHeight, GetDesktopPixelsPerInch()));
}
void PushFontWeight(lua_State* L, const PropertyTarget& t)
{
    PushNumber(L, t.pFont->m_nWeight);
}
void PushFontItalic(lua_State* L, const PropertyTarget& t)
{
    lua_pushboolean(L, t.pFont->m_bItalic);
}
void PushFontUnderline(lua_State* L, const PropertyTarget& t)
{
    lua_pushboolean(L, t.pFont->m_bUnderline);
}
void PushFontStrikeout(lua_State* L, const PropertyTarget& t)
{
    lua_pushboolean(L, t.pFont->m_bStrikeOut);
}
void PushFontAntiAlias(lua_State* L, const PropertyTarget& t)
{
    lua_pushboolean(L, t.pFont->m_bAntialias);
}
void PushFontScript(lua_State* L, const PropertyTarget& t)
{
    PushNumber(L, t.pFont->m_nCharSet);
}
// Slot is fixed at compile time, which makes each instance a plain function that fits
// PropertyKey::pfnPush. The value is pushed as unsigned: 0xFFFFFFFF reads as 4294967295, not as
// -1.
template <int Slot>
void PushColor(lua_State* L, const PropertyTarget& t)
{
    PushNumber(L, static_cast<uint32_t>(t.pColors[Slot]));
}
template <int Flag>
void PushResize(lua_State* L, const PropertyTarget& t)
{
    // The four anchors share m_nResizeFlags, and each instance tests its own mask.
    lua_pushboolean(L, (Object(t).m_nResizeFlags & Flag) != 0);
}
void PushWindowHandle(lua_State* L, const PropertyTarget& t)
{
    // An object without a control window reads as 0, not nil, so scripts can count on a number
    // here.
    const CWnd* control = Object(t).GetControlWnd(TRUE);
    PushNumber(L,
               static_cast<double>(reinterpret_cast<uintptr_t>(control != nullptr ? control->GetSafeHwnd() : nullptr)));
}

// Appliers.
void ApplyEnabled(lua_State* L, int nValue, PropertyApplication& app)
{
    CQuorvelaBaseObject& object = Object(app.target);
    const BOOL enabled = lua_toboolean(L, nValue);
    // Creation stores the bare flag. A live application passes the setter the object that the
    // document finds by name and type; when the state has no document, the flag and nCode stay as
    // they were.
    if (!app.bLive)
        object.m_bEnabled = enabled;
    else if (CRuntimeDoc* doc = RuntimeDocOf(L))
        app.nCode = SetObjectEnabled(doc, doc->FindObject(object.m_strObjectName, object.m_nType), enabled, FALSE);
}

// Unlike Enabled, this raises bChanged for every value that fits, even one equal to the present
// flag.
void ApplyVisible(lua_State* L, int nValue, PropertyApplication& app)
{
    CQuorvelaBaseObject& object = Object(app.target);
    const BOOL visible = lua_toboolean(L, nValue);
    if (!app.bLive)
        object.m_bVisible = visible;
    else if (CRuntimeDoc* doc = RuntimeDocOf(L))
        app.nCode = SetObjectVisible(doc, doc->FindObject(object.m_strObjectName, object.m_nType), visible, FALSE);
    // Shown or hidden, the object's area is drawn again; the appliers'
    // callers redraw from this flag.
    app.bChanged = TRUE;
}

// Moves one axis of the rectangle so that its near edge is at the page
// coordinate plus the origin; the size stays.
void MoveEdges(LONG& nearEdge, LONG& farEdge, int coordinate, int origin, PropertyApplication& app)
{
    // With origin 30 and edges 130 to 230, X = 50 gives a new near edge of 80 and a far edge of
    // 230 + 80 - 130 = 180, so the width of 100 is kept. The sums are made in 64 bits so that they
    // cannot overflow before ClampCoordinate sees them.
    const LONG newNear = ClampCoordinate(static_cast<long long>(coordinate) + origin);
    // Writing the present position leaves bMoved clear, so callers that redraw from that flag do
    // nothing for it.
    if (newNear == nearEdge)
        return;
    // The far edge has to be worked out first, because the shift is measured from the old near
    // edge.
    farEdge = ClampCoordinate(static_cast<long long>(farEdge) + newNear - nearEdge);
    nearEdge = newNear;
    app.bMoved = TRUE;
}

// The far edge at the near edge plus the size, for a size of at least 0
// that differs from the present one.
void SizeEdges(LONG nearEdge, LONG& farEdge, int size, PropertyApplication& app)
{
    // With edges 80 and 180, a size of 100 returns here and 150 puts the far edge at 230. Zero is
    // accepted and brings the far edge onto the near one.
    if (size < 0 || static_cast<long long>(farEdge) - nearEdge == size)
        return;
    farEdge = ClampCoordinate(static_cast<long long>(nearEdge) + size);
    app.bResized = TRUE;
}

// X and Y keep the size while Width and Height keep the near edge, so position and size in one
// table give the same rectangle whichever is applied first. The key walk needs this, since its
// order is the table's own.
void ApplyX(lua_State* L, int nValue, PropertyApplication& app)
{
    RECT& rect = Object(app.target).m_rcRect;
    MoveEdges(rect.left, rect.right, IntValue(L, nValue), GetPageOrigin().x, app);
}

void ApplyY(lua_State* L, int nValue, PropertyApplication& app)
{
    RECT& rect = Object(app.target).m_rcRect;
    MoveEdges(rect.top, rect.bottom, IntValue(L, nValue), GetPageOrigin().y, app);
}

void ApplyWidth(lua_State* L, int nValue, PropertyApplication& app)
{
    RECT& rect = Object(app.target).m_rcRect;
    SizeEdges(rect.left, rect.right, IntValue(L, nValue), app);
}

void ApplyHeight(lua_State* L, int nValue, PropertyApplication& app)
{
    RECT& rect = Object(app.target).m_rcRect;
    SizeEdges(rect.top, rect.bottom, IntValue(L, nValue), app);
}

void ApplyTooltipText(lua_State* L, int nValue, PropertyApplication& app)
{
    // lua_tostring cannot return null here, as ValueFits has let through only strings and numbers.
    // A number is turned into a string in its own stack slot; that slot holds the value, not the
    // key, so a walk in progress is not disturbed.
    Object(app.target).m_strTooltipText = lua_tostring(L, nValue);
}

void ApplyCursor(lua_State* L, int nValue, PropertyApplication& app)
{
    Object(app.target).m_nCursor = IntValue(L, nValue);
}

// Anything outside the range leaves the mode as it was: 3 and -1 are ignored, while 1.9 has
// already been truncated to 1 and is taken.
void ApplySoundMode(int& mode, int value)
{
    if (value >= soundNone && value <= soundOwnFile)
        mode = value;
}

void ApplyHighlightSound(lua_State* L, int nValue, PropertyApplication& app)
{
    ApplySoundMode(*app.target.pHighlightSound, IntValue(L, nValue));
}

void ApplyClickSound(lua_State* L, int nValue, PropertyApplication& app)
{
    ApplySoundMode(*app.target.pClickSound, IntValue(L, nValue));
}

// Only sets the text aside. In a key walk the mode may come after the file, so whether the file
// counts is settled in ApplyDeferredSoundFiles.
void ApplyHighlightSoundFile(lua_State* L, int nValue, PropertyApplication& app)
{
    app.bHighlightSoundFileGiven = TRUE;
    app.strHighlightSoundFile = lua_tostring(L, nValue);
}

void ApplyClickSoundFile(lua_State* L, int nValue, PropertyApplication& app)
{
    app.bClickSoundFileGiven = TRUE;
    app.strClickSoundFile = lua_tostring(L, nValue);
}

// The font appliers write straight into the kind's CQZFont and raise no flag in app. An empty name
// is ignored, so the font keeps the face it has.
void ApplyFontName(lua_State* L, int nValue, PropertyApplication& app)
{
    const CString name = lua_tostring(L, nValue);
    if (!name.IsEmpty())
        app.target.pFont->m_strFaceName = name;
}

void ApplyFontSize(lua_State* L, int nValue, PropertyApplication& app)
{
    // The size is cut to whole points before it is converted: 10.7 gives the same height as 10.
    app.target.pFont->m_nHeight = FontPointsToHeight(IntValue(L, nValue), GetDesktopPixelsPerInch());
}

void ApplyFontWeight(lua_State* L, int nValue, PropertyApplication& app)
{
    app.target.pFont->m_nWeight = IntValue(L, nValue);
}

void ApplyFontItalic(lua_State* L, int nValue, PropertyApplication& app)
{
    app.target.pFont->m_bItalic = lua_toboolean(L, nValue) ? 1 : 0;
}

void ApplyFontUnderline(lua_State* L, int nValue, PropertyApplication& app)
{
    app.target.pFont->m_bUnderline = lua_toboolean(L, nValue) ? 1 : 0;
}

void ApplyFontStrikeout(lua_State* L, int nValue, PropertyApplication& app)
{
    app.target.pFont->m_bStrikeOut = lua_toboolean(L, nValue) ? 1 : 0;
}

void ApplyFontAntiAlias(lua_State* L, int nValue, PropertyApplication& app)
{
    app.target.pFont->m_bAntialias = lua_toboolean(L, nValue);
}

void ApplyFontScript(lua_State* L, int nValue, PropertyApplication& app)
{
    // Only the low byte is kept: 238 stays 238, 256 becomes 0 and -1 becomes 255.
    app.target.pFont->m_nCharSet = static_cast<BYTE>(IntValue(L, nValue) & 0xFF);
}

template <int Slot>
void ApplyColor(lua_State* L, int nValue, PropertyApplication& app)
{
    app.target.pColors[Slot] = PropertyColorValue(L, nValue);
}

// The anchors are written through the object's own setters, not into m_nResizeFlags, the field
// PushResize reads.
void ApplyResizeLeft(lua_State* L, int nValue, PropertyApplication& app)
{
    Object(app.target).SetResizeLeft(lua_toboolean(L, nValue));
}
void ApplyResizeTop(lua_State* L, int nValue, PropertyApplication& app)
{
    Object(app.target).SetResizeTop(lua_toboolean(L, nValue));
}
void ApplyResizeRight(lua_State* L, int nValue, PropertyApplication& app)
{
    Object(app.target).SetResizeRight(lua_toboolean(L, nValue));
}
void ApplyResizeBottom(lua_State* L, int nValue, PropertyApplication& app)
{
    Object(app.target).SetResizeBottom(lua_toboolean(L, nValue));
}

// Whether a value is one the key applies: numeric strings pass for numbers,
// numbers for strings, only true booleans for booleans, anything for a key
// that takes any type.
bool ValueFits(lua_State* L, int nValue, int nLuaType)
{
    // "12" fits a number key, but 1 does not fit a boolean key. In a key lookup an absent key
    // arrives as nil: it fits no typed key, so a missing Enabled is not taken for false. It does
    // fit a LUA_TNONE key, whose applier must therefore cope with nil.
    switch (nLuaType) {
    case LUA_TNONE: return true;
    case LUA_TNUMBER: return lua_isnumber(L, nValue) != 0;
    case LUA_TSTRING: return lua_isstring(L, nValue) != 0;
    default: return lua_type(L, nValue) == nLuaType;
    }
}

// The value on top of the stack applied by the key, when it fits.
void ApplyTopValue(lua_State* L, const PropertyKey& key, PropertyApplication& app)
{
    // The applier gets an absolute index rather than -1, so the value stays reachable when the
    // applier pushes something of its own. Read-only keys and values of the wrong type are passed
    // over without an error.
    if (key.pfnApply != nullptr && ValueFits(L, -1, key.nLuaType))
        key.pfnApply(L, lua_gettop(L), app);
}

// The comparison is case-sensitive, so "visible" does not find "Visible". Null means the name is
// not in this kind's list, even if another kind has it.
const PropertyKey* FindKey(const PropertyKeyList& keys, LPCSTR pszName)
{
    for (size_t i = 0; i < keys.nCount; ++i) {
        if (strcmp(keys.pKeys[i]->pszName, pszName) == 0)
            return keys.pKeys[i];
    }
    return nullptr;
}

void Redraw(const RECT& rect)
{
    RedrawActiveWindow(&rect, nullptr, kRedrawFlags);
}

}  // namespace

// Without an applier the key is ignored by both ways of applying. A table from GetProperties can
// thus be handed back to SetProperties with its ObjectName and WindowHandle still in it.
const PropertyKey kKeyObjectName = {"ObjectName", LUA_TSTRING, PushObjectName, nullptr};
const PropertyKey kKeyEnabled = {"Enabled", LUA_TBOOLEAN, PushEnabled, ApplyEnabled};
const PropertyKey kKeyVisible = {"Visible", LUA_TBOOLEAN, PushVisible, ApplyVisible};
const PropertyKey kKeyX = {"X", LUA_TNUMBER, PushX, ApplyX};
const PropertyKey kKeyY = {"Y", LUA_TNUMBER, PushY, ApplyY};
const PropertyKey kKeyWidth = {"Width", LUA_TNUMBER, PushWidth, ApplyWidth};
const PropertyKey kKeyHeight = {"Height", LUA_TNUMBER, PushHeight, ApplyHeight};
const PropertyKey kKeyTooltipText = {"TooltipText", LUA_TSTRING, PushTooltipText, ApplyTooltipText};
const PropertyKey kKeyCursor = {"Cursor", LUA_TNUMBER, PushCursor, ApplyCursor};
const PropertyKey kKeyHighlightSound = {"HighlightSound", LUA_TNUMBER, PushHighlightSound, ApplyHighlightSound};
const PropertyKey kKeyHighlightSoundFile = {"HighlightSoundFile", LUA_TSTRING, PushHighlightSoundFile,
                                            ApplyHighlightSoundFile};
const PropertyKey kKeyClickSound = {"ClickSound", LUA_TNUMBER, PushClickSound, ApplyClickSound};
const PropertyKey kKeyClickSoundFile = {"ClickSoundFile", LUA_TSTRING, PushClickSoundFile, ApplyClickSoundFile};
const PropertyKey kKeyFontName = {"FontName", LUA_TSTRING, PushFontName, ApplyFontName};
const PropertyKey kKeyFontSize = {"FontSize", LUA_TNUMBER, PushFontSize, ApplyFontSize};
const PropertyKey kKeyFontWeight = {"FontWeight", LUA_TNUMBER, PushFontWeight, ApplyFontWeight};
const PropertyKey kKeyFontItalic = {"FontItalic", LUA_TBOOLEAN, PushFontItalic, ApplyFontItalic};
const PropertyKey kKeyFontUnderline = {"FontUnderline", LUA_TBOOLEAN, PushFontUnderline, ApplyFontUnderline};
const PropertyKey kKeyFontStrikeout = {"FontStrikeout", LUA_TBOOLEAN, PushFontStrikeout, ApplyFontStrikeout};
const PropertyKey kKeyFontAntiAlias = {"FontAntiAlias", LUA_TBOOLEAN, PushFontAntiAlias, ApplyFontAntiAlias};
const PropertyKey kKeyFontScript = {"FontScript", LUA_TNUMBER, PushFontScript, ApplyFontScript};
const PropertyKey kKeyColorNormal = {"ColorNormal", LUA_TNUMBER, PushColor<colorNormal>, ApplyColor<colorNormal>};
const PropertyKey kKeyColorHighlight = {"ColorHighlight", LUA_TNUMBER, PushColor<colorHighlight>,
                                        ApplyColor<colorHighlight>};
const PropertyKey kKeyColorDown = {"ColorDown", LUA_TNUMBER, PushColor<colorDown>, ApplyColor<colorDown>};
const PropertyKey kKeyColorDisabled = {"ColorDisabled", LUA_TNUMBER, PushColor<colorDisabled>,
                                       ApplyColor<colorDisabled>};
const PropertyKey kKeyResizeLeft = {"ResizeLeft", LUA_TBOOLEAN, PushResize<CQuorvelaBaseObject::resizeLeft>,
                                    ApplyResizeLeft};
const PropertyKey kKeyResizeTop = {"ResizeTop", LUA_TBOOLEAN, PushResize<CQuorvelaBaseObject::resizeTop>,
                                   ApplyResizeTop};
const PropertyKey kKeyResizeRight = {"ResizeRight", LUA_TBOOLEAN, PushResize<CQuorvelaBaseObject::resizeRight>,
                                     ApplyResizeRight};
const PropertyKey kKeyResizeBottom = {"ResizeBottom", LUA_TBOOLEAN, PushResize<CQuorvelaBaseObject::resizeBottom>,
                                      ApplyResizeBottom};
const PropertyKey kKeyWindowHandle = {"WindowHandle", LUA_TNUMBER, PushWindowHandle, nullptr};

// Keeps the low 32 bits of the whole part: 255.9 gives 255, 4294967296 + 255 also gives 255, and
// -1 gives 0xFFFFFFFF.
COLORREF PropertyColorValue(lua_State* L, int nValue)
{
    const double value = std::trunc(lua_tonumber(L, nValue));
    // The limit lies just below 2^63, so the cast to int64_t that follows is defined. The test is
    // negated so that NaN, which fails every comparison, also ends here and gives 0, as the
    // infinities do.
    if (!(std::fabs(value) < 9.2e18))
        return 0;
    // The step through int64_t matters: converting a negative or too large double directly to
    // uint32_t is undefined, while narrowing an integer wraps modulo 2^32.
    return static_cast<COLORREF>(static_cast<uint32_t>(static_cast<int64_t>(value)));
}

// With nLast 3, a value of 2.9 gives 2, -0.5 gives 0 and 4 gives -1. The caller decides what to do
// with -1.
int PropertyChoice(lua_State* L, int nValue, int nLast)
{
    const int nChoice = IntValue(L, nValue);
    return nChoice >= 0 && nChoice <= nLast ? nChoice : -1;
}

// The rectangle is copied before any key is applied, so app has to be built before the table is
// read. The target must already hold an object.
PropertyApplication::PropertyApplication(const PropertyTarget& applied) : target(applied)
{
    rcBefore = Object(target).m_rcRect;
}

// Compares the start with the present state instead of relying on bMoved and bResized, so a change
// made by a kind's own keys or its finishing counts as well.
BOOL PropertyApplication::RectChanged() const
{
    const RECT& rect = Object(target).m_rcRect;
    return rect.left != rcBefore.left || rect.top != rcBefore.top || rect.right != rcBefore.right ||
           rect.bottom != rcBefore.bottom;
}

void PushProperties(lua_State* L, const PropertyTarget& target, const PropertyKeyList& keys)
{
    lua_createtable(L, 0, 0);
    for (size_t i = 0; i < keys.nCount; ++i) {
        // Each reader must push exactly one value: lua_setfield pops it and expects the table
        // right below it, at -2.
        keys.pKeys[i]->pfnPush(L, target);
        lua_setfield(L, -2, keys.pKeys[i]->pszName);
    }
}

void WalkProperties(lua_State* L, int nTable, const PropertyKeyList& keys, PropertyApplication& app)
{
    // Set before the first key so that appliers and the finishing find the document; it is null
    // when the state has none.
    app.pDocument = RuntimeDocOf(L);
    // A nil key starts the traversal. From here lua_next swaps the key on the stack for the next
    // key and its value, which is why nTable must be absolute.
    lua_pushnil(L);
    while (lua_next(L, nTable) != 0) {
        // Only string keys are read as text: converting another key in
        // place would break the walk.
        const PropertyKey* key = lua_type(L, -2) == LUA_TSTRING ? FindKey(keys, lua_tostring(L, -2)) : nullptr;
        if (key != nullptr)
            ApplyTopValue(L, *key, app);
        // Removes the value only, whether it was applied or not; the key has to stay for the next
        // lua_next.
        lua_pop(L, 1);
    }
}

// lua_gettable honours an __index metamethod, so values a table inherits are applied here, while
// the key walk sees only entries stored in the table itself.
void LookUpProperties(lua_State* L, int nTable, const PropertyKeyList& keys, PropertyApplication& app)
{
    app.pDocument = RuntimeDocOf(L);
    for (size_t i = 0; i < keys.nCount; ++i) {
        if (keys.pKeys[i]->pfnApply == nullptr)
            continue;
        lua_pushstring(L, keys.pKeys[i]->pszName);
        // Replaces the pushed name with its value, or nil, so the single pop below restores the
        // stack.
        lua_gettable(L, nTable);
        ApplyTopValue(L, *keys.pKeys[i], app);
        lua_pop(L, 1);
    }
}

// Must run after the last key. {HighlightSoundFile = "a.wav", HighlightSound = 2} stores the file
// in either order; with HighlightSound = 1 the text is dropped and the object keeps its earlier
// file. The pointers are followed only when a file was given, so kinds without sounds may pass
// through here too.
void ApplyDeferredSoundFiles(PropertyApplication& app)
{
    const PropertyTarget& target = app.target;
    if (app.bHighlightSoundFileGiven && *target.pHighlightSound == soundOwnFile)
        *target.pHighlightSoundFile = app.strHighlightSoundFile;
    if (app.bClickSoundFileGiven && *target.pClickSound == soundOwnFile)
        *target.pClickSoundFile = app.strClickSoundFile;
}

// Gives such kinds something to point pfnFinish at, since ObjectSetProperties calls it without a
// null test.
void FinishNothing(PropertyApplication&) {}

// No pfnFinish is run and app ends with the call, so this suits kinds whose keys take full effect
// as they are applied. PDF, which puts off its view, has an applier of its own.
int ApplyPropertiesByLookup(const PropertyTarget& target, lua_State* L, int nTable, BOOL bLive,
                            const PropertyKeyList& keys, BYTE& changed, BYTE& moved, BYTE& resized, BYTE& rectChanged)
{
    if (target.pObject == nullptr || L == nullptr)
        return kErrorNoApplierTarget;
    ScriptCheckTable(L, nTable);
    PropertyApplication app(target);
    app.bLive = bLive;
    LookUpProperties(L, nTable, keys, app);
    changed = app.bChanged ? 1 : 0;
    moved = app.bMoved ? 1 : 0;
    resized = app.bResized ? 1 : 0;
    rectChanged = app.RectChanged() ? 1 : 0;
    return app.nCode;
}

int ObjectGetProperties(lua_State* L, const ObjectLibrary& library, const PropertyKind& kind)
{
    LPCTSTR name = ObjectBeginCall(L, 1);
    CQuorvelaBaseObject* object = ObjectFind(L, library, name, TRUE);
    if (object == nullptr)
        return ObjectNilResult(L, kErrorObjectNotFound);
    ScriptSetLastError(L, 0);
    PushProperties(L, kind.pfnTarget(*object), kind.keys);
    return 1;
}

int ObjectSetProperties(lua_State* L, const ObjectLibrary& library, PropertiesWay way, const PropertyKind& kind,
                        void (*pfnBegin)(PropertyApplication& app))
{
    // Comes before the arguments are looked at, so without a document the script gets no result
    // and the object is not searched for.
    if (way == byKeyLookup && !ObjectCheckDocument(L))
        return 0;
    LPCTSTR name = ObjectBeginCall(L, 2);
    ScriptCheckTable(L, 2);
    // Read before the table is applied, so nothing the appliers or the finishing do can alter the
    // decision for this call.
    const BOOL redraw = library.bRedraw && IsRedrawEnabled(RuntimeDocOf(L));
    CQuorvelaBaseObject* object = ObjectFind(L, library, name, TRUE);
    if (object == nullptr)
        return ObjectNoResult(L, kErrorObjectNotFound);
    PropertyApplication app(kind.pfnTarget(*object));
    // app already holds the old rectangle, and the object is still untouched at this point.
    if (pfnBegin != nullptr)
        pfnBegin(app);
    if (way == byKeyWalk)
        WalkProperties(L, 2, kind.keys, app);
    else
        LookUpProperties(L, 2, kind.keys, app);
    // Finishing comes before the redraw and the return, so what it changes is drawn and a code it
    // sets is the one reported.
    kind.pfnFinish(app);
    if (redraw) {
        // The area the object has left must be painted as well, or its old image would stay on the
        // page. The new area is painted even when the table changed nothing.
        if (app.RectChanged())
            Redraw(app.rcBefore);
        Redraw(object->m_rcRect);
    }
    return ObjectNoResult(L, app.nCode);
}
