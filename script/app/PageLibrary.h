// The script library Page: page changes and the page history, page timers
// and the size of the page view.
#pragma once

struct lua_State;

void RegisterPageLib(lua_State* L);
