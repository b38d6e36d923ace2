// The script library System: facts of the machine and the user, processes,
// keys and mouse, and the system-wide actions (restart, COM servers, type
// libraries, fonts, restore points).
#pragma once

struct lua_State;

void RegisterSystemLib(lua_State* L);
