// The script library xButton: skinned push and toggle buttons, their caption,
// image, state and look.
#pragma once

#include "platform/afx/Afx.h"

class CQuorvelaBaseObject;
struct lua_State;

void RegisterxButtonLib(lua_State* L);

// The applier of the kind's properties table at the stack index: live for
// SetProperties (Enabled and Visible through the document), stored for
// object creation. 1126 without an object or a state, the flags untouched;
// otherwise the flags, and the code of the last Enabled or Visible change.
int ApplyxButtonProperties(CQuorvelaBaseObject* pObject, lua_State* L, int nTable, BOOL bLive, BYTE& changed,
                           BYTE& moved, BYTE& resized, BYTE& rectChanged);
