// The script library DLL: calling an exported function of any DLL by name.
#pragma once

struct lua_State;

void RegisterDLLLib(lua_State* L);
