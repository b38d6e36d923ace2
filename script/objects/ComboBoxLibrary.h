// The script library ComboBox: combo boxes of the page or open dialog,
// whose entry functions work on the live control.
#pragma once

#include "script/objects/ObjectProperties.h"

struct lua_State;

void RegisterComboBoxLib(lua_State* L);
// The combo box's fields the shared key groups reach: the base and the font.
PropertyTarget ComboBoxPropertyTarget(CQuorvelaBaseObject& object);
// The kind's own keys that object creation reads with the same rules.
extern const PropertyKey kKeyComboStyle, kKeyComboLinesToDisplay, kKeyComboBackgroundColor, kKeyComboTextColor;
