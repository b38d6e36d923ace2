// The script library Tree: the nodes of Tree objects, in their control
// while shown and in the object's stored tree otherwise, and the kind's
// properties.
#pragma once

#include "script/objects/ObjectProperties.h"

struct lua_State;

void RegisterTreeLib(lua_State* L);
// The tree's fields the shared key groups reach: the base and the font.
PropertyTarget TreePropertyTarget(CQuorvelaBaseObject& object);
// The kind's own keys that object creation reads with the same rules.
extern const PropertyKey kKeyTreeShowCheckBoxes, kKeyTreeHasLines, kKeyTreeLinesAtRoot, kKeyTreeHasButtons,
    kKeyTreeEditLabels, kKeyTreeAlwaysShowSelection, kKeyTreeBackgroundColor, kKeyTreeTextColor, kKeyTreeBorderMode,
    kKeyTreeUseImageList, kKeyTreeImageList, kKeyTreeImageListTransColor;
