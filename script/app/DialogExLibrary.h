// The script library DialogEx: the project's own dialogs and the dialog on
// top of the open-dialog stack with its objects.
#pragma once

struct lua_State;

void RegisterDialogExLib(lua_State* L);
