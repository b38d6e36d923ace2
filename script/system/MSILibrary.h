// The script library MSI: the Windows Installer's products, features,
// components and patches.
#pragma once

struct lua_State;

void RegisterMSILib(lua_State* L);
