// The DLL library through its Lua check file, calling kernel32 and the
// tests' own DLL.
#include "core/script/CLUAEngine.h"

#include "tests/script/runner/LuaCheck.h"
#include "tests/testpaths/TestPaths.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <windows.h>

namespace {

int TickCount(lua_State* L)
{
    lua_pushnumber(L, ::GetTickCount());
    return 1;
}

TEST(DLLLibrary, CallsByName)
{
    CLUAEngine engine;
    engine.SetGlobalString("TestCallee", TestPath(QZ_TEST_CALLEE_DLL).c_str());
    lua_register(engine.GetState(), "TickCount", TickCount);
    EXPECT_LUA_CHECKS(engine, TestPath(QZ_TEST_DATA_DIR "/DLLLibrary.lua"));
}

}  // namespace
