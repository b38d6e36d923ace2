// The script library TextFile: whole text files as one string or a table of
// lines.
#pragma once

struct lua_State;

void RegisterTextFileLib(lua_State* L);
