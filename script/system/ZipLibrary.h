// The script library Zip: adding files to archives, listing archives and
// extracting their entries to folders.
#pragma once

struct lua_State;

void RegisterZipLib(lua_State* L);
