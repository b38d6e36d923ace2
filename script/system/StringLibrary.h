// The script library String: text operations with 1-based positions,
// forgiving defaults and result codes instead of Lua errors.
#pragma once

struct lua_State;

void RegisterStringLib(lua_State* L);
