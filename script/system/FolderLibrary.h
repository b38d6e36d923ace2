// The script library Folder: creating, removing, renaming and finding
// folders and the process's current folder.
#pragma once

struct lua_State;

void RegisterFolderLib(lua_State* L);
