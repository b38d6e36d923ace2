// The script library Flash: the Flash movies of the current page or open
// dialog.
#pragma once

#include "script/objects/ObjectProperties.h"

struct lua_State;

void RegisterFlashLib(lua_State* L);
// The kind's own keys that object creation reads with the same rules.
extern const PropertyKey kKeyFlashFile;
