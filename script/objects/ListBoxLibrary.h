// The script library ListBox: list boxes of the page or open dialog, whose
// item list is the model and whose control shows a copy of it.
#pragma once

#include "script/objects/ObjectProperties.h"

struct lua_State;

void RegisterListBoxLib(lua_State* L);
// The list box's fields the shared key groups reach: the base and the font.
PropertyTarget ListBoxPropertyTarget(CQuorvelaBaseObject& object);
// The kind's own keys that object creation reads with the same rules.
extern const PropertyKey kKeyListBoxMultipleSelection, kKeyListBoxSort, kKeyListBoxVScrollbar, kKeyListBoxHScrollbar,
    kKeyListBoxBackgroundColor, kKeyListBoxTextColor, kKeyListBoxBorder;
