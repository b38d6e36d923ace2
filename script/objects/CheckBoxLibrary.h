// The script library CheckBox: check boxes with a caption, their checked
// state and their look.
#pragma once

#include "script/objects/ObjectProperties.h"

struct lua_State;

void RegisterCheckBoxLib(lua_State* L);
// The check box's or radio button's fields the shared key groups reach: the
// base, the sounds, the caption font and the four caption colours.
PropertyTarget CheckPropertyTarget(CQuorvelaBaseObject& object);
// The caption of a check box or a radio button: it reaches a shown control
// at once, without a redraw.
extern const PropertyKey kKeyCheckText;
// The kind's own keys that object creation reads with the same rules.
extern const PropertyKey kKeyCheckBoxChecked, kKeyCheckBoxTextAlignment, kKeyCheckBoxButtonAlignment,
    kKeyCheckBoxReadOrder;
