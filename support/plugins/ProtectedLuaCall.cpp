/*
 * Carries a C++ callable through lua_cpcall by its address, so an error raised inside it ends as a
 * status code.
 */
#include "support/plugins/ProtectedLuaCall.h"

#include <lua.hpp>

namespace {

int RunCall(lua_State* L)
{
    const auto* pCall = static_cast<const std::function<void()>*>(lua_touserdata(L, 1));
    (*pCall)();
    return 0;
}

}  // namespace

bool CallProtected(lua_State* L, const std::function<void()>& call)
{
    const int nTop = lua_gettop(L);
    const bool bDone = lua_cpcall(L, RunCall, const_cast<std::function<void()>*>(&call)) == 0;
    // After an error lua_cpcall leaves the error value on the stack; this drops it.
    lua_settop(L, nTop);
    return bDone;
}
