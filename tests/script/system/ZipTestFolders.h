// The Zip checks' folders of the build tree, given to Lua as globals.
#pragma once

#include <lua.hpp>

#include <string>

// The folder as a Windows path in the global name.
inline void SetFolderGlobal(lua_State* L, const char* name, std::string folder)
{
    for (char& c : folder)
        if (c == '/')
            c = '\\';
    lua_pushstring(L, folder.c_str());
    lua_setglobal(L, name);
}
