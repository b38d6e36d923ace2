// The script library Window: top-level windows of any program, named by
// their handles: listed, shown, hidden, moved, sized, re-ordered, retitled,
// shaped and closed.
#pragma once

struct lua_State;

void RegisterWindowLib(lua_State* L);
