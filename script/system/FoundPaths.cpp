/*
 * Turns a file search's result into one Lua value, shifting the array's 0-based indexes to 1-based
 * ones on the way.
 */
#include "script/system/FoundPaths.h"

#include <lua.hpp>

void ScriptPushFoundPaths(lua_State* L, const CFileInfoArray& found)
{
    if (found.GetSize() == 0) {
        lua_pushnil(L);
        return;
    }
    lua_createtable(L, static_cast<int>(found.GetSize()), 0);
    for (INT_PTR i = 0; i < found.GetSize(); ++i) {
        lua_pushstring(L, found[i].m_path);
        lua_rawseti(L, -2, static_cast<int>(i + 1));
    }
}
