// The script library DialogEx: the objects of the dialog on top of the
// open-dialog stack.
#pragma once

struct lua_State;

void RegisterDialogExLib(lua_State* L);
