// The script library File: finding, copying, moving, deleting, renaming and
// installing files, work scheduled for the next start of Windows, starting
// programs, handing documents and addresses to the shell, and the facts of
// one file.
#pragma once

struct lua_State;

void RegisterFileLib(lua_State* L);
