// The script libraries in the order the engine registers them.
#pragma once

struct lua_State;

struct ScriptLibrary
{
    const char* name;
    // Creates the global table of that name with its functions; null while the
    // library has no functions yet, and the table is registered empty.
    void (*registerFunction)(lua_State* L);
};

const int kScriptLibraryCount = 49;
extern const ScriptLibrary g_scriptLibraries[kScriptLibraryCount];

void RegisterScriptLibrary(lua_State* L, const ScriptLibrary& library);
