// The Registry, INIFile and TextFile libraries, each through its Lua
// check file in an engine of its own, on scratch keys and folders. The
// check files read what the libraries did through functions of this program
// that bypass them.
#include "core/script/CLUAEngine.h"

#include "tests/script/runner/LuaCheck.h"
#include "tests/support/files/TempFolder.h"
#include "tests/support/registry/ScratchKey.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <string>
#include <vector>

namespace {

// RawRegistryValue(key, name): the type and bytes of a value of the current
// user's hive, nil when it is missing.
int RawRegistryValue(lua_State* L)
{
    DWORD type = 0;
    std::vector<BYTE> data;
    if (!ScratchKey::Read(luaL_checkstring(L, 1), luaL_checkstring(L, 2), type, data))
        return 0;
    lua_pushnumber(L, type);
    lua_pushlstring(L, reinterpret_cast<const char*>(data.data()), data.size());
    return 2;
}

class SystemLibrariesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        lua_State* L = engine.GetState();
        engine.SetGlobalString("ScratchFolder", folder.Root().c_str());
        engine.SetGlobalString("ScratchKey", key.Path().c_str());
        lua_register(L, "RawRegistryValue", RawRegistryValue);
        ASSERT_EQ(0, luaL_dofile(L, QZ_TEST_DATA_DIR "/ScratchFiles.lua")) << lua_tostring(L, -1);
    }

    TempFolder folder;
    ScratchKey key;
    CLUAEngine engine;
};

TEST_F(SystemLibrariesTest, Registry)
{
    EXPECT_LUA_CHECKS(engine, QZ_TEST_DATA_DIR "/RegistryLibrary.lua");
}

TEST_F(SystemLibrariesTest, INIFile)
{
    EXPECT_LUA_CHECKS(engine, QZ_TEST_DATA_DIR "/INIFileLibrary.lua");
}

TEST_F(SystemLibrariesTest, TextFile)
{
    EXPECT_LUA_CHECKS(engine, QZ_TEST_DATA_DIR "/TextFileLibrary.lua");
}

}  // namespace
