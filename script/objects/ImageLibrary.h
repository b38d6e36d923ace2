// The script library Image: pictures on the page, with their file, colour
// key, opacity and hit test, and the size and depth of any image file.
#pragma once

#include "script/objects/ObjectProperties.h"

struct lua_State;

void RegisterImageLib(lua_State* L);
// The image's fields the shared key groups reach: the base and the sounds.
PropertyTarget ImagePropertyTarget(CQuorvelaBaseObject& object);
// The kind's own keys that object creation reads with the same rules.
extern const PropertyKey kKeyImageFile, kKeyImageUseTransColor, kKeyImageTransparentColor, kKeyImageTolerance,
    kKeyImageOpacity, kKeyImageHitTest;
