// The script library Page: page changes and the page history, page timers,
// the size of the page view, the current page's objects, events of plug-in
// objects, redrawing and the tab order.
#pragma once

struct lua_State;

void RegisterPageLib(lua_State* L);
