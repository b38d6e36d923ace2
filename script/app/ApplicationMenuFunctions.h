// The Application functions over menus: the main window's menu bar and
// popup menus, both from menu tables.
#pragma once

struct lua_State;

int AppSetMenu(lua_State* L);
int AppGetMenu(lua_State* L);
int AppShowPopupMenu(lua_State* L);
