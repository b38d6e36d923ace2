// The script library Audio: loads, plays and controls sound streams on the
// seven channels of the document's sound manager, in seconds.
#pragma once

struct lua_State;

void RegisterAudioLib(lua_State* L);
