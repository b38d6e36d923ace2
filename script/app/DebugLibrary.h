// The script library Debug: the debug window, its log file and the line trace.
#pragma once

struct lua_State;

void RegisterDebugLib(lua_State* L);
