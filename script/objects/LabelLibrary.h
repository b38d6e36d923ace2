// The script library Label: drawn text whose rectangle follows its text.
#pragma once

#include "script/objects/ObjectProperties.h"

struct lua_State;

void RegisterLabelLib(lua_State* L);
// The label's fields the shared key groups reach: sounds, font and colours.
PropertyTarget LabelPropertyTarget(CQuorvelaBaseObject& object);
// The kind's own keys that object creation reads with the same rules.
extern const PropertyKey kKeyLabelAlignment;
