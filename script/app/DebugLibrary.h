// The script library Debug: the debug window, its log file, the line trace,
// the running event's location and the syntax check of script texts.
#pragma once

struct lua_State;

void RegisterDebugLib(lua_State* L);
