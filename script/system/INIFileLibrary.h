// The script library INIFile: sections and values of INI files.
#pragma once

struct lua_State;

void RegisterINIFileLib(lua_State* L);
