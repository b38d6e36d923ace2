// The script library RadioButton: radio buttons, their groups and values.
#pragma once

#include "script/objects/ObjectProperties.h"

struct lua_State;

void RegisterRadioButtonLib(lua_State* L);
// The kind's own keys that object creation reads with the same rules.
extern const PropertyKey kKeyRadioGroupID, kKeyRadioValue, kKeyRadioTextAlignment, kKeyRadioButtonAlignment,
    kKeyRadioReadOrder;
