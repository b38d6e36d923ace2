// The script library Input: text input fields, plain, password or masked.
#pragma once

#include "script/objects/ObjectProperties.h"

struct lua_State;

void RegisterInputLib(lua_State* L);
// The field's side of the shared key groups: the base and the font.
PropertyTarget InputPropertyTarget(CQuorvelaBaseObject& object);
// The kind's own keys that object creation reads with the same rules.
extern const PropertyKey kKeyInputText, kKeyInputFontColor, kKeyInputMultiline, kKeyInputVScrollbar,
    kKeyInputHScrollbar, kKeyInputStyle, kKeyInputMaskText, kKeyInputPlaceholder, kKeyInputMaskReturnMode,
    kKeyInputBorder, kKeyInputBackgroundColor, kKeyInputReadOnly, kKeyInputAlignment;
