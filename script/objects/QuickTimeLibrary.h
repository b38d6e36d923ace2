// The script library QuickTime: opens, plays, pauses, seeks and sounds the
// movies of the QuickTime objects of the page or dialog, switches them to
// full screen and reads and applies their properties. Movie functions set
// 7000 without the control, 7001 without an open movie and 1115 when the
// player refuses a call, returning false, 0 or nothing.
#pragma once

#include "platform/afx/Afx.h"

class CQuorvelaBaseObject;
struct lua_State;

void RegisterQuickTimeLib(lua_State* L);
// The QuickTime kind's properties applier: the keys looked up in the
// kind's order. Live, Enabled and Visible go through the document and the
// result is the code of the last of them; not live, they are stored. 1126
// without an object or a state. Reload ends set when the table gives a
// MovieFile while the object's autostart was on and the table leaves it on:
// the caller then keeps the old movie's play state for the new one.
int ApplyQuickTimeProperties(CQuorvelaBaseObject* pObject, lua_State* L, int nTable, BOOL bLive, BYTE& changed,
                             BYTE& moved, BYTE& resized, BYTE& rectChanged, BYTE& reload);
