// Calls of Lua's own library functions by name, with result codes.
#include "script/system/LuaLibraryCall.h"

#include "core/script/ScriptFunctionHelpers.h"

#include <lua.hpp>

namespace {

// Pushes library.name; false, with nothing pushed, when it is no function.
bool PushLibraryFunction(lua_State* L, const char* library, const char* name)
{
    lua_getfield(L, LUA_GLOBALSINDEX, library);
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        return false;
    }
    lua_getfield(L, -1, name);
    // Takes the library table out from under the function, so that exactly one value is left.
    lua_remove(L, -2);
    if (lua_isfunction(L, -1))
        return true;
    lua_pop(L, 1);
    return false;
}

int CodeOfCallStatus(int status)
{
    // A status without a case of its own passes through unchanged.
    switch (status) {
    case 0: return kLuaCallOK;
    case LUA_ERRRUN: return kLuaCallRunError;
    case LUA_ERRMEM: return kLuaCallOutOfMemory;
    default: return status;
    }
}

}  // namespace

int CallLuaLibraryFunction(lua_State* L, const char* library, const char* name, int argumentCount, int resultCount)
{
    if (!PushLibraryFunction(L, library, name)) {
        lua_pop(L, argumentCount);
        return kLuaCallNoFunction;
    }
    // The function was pushed last but lua_pcall wants it below its arguments: with two of them, a
    // b f becomes f a b by inserting at -3.
    lua_insert(L, -(argumentCount + 1));
    const int status = lua_pcall(L, argumentCount, resultCount, 0);
    if (status != 0)
        lua_pop(L, 1);  // the error message, never shown
    return CodeOfCallStatus(status);
}

int PushTextResult(lua_State* L, int code)
{
    // A failed call left nothing on the stack, so the empty text is pushed without a pop. On
    // success lua_tostring turns a number into text in place.
    if (code != kLuaCallOK)
        lua_pushliteral(L, "");
    else if (lua_tostring(L, -1) == nullptr) {
        lua_pop(L, 1);
        lua_pushliteral(L, "");
    }
    ScriptSetLastError(L, code);
    return 1;
}

void PushIntArgument(lua_State* L, int position)
{
    if (lua_isnumber(L, position))
        lua_pushinteger(L, ScriptToInt(L, position));
    else
        lua_pushvalue(L, position);
}
