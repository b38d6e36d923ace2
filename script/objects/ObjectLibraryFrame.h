// What every page-object script library is written against: the frame of an
// object function (argument checks, the lookup by name and type, result
// codes and failure values) and the common functions GetPos, GetSize,
// SetPos, SetSize, IsVisible, SetVisible, IsEnabled, SetEnabled and GetText,
// which each library registers from shared tables.
//
// An object function reads: ObjectBeginCall (reset the last error, the
// argument count, the name), the other arguments in order, ObjectFind, the
// work, then one of the Object*Result helpers, which set the last error once
// and push the results after it.
#pragma once

#include "platform/afx/Afx.h"

#include <initializer_list>

class CQuorvelaBaseObject;
struct lua_State;
struct luaL_Reg;

// Result codes shared by the object libraries.
const int kErrorObjectNotFound = 1100;
const int kErrorNoApplierTarget = 1126;
const int kErrorNoDocument = 9999;

// One page-object library: its kind and how its frame differs.
struct ObjectLibrary
{
    int nType;                    // the kind's type code
    const CRuntimeClass* pClass;  // the class its class check asks for; null: no class check
    BOOL bRedraw;                 // the redraw request SetPos, SetSize, SetVisible and SetEnabled pass on
};

// FALSE after setting 9999 (no results follow) when there is no document,
// for the functions that check for it.
BOOL ObjectCheckDocument(lua_State* L);
// Resets the last error and checks the argument count and the name, which
// it returns (a number becomes its text).
LPCTSTR ObjectBeginCall(lua_State* L, int nRequired);
// The object of the library's kind with exactly that name where the calling
// script looks, in the document of its state (none without one); with
// bCheckClass it must also be of the library's class.
CQuorvelaBaseObject* ObjectFind(lua_State* L, const ObjectLibrary& library, LPCTSTR pszName, BOOL bCheckClass);

// The end of a call: the code through ScriptSetLastError, then the results.
int ObjectNoResult(lua_State* L, int nCode);
int ObjectNilResult(lua_State* L, int nCode);
int ObjectBooleanResult(lua_State* L, int nCode, BOOL bValue);
int ObjectNumberResult(lua_State* L, int nCode, double value);
// The text with every byte of it.
int ObjectTextResult(lua_State* L, int nCode, const CString& strText);

// The common functions in groups, as entries of a library's table. Each
// finds its library in its upvalue, which ObjectRegisterLibrary binds.
// GetPos, GetSize, SetPos, SetSize, IsEnabled, SetEnabled: every library.
extern const luaL_Reg kObjectCommonFunctions[];
// IsVisible, SetVisible: the kinds that draw something.
extern const luaL_Reg kObjectVisibilityFunctions[];
// GetText: the text the document reads for the object, up to its first zero
// byte.
extern const luaL_Reg kObjectTextFunctions[];

// Registers the global table of the name with the library's own functions
// and the common groups bound to the library; a function of its own
// replaces a common one of the same name. The table stays on the stack.
void ObjectRegisterLibrary(lua_State* L, LPCTSTR pszName, const luaL_Reg* own, const ObjectLibrary& library,
                           std::initializer_list<const luaL_Reg*> common);
