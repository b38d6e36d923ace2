// The script library Grid: the data grids of the current page or open
// dialog, their shape, cells, selection, sorting and clipboard, and their
// properties table.
#pragma once

#include "platform/afx/Afx.h"

class CQuorvelaBaseObject;
struct lua_State;

void RegisterGridLib(lua_State* L);
// The Grid kind's properties applier: the keys looked up in the kind's
// order. Live, Enabled and Visible go through the document; a font key
// makes the grid go, so that the page makes a new one with the new font.
// 1126 without an object or a state, else the code of the last Enabled or
// Visible setter.
int ApplyGridProperties(CQuorvelaBaseObject* pObject, lua_State* L, int nTable, BOOL bLive, BYTE& changed, BYTE& moved,
                        BYTE& resized, BYTE& rectChanged);
