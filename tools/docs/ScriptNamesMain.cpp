// script_names: every function the engine's script libraries register, as
// "Library.Function", one a line in name order. The reference under docs/
// is checked against this list (tools/docs/reference.py), and its skeleton
// is made from it.
#include "core/script/CLUAEngine.h"
#include "script/ScriptLibraries.h"

#include <lua.hpp>

#include <cstdio>
#include <set>
#include <string>

int main()
{
    CLUAEngine::SetLibraries(g_scriptLibraries);
    CLUAEngine engine;
    lua_State* L = engine.GetState();
    std::set<std::string> names;
    for (const ScriptLibrary& library : g_scriptLibraries) {
        lua_getglobal(L, library.name);
        if (!lua_istable(L, -1)) {
            lua_pop(L, 1);
            continue;
        }
        for (lua_pushnil(L); lua_next(L, -2); lua_pop(L, 1)) {
            if (lua_type(L, -2) == LUA_TSTRING && lua_isfunction(L, -1))
                names.insert(std::string(library.name) + "." + lua_tostring(L, -2));
        }
        lua_pop(L, 1);
    }
    for (const std::string& name : names)
        printf("%s\n", name.c_str());
    return 0;
}
