// The script library Plugin: place, size, visibility and state of the page
// objects that object plug-ins supply.
#pragma once

struct lua_State;

void RegisterPluginLib(lua_State* L);
