// The script library Web: the web browsers of the current page or open
// dialog.
#pragma once

#include "script/objects/ObjectProperties.h"

struct lua_State;

void RegisterWebLib(lua_State* L);
// The kind's own keys that object creation reads with the same rules.
extern const PropertyKey kKeyWebShowBorder, kKeyWebShowScrollbars;
