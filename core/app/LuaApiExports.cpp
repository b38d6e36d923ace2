// The engine's one Lua for its plug-ins: every function of Lua's headers is
// exported from the executable under its own name, where lua5.1.dll beside
// it finds them. Only programs that host plug-ins compile this file in.
#include <lua.hpp>

namespace {

// Naming each function links it from the Lua library, also where the engine
// itself never calls it.
#define QZ_LUA_API(name) reinterpret_cast<void (*)()>(&name),
__attribute__((used)) void (*const kLuaApi[])() = {
#include "support/plugins/LuaApiNames.h"
};
#undef QZ_LUA_API

}  // namespace

// The linker's export directives, as dllexport would write them.
#define QZ_LUA_API(name) " -export:" #name
__asm__(".section .drectve\n\t.ascii \""
#include "support/plugins/LuaApiNames.h"
        " \"\n\t.text\n");
#undef QZ_LUA_API
