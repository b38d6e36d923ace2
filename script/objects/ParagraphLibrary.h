// The script library Paragraph: text blocks with their own scroll bars.
#pragma once

#include "script/objects/ObjectProperties.h"

struct lua_State;

void RegisterParagraphLib(lua_State* L);
// The paragraph's fields the shared key groups reach: sounds, font and colours.
PropertyTarget ParagraphPropertyTarget(CQuorvelaBaseObject& object);
// The kind's own keys that object creation reads with the same rules.
extern const PropertyKey kKeyParagraphAlignment, kKeyParagraphBGStyle, kKeyParagraphBGColor, kKeyParagraphBorderStyle,
    kKeyParagraphBorderColor, kKeyParagraphScrollStyle, kKeyParagraphSkinFile, kKeyParagraphScrollVertical,
    kKeyParagraphScrollHorizontal;
