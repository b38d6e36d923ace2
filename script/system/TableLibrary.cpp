// The script library Table: Lua's table functions, looked up by name at each
// call, with result codes instead of errors.
#include "script/system/TableLibrary.h"

#include "core/script/ScriptFunctionHelpers.h"
#include "script/system/LuaLibraryCall.h"

#include <lua.hpp>

namespace {

int tbl_Concat(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 2);
    ScriptCheckTable(L, 1);
    ScriptCheckString(L, 2);
    // The indexes count as given when present at all (a nil first index is
    // 0); a last index of -1 stands for the end of the list.
    const int first = ScriptOptIntNilIsZero(L, 3, 1);
    const bool lastGiven = lua_gettop(L) >= 4 && ScriptToInt(L, 4) != -1;
    const int last = ScriptToInt(L, 4);
    lua_pushvalue(L, 1);
    lua_pushvalue(L, 2);
    lua_pushinteger(L, first);
    if (lastGiven)
        lua_pushinteger(L, last);
    return PushTextResult(L, CallLuaLibraryFunction(L, "table", "concat", lastGiven ? 4 : 3, 1));
}

int tbl_Count(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 1);
    ScriptCheckTable(L, 1);
    lua_Integer count = 0;
    lua_pushnil(L);
    while (lua_next(L, 1) != 0) {
        lua_pop(L, 1);
        ++count;
    }
    ScriptSetLastError(L, 0);
    lua_pushinteger(L, count);
    return 1;
}

// A position the insert cannot take: outside 1 .. count + 1. Lua's own
// insert would shift every entry down to a far negative position one at a
// time, and past the end it would leave a hole in the list.
bool IsOutsideList(lua_State* L, int position)
{
    if (!lua_isnumber(L, position))
        return false;
    const double value = lua_tonumber(L, position);
    return !(value >= 1 && value <= static_cast<double>(lua_objlen(L, 1)) + 1);
}

int tbl_Insert(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 3);
    ScriptCheckTable(L, 1);
    if (IsOutsideList(L, 2))
        return ScriptReportCode(L, kLuaCallRunError);
    lua_pushvalue(L, 1);
    PushIntArgument(L, 2);
    lua_pushvalue(L, 3);
    ScriptSetLastError(L, CallLuaLibraryFunction(L, "table", "insert", 3, 0));
    return 0;
}

int tbl_Remove(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 2);
    ScriptCheckTable(L, 1);
    lua_pushvalue(L, 1);
    PushIntArgument(L, 2);
    const int code = CallLuaLibraryFunction(L, "table", "remove", 2, 1);
    if (code != kLuaCallOK)
        lua_pushnil(L);
    ScriptSetLastError(L, code);
    return 1;
}

int tbl_Sort(lua_State* L)
{
    ScriptResetLastError(L);
    ScriptCheckArgCount(L, 1);
    ScriptCheckTable(L, 1);
    const bool withCompare = lua_isfunction(L, 2);
    lua_pushvalue(L, 1);
    if (withCompare)
        lua_pushvalue(L, 2);
    ScriptSetLastError(L, CallLuaLibraryFunction(L, "table", "sort", withCompare ? 2 : 1, 0));
    return 0;
}

const luaL_Reg kTableFunctions[] = {{"Concat", tbl_Concat}, {"Count", tbl_Count}, {"Insert", tbl_Insert},
                                    {"Remove", tbl_Remove}, {"Sort", tbl_Sort},   {nullptr, nullptr}};

}  // namespace

void RegisterTableLib(lua_State* L)
{
    luaL_register(L, "Table", kTableFunctions);
}
