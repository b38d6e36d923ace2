// The floor of the writer's benchmark: a description run by Lua alone, the
// tables it returns built and nothing more done with them. Exit 0 when it
// ran and returned a table.
#include <lua.hpp>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench_lua_floor DESCRIPTION.lua\n");
        return 2;
    }
    lua_State* L = luaL_newstate();
    if (!L)
        return 1;
    luaL_openlibs(L);
    const bool bRan = luaL_loadfile(L, argv[1]) == 0 && lua_pcall(L, 0, 1, 0) == 0 && lua_istable(L, -1);
    if (!bRan)
        std::fprintf(stderr, "%s\n", lua_isstring(L, -1) ? lua_tostring(L, -1) : "no table");
    lua_close(L);
    return bRan ? 0 : 1;
}
