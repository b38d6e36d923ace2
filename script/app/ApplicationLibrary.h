// The script library Application: leaving a script or the program and the
// last-error code every script function reports.
#pragma once

struct lua_State;

void RegisterApplicationLib(lua_State* L);
