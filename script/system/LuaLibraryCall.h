// Calls of Lua's own library functions (string.find, math.abs, table.sort
// ...) looked up by name at each call, so that a script that replaces or
// removes one is heard; their failures become result codes, not errors.
#pragma once

struct lua_State;

// Result codes of a call.
enum {
    kLuaCallOK = 0,
    kLuaCallNoFunction = 2900,
    kLuaCallRunError = 2901,
    kLuaCallOutOfMemory = 2902,
};

// Calls library.name of the globals with the argumentCount values on top of
// the stack, in protected mode. On success its resultCount results replace
// the arguments and 0 is returned; otherwise the arguments are gone, nothing
// is left and the code tells why (another failure answer of Lua unchanged).
int CallLuaLibraryFunction(lua_State* L, const char* library, const char* name, int argumentCount, int resultCount);

// After a call for one result: sets the code as the last error and leaves
// the result as text (a number turned into one); "" when the call failed or
// the result is no text.
int PushTextResult(lua_State* L, int code);

// Pushes the number at the position for a Lua function that casts it to
// int: clamped first, as a cast of NaN or of 1e300 is undefined. Anything
// else is pushed as it is, for the function to refuse.
void PushIntArgument(lua_State* L, int position);
