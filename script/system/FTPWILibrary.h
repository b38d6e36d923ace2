// The script library FTPWI: downloads and size queries over FTP and the last
// FTP error.
#pragma once

struct lua_State;

void RegisterFTPWILib(lua_State* L);
