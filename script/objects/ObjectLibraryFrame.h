// What every page-object script library is written against: the frame of an
// object function (argument checks, the lookup by name and type, result
// codes and failure values) and the common functions GetPos, GetSize,
// SetPos, SetSize, IsVisible, SetVisible, IsEnabled, SetEnabled and GetText.
//
// An object function reads: ObjectBeginCall (reset the last error, the
// argument count, the name), the other arguments in order, ObjectFind, the
// work, then one of the Object*Result helpers, which set the last error once
// and push the results after it.
#pragma once

#include "platform/afx/Afx.h"

class CQuorvelaBaseObject;
struct lua_State;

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
// script looks; with bCheckClass it must also be of the library's class.
CQuorvelaBaseObject* ObjectFind(const ObjectLibrary& library, LPCTSTR pszName, BOOL bCheckClass);
// Optional arguments after the required ones: one counts when the script
// passes it, even as nil (which the text check then refuses).
CString ObjectOptText(lua_State* L, int nPosition);
int ObjectOptInt(lua_State* L, int nPosition, int nDefault);

// The end of a call: the code through ScriptSetLastError, then the results.
int ObjectNoResult(lua_State* L, int nCode);
int ObjectNilResult(lua_State* L, int nCode);
int ObjectBooleanResult(lua_State* L, int nCode, BOOL bValue);
int ObjectNumberResult(lua_State* L, int nCode, double value);
// The text with every byte of it.
int ObjectTextResult(lua_State* L, int nCode, const CString& strText);

// The common functions, each a whole script function for the library.
int ObjectGetPos(lua_State* L, const ObjectLibrary& library);
int ObjectGetSize(lua_State* L, const ObjectLibrary& library);
int ObjectSetPos(lua_State* L, const ObjectLibrary& library);
int ObjectSetSize(lua_State* L, const ObjectLibrary& library);
int ObjectIsVisible(lua_State* L, const ObjectLibrary& library);
int ObjectSetVisible(lua_State* L, const ObjectLibrary& library);
int ObjectIsEnabled(lua_State* L, const ObjectLibrary& library);
int ObjectSetEnabled(lua_State* L, const ObjectLibrary& library);
// The text the document reads for the object, up to its first zero byte.
int ObjectGetText(lua_State* L, const ObjectLibrary& library);
