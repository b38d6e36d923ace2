// The script library Math: Lua's math functions with result codes, colour
// and hexadecimal numbers, rounding and the random generator's first seed.
#pragma once

struct lua_State;

void RegisterMathLib(lua_State* L);
