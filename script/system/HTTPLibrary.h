// The script library HTTP: downloads, form submissions, connection tests and
// size queries over HTTP and HTTPS, the machine's connection state and the
// last internet error.
#pragma once

struct lua_State;

void RegisterHTTPLib(lua_State* L);
