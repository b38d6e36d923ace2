// The script library XML: the run's one XML document, loaded, read and
// edited by element paths, and saved.
#pragma once

struct lua_State;

void RegisterXMLLib(lua_State* L);
