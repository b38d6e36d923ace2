// The script library Video: video objects of the current page or open
// dialog, and the movies their players show.
#pragma once

#include "script/objects/ObjectProperties.h"

struct lua_State;

void RegisterVideoLib(lua_State* L);
// The video object's fields the shared key groups reach: the base and the sounds.
PropertyTarget VideoPropertyTarget(CQuorvelaBaseObject& object);
// The kind's own keys that object creation reads with the same rules.
extern const PropertyKey kKeyVideoFile, kKeyVideoStageColor, kKeyVideoScalingMode, kKeyVideoCPStyle, kKeyVideoCPTime,
    kKeyVideoPanelColor, kKeyVideoTextColor, kKeyVideoControlButtons, kKeyVideoSlider, kKeyVideoAutoStart,
    kKeyVideoBorder, kKeyVideoMaskFile, kKeyVideoApplyCustomMask, kKeyVideoFitToObject;
