// The script library Progress: progress bars of the current page or open
// dialog.
#pragma once

#include "script/objects/ObjectProperties.h"

struct lua_State;

void RegisterProgressLib(lua_State* L);
// The progress bar's fields the shared key groups reach: the base and the font.
PropertyTarget ProgressPropertyTarget(CQuorvelaBaseObject& object);
// The kind's own keys that object creation reads with the same rules.
extern const PropertyKey kKeyProgressText, kKeyProgressStyle, kKeyProgressOrientation, kKeyProgressMinRange,
    kKeyProgressMaxRange, kKeyProgressStep, kKeyProgressUseCustomColors, kKeyProgressBackgroundColor,
    kKeyProgressBarColor, kKeyProgressTextColor, kKeyProgressXPStyle;
