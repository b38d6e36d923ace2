// The script library RadioButton: radio buttons, their groups and values.
#pragma once

struct lua_State;

void RegisterRadioButtonLib(lua_State* L);
