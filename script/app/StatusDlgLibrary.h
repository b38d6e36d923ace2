// The script library StatusDlg: the one status window with its texts,
// meter and Cancel button.
#pragma once

struct lua_State;

void RegisterStatusDlgLib(lua_State* L);
