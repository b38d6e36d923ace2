// The Application functions over the project's page and dialog definitions:
// their names, properties, event scripts and keywords. The texts changed
// here are the document's definitions: the next page change or dialog
// opening uses them, a script already running is not affected.
#pragma once

struct lua_State;

int AppGetPages(lua_State* L);
int AppGetDialogs(lua_State* L);
int AppGetPageProperties(lua_State* L);
int AppSetPageProperties(lua_State* L);
int AppGetPageScript(lua_State* L);
int AppSetPageScript(lua_State* L);
int AppGetDialogScript(lua_State* L);
int AppSetDialogScript(lua_State* L);
int AppSearchKeywords(lua_State* L);
int AppMakeKeywordIndex(lua_State* L);
