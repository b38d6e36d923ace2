// The script library Web: the web browsers of the current page or open
// dialog.
#pragma once

#include "script/objects/ObjectProperties.h"

struct lua_State;

void RegisterWebLib(lua_State* L);
