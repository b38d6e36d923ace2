// The script library Shell: shortcuts, starting programs through the shell
// and the paths of special folders.
#pragma once

struct lua_State;

void RegisterShellLib(lua_State* L);
