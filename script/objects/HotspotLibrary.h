// The script library Hotspot: invisible clickable areas of a page.
#pragma once

#include "script/objects/ObjectProperties.h"

struct lua_State;

void RegisterHotspotLib(lua_State* L);
// The hotspot's fields the shared key groups reach: the base and the sounds.
PropertyTarget HotspotPropertyTarget(CQuorvelaBaseObject& object);
