// The result of File.Find and Folder.Find: the full paths found.
#pragma once

#include "support/files/CFileInfoArray.h"

struct lua_State;

// The table {1 = path, 2 = path, ...} in the search's order; nil when
// nothing was found.
void ScriptPushFoundPaths(lua_State* L, const CFileInfoArray& found);
