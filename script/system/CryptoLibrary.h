// The script library Crypto: MD5 digests, Base64 coding, Blowfish
// encryption of files and texts, and ROT13.
#pragma once

struct lua_State;

void RegisterCryptoLib(lua_State* L);
