// The frame of every page-object script function and the common functions.
#include "script/objects/ObjectLibraryFrame.h"

#include "core/document/CRuntimeDoc.h"
#include "core/document/ObjectCommands.h"
#include "core/script/ScriptFunctionHelpers.h"
#include "core/view/CRuntimeView.h"
#include "objects/CQuorvelaBaseObject.h"

#include <lua.hpp>

namespace {

void SetNumberField(lua_State* L, LPCTSTR key, long long value)
{
    lua_pushnumber(L, static_cast<lua_Number>(value));
    lua_setfield(L, -2, key);
}

// The document's operations by name behind the common functions. Without a
// document no object is found.
using PairSetter = int (CRuntimeDoc::*)(LPCTSTR, int, int, int, BOOL);
using FlagSetter = int (CRuntimeDoc::*)(LPCTSTR, int, BOOL, BOOL);
using FlagGetter = int (CRuntimeDoc::*)(LPCTSTR, int, BOOL&) const;

// SetPos and SetSize: the name and two numbers.
int SetPair(lua_State* L, const ObjectLibrary& library, PairSetter set)
{
    LPCTSTR name = ObjectBeginCall(L, 3);
    const int first = ScriptToInt(L, 2);
    const int second = ScriptToInt(L, 3);
    if (g_pRuntimeDoc == NULL)
        return ObjectNoResult(L, kErrorObjectNotFound);
    return ObjectNoResult(L, (g_pRuntimeDoc->*set)(name, library.nType, first, second, library.bRedraw));
}

// SetVisible and SetEnabled: the flag is true when the script passes no
// second argument at all; an explicit nil is a mistyped argument.
int SetFlag(lua_State* L, const ObjectLibrary& library, FlagSetter set)
{
    LPCTSTR name = ObjectBeginCall(L, 1);
    const BOOL flag = lua_gettop(L) < 2 || ScriptCheckBoolean(L, 2);
    if (g_pRuntimeDoc == NULL)
        return ObjectNoResult(L, kErrorObjectNotFound);
    return ObjectNoResult(L, (g_pRuntimeDoc->*set)(name, library.nType, flag, library.bRedraw));
}

// IsVisible and IsEnabled: false when not found.
int GetFlag(lua_State* L, const ObjectLibrary& library, FlagGetter get)
{
    LPCTSTR name = ObjectBeginCall(L, 1);
    BOOL flag = FALSE;
    if (g_pRuntimeDoc == NULL)
        return ObjectBooleanResult(L, kErrorObjectNotFound, FALSE);
    const int code = (g_pRuntimeDoc->*get)(name, library.nType, flag);
    return ObjectBooleanResult(L, code, flag);
}

}  // namespace

BOOL ObjectCheckDocument(lua_State* L)
{
    if (g_pRuntimeDoc != NULL)
        return TRUE;
    ScriptSetLastError(L, kErrorNoDocument);
    return FALSE;
}

LPCTSTR ObjectBeginCall(lua_State* L, int nRequired)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, nRequired);
    return ScriptCheckString(L, 1);
}

CQuorvelaBaseObject* ObjectFind(const ObjectLibrary& library, LPCTSTR pszName, BOOL bCheckClass)
{
    CQuorvelaBaseObject* object = FindScriptObject(pszName, library.nType);
    if (object != NULL && bCheckClass && library.pClass != NULL && !object->IsKindOf(library.pClass))
        return NULL;
    return object;
}

CString ObjectOptText(lua_State* L, int nPosition)
{
    return lua_gettop(L) >= nPosition ? ScriptCheckText(L, nPosition) : CString();
}

int ObjectOptInt(lua_State* L, int nPosition, int nDefault)
{
    return lua_gettop(L) >= nPosition ? ScriptToInt(L, nPosition) : nDefault;
}

int ObjectNoResult(lua_State* L, int nCode)
{
    ScriptSetLastError(L, nCode);
    return 0;
}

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

int ObjectGetPos(lua_State* L, const ObjectLibrary& library)
{
    LPCTSTR name = ObjectBeginCall(L, 1);
    const CQuorvelaBaseObject* object = ObjectFind(library, name, FALSE);
    if (object == NULL)
        return ObjectNilResult(L, kErrorObjectNotFound);
    const POINT origin = GetPageOrigin();
    ScriptSetLastError(L, 0);
    lua_createtable(L, 0, 0);
    SetNumberField(L, "X", static_cast<long long>(object->m_rcRect.left) - origin.x);
    SetNumberField(L, "Y", static_cast<long long>(object->m_rcRect.top) - origin.y);
    return 1;
}

int ObjectGetSize(lua_State* L, const ObjectLibrary& library)
{
    LPCTSTR name = ObjectBeginCall(L, 1);
    const CQuorvelaBaseObject* object = ObjectFind(library, name, FALSE);
    if (object == NULL)
        return ObjectNilResult(L, kErrorObjectNotFound);
    const RECT& rect = object->m_rcRect;
    ScriptSetLastError(L, 0);
    lua_createtable(L, 0, 0);
    SetNumberField(L, "Width", static_cast<long long>(rect.right) - rect.left);
    SetNumberField(L, "Height", static_cast<long long>(rect.bottom) - rect.top);
    return 1;
}

int ObjectSetPos(lua_State* L, const ObjectLibrary& library)
{
    return SetPair(L, library, &CRuntimeDoc::SetObjectPos);
}

int ObjectSetSize(lua_State* L, const ObjectLibrary& library)
{
    return SetPair(L, library, &CRuntimeDoc::SetObjectSize);
}

int ObjectIsVisible(lua_State* L, const ObjectLibrary& library)
{
    return GetFlag(L, library, &CRuntimeDoc::GetObjectVisible);
}

int ObjectSetVisible(lua_State* L, const ObjectLibrary& library)
{
    return SetFlag(L, library, &CRuntimeDoc::SetObjectVisible);
}

int ObjectIsEnabled(lua_State* L, const ObjectLibrary& library)
{
    return GetFlag(L, library, &CRuntimeDoc::GetObjectEnabled);
}

int ObjectSetEnabled(lua_State* L, const ObjectLibrary& library)
{
    return SetFlag(L, library, &CRuntimeDoc::SetObjectEnabled);
}

int ObjectGetText(lua_State* L, const ObjectLibrary& library)
{
    LPCTSTR name = ObjectBeginCall(L, 1);
    CString text;
    const int code =
        g_pRuntimeDoc != NULL ? g_pRuntimeDoc->GetObjectText(name, library.nType, text) : kErrorObjectNotFound;
    ScriptSetLastError(L, code);
    lua_pushstring(L, text);
    return 1;
}
