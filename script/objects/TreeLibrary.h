// The script library Tree: the nodes of Tree objects, in their control
// while shown and in the object's stored tree otherwise, and the kind's
// properties.
#pragma once

struct lua_State;

void RegisterTreeLib(lua_State* L);
