// The script library Service: querying, creating and controlling Windows
// services.
#pragma once

struct lua_State;

void RegisterServiceLib(lua_State* L);
