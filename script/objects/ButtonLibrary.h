// The script library Button: drawn push and toggle buttons from button files.
#pragma once

#include "script/objects/ObjectProperties.h"

struct lua_State;

void RegisterButtonLib(lua_State* L);
// The button's fields the shared key groups reach: the base, the sounds,
// the caption font and the four caption colours.
PropertyTarget ButtonPropertyTarget(CQuorvelaBaseObject& object);
// The kind's own keys that object creation reads with the same rules.
extern const PropertyKey kKeyButtonFile, kKeyButtonText, kKeyButtonXOffset, kKeyButtonYOffset, kKeyButtonAlignment,
    kKeyButtonStyle, kKeyButtonToggleState;
