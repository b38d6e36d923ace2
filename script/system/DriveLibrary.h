// The script library Drive: the drives of the computer, their type, sizes
// and volume facts, and the CD drive's door.
#pragma once

struct lua_State;

void RegisterDriveLib(lua_State* L);
