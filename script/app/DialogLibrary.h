// The script library Dialog: the system's file dialogs, a folder picker,
// text input, message boxes, a page search, a timed message, splash windows
// and a drop-down choice, all modal over the active window.
#pragma once

struct lua_State;

void RegisterDialogLib(lua_State* L);
