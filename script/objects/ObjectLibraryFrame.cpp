// The frame of every page-object script function and the common functions.
#include "script/objects/ObjectLibraryFrame.h"

#include "core/document/CRuntimeDoc.h"
#include "core/document/ObjectCommands.h"
#include "core/script/ScriptFunctionHelpers.h"
#include "core/view/CRuntimeView.h"
#include "objects/CQuorvelaBaseObject.h"

#include <lua.hpp>

namespace {

// Supplies the call frame of the page-object libraries and the functions they share. At
// registration a library's own table goes in first, then the common functions are added as
// closures that carry a pointer to the library. When a script calls one, it takes the library back
// from its upvalue, reads the name and arguments, and looks the object up by name and type code.
// Setters and flag readers pass the result on even when it is null and report the code the object
// command returns. The last error is set before results are pushed.
void SetNumberField(lua_State* L, LPCTSTR key, long long value)
{
    lua_pushnumber(L, static_cast<lua_Number>(value));
    lua_setfield(L, -2, key);
}

// The library a common function was registered for.
const ObjectLibrary& BoundLibrary(lua_State* L)
{
    // Valid only inside a closure made by BindFunctions. A library's own functions are registered
    // without an upvalue and must name their library themselves.
    return *static_cast<const ObjectLibrary*>(lua_touserdata(L, lua_upvalueindex(1)));
}

// The object commands behind the common functions, on the object the script
// names; without a document no object is found.
using PairSetter = int (*)(const CRuntimeDoc*, CQuorvelaBaseObject*, int, int, BOOL);
using FlagSetter = int (*)(const CRuntimeDoc*, CQuorvelaBaseObject*, BOOL, BOOL);
using FlagGetter = int (*)(const CQuorvelaBaseObject*, BOOL&);

// A missing document and a missing object both come back as null, so callers cannot tell them
// apart from this result.
CQuorvelaBaseObject* NamedObject(lua_State* L, LPCTSTR name, int nType)
{
    const CRuntimeDoc* doc = RuntimeDocOf(L);
    return doc != nullptr ? doc->FindObject(name, nType) : nullptr;
}

// Positions and sizes are kept within the coordinates windows can take: a
// control stretched to billions of pixels lays itself out for minutes.
const int kMaxObjectCoordinate = 32767;

// Out-of-range values are pulled to the nearest limit without an error: 40000 becomes 32767,
// -100000 becomes -32767, and -500 stays as it is.
int CoordinateArgument(lua_State* L, int position)
{
    const int value = ScriptToInt(L, position);
    return value > kMaxObjectCoordinate    ? kMaxObjectCoordinate
           : value < -kMaxObjectCoordinate ? -kMaxObjectCoordinate
                                           : value;
}

// SetPos and SetSize: the name and two numbers.
int SetPair(lua_State* L, PairSetter set)
{
    const ObjectLibrary& library = BoundLibrary(L);
    LPCTSTR name = ObjectBeginCall(L, 3);
    const int first = CoordinateArgument(L, 2);
    const int second = CoordinateArgument(L, 3);
    // The command runs even when no object was found; it receives null and its return value
    // becomes the last error. The library's bRedraw decides the redraw request.
    return ObjectNoResult(L, set(RuntimeDocOf(L), NamedObject(L, name, library.nType), first, second, library.bRedraw));
}

// SetVisible and SetEnabled: the flag is true when the script passes no
// second argument at all; an explicit nil is a mistyped argument.
int SetFlag(lua_State* L, FlagSetter set)
{
    const ObjectLibrary& library = BoundLibrary(L);
    // Only the name is required, which is what allows the flag to be left out.
    LPCTSTR name = ObjectBeginCall(L, 1);
    const BOOL flag = ScriptOptBooleanNilRefused(L, 2, TRUE);
    return ObjectNoResult(L, set(RuntimeDocOf(L), NamedObject(L, name, library.nType), flag, library.bRedraw));
}

// IsVisible and IsEnabled: false when not found.
int GetFlag(lua_State* L, FlagGetter get)
{
    const ObjectLibrary& library = BoundLibrary(L);
    LPCTSTR name = ObjectBeginCall(L, 1);
    // Starts as FALSE so that a getter which fails without writing to it still gives the script
    // false.
    BOOL flag = FALSE;
    const int code = get(NamedObject(L, name, library.nType), flag);
    return ObjectBooleanResult(L, code, flag);
}

int common_GetPos(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 1);
    const CQuorvelaBaseObject* object = ObjectFind(L, BoundLibrary(L), name, FALSE);
    if (object == nullptr)
        return ObjectNilResult(L, kErrorObjectNotFound);
    // m_rcRect includes the page's offset, while scripts count from the page's corner. With left
    // at 130 and an origin of 10, X is 120.
    const POINT origin = GetPageOrigin();
    ScriptSetLastError(L, 0);
    lua_createtable(L, 0, 0);
    // The subtraction is done in long long because the difference of two 32-bit coordinates may
    // not fit in 32 bits.
    SetNumberField(L, "X", static_cast<long long>(object->m_rcRect.left) - origin.x);
    SetNumberField(L, "Y", static_cast<long long>(object->m_rcRect.top) - origin.y);
    return 1;
}

int common_GetSize(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 1);
    const CQuorvelaBaseObject* object = ObjectFind(L, BoundLibrary(L), name, FALSE);
    if (object == nullptr)
        return ObjectNilResult(L, kErrorObjectNotFound);
    const RECT& rect = object->m_rcRect;
    ScriptSetLastError(L, 0);
    lua_createtable(L, 0, 0);
    // Width and height are differences of edges, so the page origin cancels out and is not needed:
    // left 10 and right 310 give 300.
    SetNumberField(L, "Width", static_cast<long long>(rect.right) - rect.left);
    SetNumberField(L, "Height", static_cast<long long>(rect.bottom) - rect.top);
    return 1;
}

int common_SetPos(lua_State* L)
{
    return SetPair(L, SetObjectPos);
}

int common_SetSize(lua_State* L)
{
    return SetPair(L, SetObjectSize);
}

int common_IsEnabled(lua_State* L)
{
    return GetFlag(L, GetObjectEnabled);
}

int common_SetEnabled(lua_State* L)
{
    return SetFlag(L, SetObjectEnabled);
}

int common_IsVisible(lua_State* L)
{
    return GetFlag(L, GetObjectVisible);
}

int common_SetVisible(lua_State* L)
{
    return SetFlag(L, SetObjectVisible);
}

int common_GetText(lua_State* L)
{
    LPCTSTR name = ObjectBeginCall(L, 1);
    const int nType = BoundLibrary(L).nType;
    CString text;
    // There is no lookup test here: the command gets the object, possibly null, and supplies the
    // code. The script receives a string in either case, an empty one if the command leaves the
    // text alone.
    const int code = GetObjectText(NamedObject(L, name, nType), text);
    ScriptSetLastError(L, code);
    lua_pushstring(L, text);
    return 1;
}

// Expects the table on top of the stack. The value read is popped again, so the stack is as before
// when the caller goes on to set a field.
bool HasField(lua_State* L, LPCTSTR key)
{
    lua_getfield(L, -1, key);
    const bool has = !lua_isnil(L, -1);
    lua_pop(L, 1);
    return has;
}

// Adds the functions the table on top of the stack lacks, bound to the
// library.
void BindFunctions(lua_State* L, const luaL_Reg* functions, const ObjectLibrary& library)
{
    for (; functions->name != nullptr; ++functions) {
        // Whatever is already in the table wins. This is how a library's own function replaces a
        // common one, and it works only if the own functions were registered before.
        if (HasField(L, functions->name))
            continue;
        // Lua keeps the bare pointer and neither copies nor frees the library, so the
        // ObjectLibrary must live as long as the functions can be called. The const_cast only
        // satisfies Lua's void pointer; BoundLibrary reads it back as const.
        lua_pushlightuserdata(L, const_cast<ObjectLibrary*>(&library));
        lua_pushcclosure(L, functions->func, 1);
        lua_setfield(L, -2, functions->name);
    }
}

}  // namespace

BOOL ObjectCheckDocument(lua_State* L)
{
    if (RuntimeDocOf(L) != nullptr)
        return TRUE;
    ScriptSetLastError(L, kErrorNoDocument);
    return FALSE;
}

LPCTSTR ObjectBeginCall(lua_State* L, int nRequired)
{
    // The reset comes first, so a code from an earlier call is gone even if one of the checks
    // below stops this call.
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, nRequired);
    return ScriptCheckString(L, 1);
}

CQuorvelaBaseObject* ObjectFind(lua_State* L, const ObjectLibrary& library, LPCTSTR pszName, BOOL bCheckClass)
{
    CQuorvelaBaseObject* object = NamedObject(L, pszName, library.nType);
    // An object of the wrong class is treated as not found. The test is skipped when the caller
    // does not ask for it or the library names no class.
    if (object != nullptr && bCheckClass && library.pClass != nullptr && !object->IsKindOf(library.pClass))
        return nullptr;
    return object;
}

int ObjectNoResult(lua_State* L, int nCode)
{
    return ScriptReportCode(L, nCode);
}

// The nil counts as one result, so a script gets a value to test even when the call fails.
int ObjectNilResult(lua_State* L, int nCode)
{
    ScriptSetLastError(L, nCode);
    lua_pushnil(L);
    return 1;
}

int ObjectBooleanResult(lua_State* L, int nCode, BOOL bValue)
{
    ScriptSetLastError(L, nCode);
    lua_pushboolean(L, bValue);
    return 1;
}

int ObjectNumberResult(lua_State* L, int nCode, double value)
{
    ScriptSetLastError(L, nCode);
    lua_pushnumber(L, value);
    return 1;
}

int ObjectTextResult(lua_State* L, int nCode, const CString& strText)
{
    ScriptSetLastError(L, nCode);
    ScriptPushText(L, strText);
    return 1;
}

// The closing null pair is what stops BindFunctions, so it has to stay the last entry of this and
// the other common tables.
const luaL_Reg kObjectCommonFunctions[] = {{"GetPos", common_GetPos},
                                           {"GetSize", common_GetSize},
                                           {"IsEnabled", common_IsEnabled},
                                           {"SetEnabled", common_SetEnabled},
                                           {"SetPos", common_SetPos},
                                           {"SetSize", common_SetSize},
                                           {nullptr, nullptr}};

const luaL_Reg kObjectVisibilityFunctions[] = {
    {"IsVisible", common_IsVisible}, {"SetVisible", common_SetVisible}, {nullptr, nullptr}};

const luaL_Reg kObjectTextFunctions[] = {{"GetText", common_GetText}, {nullptr, nullptr}};

void ObjectRegisterLibrary(lua_State* L, LPCTSTR pszName, const luaL_Reg* own, const ObjectLibrary& library,
                           std::initializer_list<const luaL_Reg*> common)
{
    // luaL_register leaves the library's table on top of the stack, where BindFunctions expects
    // it. Registering the own functions first also gives them precedence; among the common groups,
    // the earlier one wins a shared name.
    luaL_register(L, pszName, own);
    for (const luaL_Reg* functions : common)
        BindFunctions(L, functions, library);
}
