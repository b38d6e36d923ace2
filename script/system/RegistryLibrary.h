// The script library Registry: keys and values of the Windows registry.
#pragma once

struct lua_State;

void RegisterRegistryLib(lua_State* L);
