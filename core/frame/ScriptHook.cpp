/*
 * Finds and calls optional global Lua functions in protected mode; a caller pushes its arguments
 * between the two calls.
 */
#include "core/frame/ScriptHook.h"

#include "core/script/CLUAEngine.h"

#include <lua.hpp>

bool PushScriptHook(lua_State* L, const char* pszName)
{
    lua_getfield(L, LUA_GLOBALSINDEX, pszName);
    if (lua_isfunction(L, -1))
        return true;
    lua_pop(L, 1);
    return false;
}

bool CallScriptHook(lua_State* L, int nArgs, int nResults)
{
    if (lua_pcall(L, nArgs, nResults, 0) == 0)
        return true;
    // Copied before the pop, after which Lua may free the string.
    const CString strMessage = lua_isstring(L, -1) ? lua_tostring(L, -1) : "";
    lua_pop(L, 1);
    CLUAEngine* engine = CLUAEngine::FromState(L);
    if (strMessage != "__NOREPORT__" && engine != nullptr)
        engine->ReportError(strMessage);
    return false;
}
