// The script library SlideShow: fills, plays and steers the slide shows of
// the page or dialog. Script indexes are 1-based; -1 (and for the indexes
// scripts pass, 0) means none or all.
#pragma once

#include "script/objects/ObjectProperties.h"

struct lua_State;

void RegisterSlideShowLib(lua_State* L);
// The slide show's fields the shared key groups reach.
PropertyTarget SlideShowPropertyTarget(CQuorvelaBaseObject& object);
// Applies the properties table at nTable to the slide show: live (SetProperties)
// through the document's setters, else (object creation) into the object
// only. 1126 without an object or a state; else the code of the last
// Enabled or Visible change. The flags tell what changed.
int ApplySlideShowProperties(CQuorvelaBaseObject* pObject, lua_State* L, int nTable, BOOL bLive, BYTE& changed,
                             BYTE& moved, BYTE& resized, BYTE& rectChanged, BYTE& imagesChanged);
