// The script library Table: Lua's table functions with result codes, and
// the count of every entry of a table.
#pragma once

struct lua_State;

void RegisterTableLib(lua_State* L);
