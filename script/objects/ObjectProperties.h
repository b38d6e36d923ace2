// Properties tables of the page-object libraries: the keys every kind shares
// (identity, state, geometry, tooltip and cursor, sounds, font, colours,
// anchors, window), GetProperties, and the two ways SetProperties applies a
// table: the key walk (the table's own order) and the key lookup (the kind's
// order), the latter also behind the property appliers of object creation.
#pragma once

#include "platform/afx/Afx.h"
#include "script/objects/ObjectLibraryFrame.h"

#include <cstddef>

class CQZFont;
class CRuntimeDoc;
struct lua_State;

// What a table is read from or applied to: the object, and the fields of its
// kind that the shared key groups reach (null when the kind lacks the group).
struct PropertyTarget
{
    CQuorvelaBaseObject* pObject = nullptr;
    int* pHighlightSound = nullptr;
    CString* pHighlightSoundFile = nullptr;
    int* pClickSound = nullptr;
    CString* pClickSoundFile = nullptr;
    CQZFont* pFont = nullptr;
    COLORREF* pColors = nullptr;  // normal, highlight, down, disabled
};

// One application of a table to an object.
struct PropertyApplication
{
    PropertyTarget target;
    // SetProperties on an object that may be shown: Enabled and Visible go
    // through the document's setters (no redraw of their own). Object
    // creation stores the flags directly.
    BOOL bLive = TRUE;
    RECT rcBefore = {};
    int nCode = 0;          // of the last Enabled or Visible setter
    BOOL bChanged = FALSE;  // a key that needs the object redrawn: Visible, and the kind's own
    BOOL bMoved = FALSE;    // X or Y changed the rectangle
    BOOL bResized = FALSE;  // Width or Height changed the rectangle
    UINT nKindMarks = 0;    // what a kind's own keys leave for its finishing
    // Sound files wait for the modes the whole table leaves.
    BOOL bHighlightSoundFileGiven = FALSE;
    CString strHighlightSoundFile;
    BOOL bClickSoundFileGiven = FALSE;
    CString strClickSoundFile;
    // A kind's number key that waits for the whole table (the Button's
    // ToggleState waits for the style the table leaves).
    BOOL bDeferredGiven = FALSE;
    int nDeferred = 0;
    CString strDeferred;  // a kind's text key that waits likewise
    CString strTaken;     // what a kind took from the object before the table
    // The document of the state whose table is applied, for the finishing
    // steps that change the object through it; the walk sets it.
    CRuntimeDoc* pDocument = nullptr;

    explicit PropertyApplication(const PropertyTarget& applied);
    BOOL RectChanged() const;
};

// One key of a properties table: how GetProperties reads it and, unless it
// is read only, how SetProperties applies a value of its Lua type.
struct PropertyKey
{
    LPCSTR pszName;
    int nLuaType;  // LUA_TNUMBER, LUA_TSTRING or LUA_TBOOLEAN; LUA_TNONE takes a value of any type
    void (*pfnPush)(lua_State* L, const PropertyTarget& target);
    void (*pfnApply)(lua_State* L, int nValue, PropertyApplication& app);  // null: never applied
};

// A kind's keys in the order its GetProperties sets them.
struct PropertyKeyList
{
    const PropertyKey* const* pKeys;
    size_t nCount;
};
template <size_t N>
PropertyKeyList MakePropertyKeyList(const PropertyKey* const (&keys)[N])
{
    return {keys, N};
}

// The shared keys.
extern const PropertyKey kKeyObjectName, kKeyEnabled, kKeyVisible, kKeyX, kKeyY, kKeyWidth, kKeyHeight, kKeyTooltipText,
    kKeyCursor, kKeyHighlightSound, kKeyHighlightSoundFile, kKeyClickSound, kKeyClickSoundFile, kKeyFontName,
    kKeyFontSize, kKeyFontWeight, kKeyFontItalic, kKeyFontUnderline, kKeyFontStrikeout, kKeyFontAntiAlias,
    kKeyFontScript, kKeyColorNormal, kKeyColorHighlight, kKeyColorDown, kKeyColorDisabled, kKeyResizeLeft,
    kKeyResizeTop, kKeyResizeRight, kKeyResizeBottom, kKeyWindowHandle;

// A colour number of any size kept in 32 bits, as the system keeps it.
COLORREF PropertyColorValue(lua_State* L, int nValue);
// The value of a number key that takes only 0 to nLast: truncated toward
// zero like every script number, then -1 when it lies outside.
int PropertyChoice(lua_State* L, int nValue, int nLast);

// A new table of the target's keys, in the list's order.
void PushProperties(lua_State* L, const PropertyTarget& target, const PropertyKeyList& keys);
// The key walk: every string key of the table at the (absolute) index that
// equals one of the list exactly, in the table's order.
void WalkProperties(lua_State* L, int nTable, const PropertyKeyList& keys, PropertyApplication& app);
// The key lookup: each key of the list, in the list's order.
void LookUpProperties(lua_State* L, int nTable, const PropertyKeyList& keys, PropertyApplication& app);
// The sound files the table gave, kept only where the mode is now 2.
void ApplyDeferredSoundFiles(PropertyApplication& app);
// The finishing of a kind whose keys leave nothing for after the table.
void FinishNothing(PropertyApplication& app);

// The contract of the property appliers that SetProperties shares with
// object creation: 1126 without an object or a state (the flags untouched);
// otherwise the table slot is checked, the flags cleared, the keys looked up
// and the code of the last Enabled or Visible setter returned.
int ApplyPropertiesByLookup(const PropertyTarget& target, lua_State* L, int nTable, BOOL bLive,
                            const PropertyKeyList& keys, BYTE& changed, BYTE& moved, BYTE& resized, BYTE& rectChanged);

// How a kind reaches its fields, and what it does after its table has been
// applied (anchor reference, deferred keys, rebuilding what depends on them).
struct PropertyKind
{
    PropertyTarget (*pfnTarget)(CQuorvelaBaseObject& object);
    PropertyKeyList keys;
    void (*pfnFinish)(PropertyApplication& app);
};

// GetProperties of a library: the frame, then the table, or nil and 1100.
// The lookups of GetProperties and SetProperties make the class check.
int ObjectGetProperties(lua_State* L, const ObjectLibrary& library, const PropertyKind& kind);

// SetProperties of a library: the key lookup also checks the document (9999).
// The frame, the redraw switch, the object (1100 when missing), the table,
// the kind's finishing; then, for a library that redraws and while the
// switch was on, the rectangle before (when it changed) and the new one.
enum PropertiesWay { byKeyWalk, byKeyLookup };
// A kind may take what it needs from the object before the table changes
// it (pfnBegin, called once the object is found).
int ObjectSetProperties(lua_State* L, const ObjectLibrary& library, PropertiesWay way, const PropertyKind& kind,
                        void (*pfnBegin)(PropertyApplication& app) = nullptr);
