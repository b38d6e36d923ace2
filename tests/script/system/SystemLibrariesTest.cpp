// The Registry, INIFile, TextFile and Shell libraries, each through its Lua
// check file in an engine of its own, on scratch keys and folders. The
// check files read what the libraries did through functions of this program
// that bypass them.
#include "core/script/CLUAEngine.h"

#include "tests/script/runner/LuaCheck.h"
#include "tests/support/files/TempFolder.h"
#include "tests/support/registry/ScratchKey.h"
#include "tests/driver/GuiDriver.h"
#include "tests/support/system/ShellLinkFile.h"
#include "tests/testpaths/TestPaths.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <objbase.h>

#include <string>
#include <thread>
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

// ReadShortcut(path): the fields of a .lnk file, nil when it is none.
int ReadShortcut(lua_State* L)
{
    ShellLinkFile link = ShellLinkFile::Read(luaL_checkstring(L, 1));
    if (!link.valid)
        return 0;
    lua_newtable(L);
    const struct
    {
        const char* key;
        const std::string& value;
    } texts[] = {{"target", link.target},
                 {"arguments", link.arguments},
                 {"icon", link.iconLocation},
                 {"description", link.description},
                 {"workingFolder", link.workingFolder}};
    for (const auto& text : texts) {
        lua_pushstring(L, text.value.c_str());
        lua_setfield(L, -2, text.key);
    }
    const struct
    {
        const char* key;
        double value;
    } numbers[] = {
        {"hotkey", double(link.hotKey)}, {"iconIndex", double(link.iconIndex)}, {"show", double(link.showCommand)}};
    for (const auto& number : numbers) {
        lua_pushnumber(L, number.value);
        lua_setfield(L, -2, number.key);
    }
    return 1;
}

// The shell tells the user itself when it cannot start a file: the box is
// answered from another thread while the script waits in the call.
std::thread g_boxAnswerer;
std::string g_boxText;

// AnswerNextBox(): the next box this program shows is read and closed.
int AnswerNextBox(lua_State*)
{
    g_boxAnswerer = std::thread([] {
        qzdrv::MessageBoxInfo box = qzdrv::AnswerMessageBox(::GetCurrentProcessId(), "OK");
        g_boxText = box.caption + ": " + box.text;
    });
    return 0;
}

// AnsweredBox(): the caption and text of that box, once it is closed.
int AnsweredBox(lua_State* L)
{
    if (g_boxAnswerer.joinable())
        g_boxAnswerer.join();
    lua_pushstring(L, g_boxText.c_str());
    return 1;
}

int TickCount(lua_State* L)
{
    lua_pushnumber(L, ::GetTickCount());
    return 1;
}

std::string ProgramFilesFolder()
{
    char path[MAX_PATH] = {};
    DWORD size = sizeof(path);
    ::RegGetValueA(HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Windows\\CurrentVersion", "ProgramFilesDir", RRF_RT_REG_SZ,
                   nullptr, path, &size);
    return path;
}

class SystemLibrariesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ::CoInitialize(nullptr);
        lua_State* L = engine.GetState();
        engine.SetGlobalString("ScratchFolder", folder.Root().c_str());
        engine.SetGlobalString("ScratchKey", key.Path().c_str());
        engine.SetGlobalString("TestProgram", TestPath(QZ_EXIT_WITH_EXE).c_str());
        engine.SetGlobalString("ProgramFilesDir", ProgramFilesFolder().c_str());
        lua_register(L, "RawRegistryValue", RawRegistryValue);
        lua_register(L, "ReadShortcut", ReadShortcut);
        lua_register(L, "TickCount", TickCount);
        lua_register(L, "AnswerNextBox", AnswerNextBox);
        lua_register(L, "AnsweredBox", AnsweredBox);
        ASSERT_EQ(0, luaL_dofile(L, TestPath(QZ_TEST_DATA_DIR "/ScratchFiles.lua").c_str())) << lua_tostring(L, -1);
    }
    void TearDown() override
    {
        if (g_boxAnswerer.joinable())
            g_boxAnswerer.join();
        ::CoUninitialize();
    }

    TempFolder folder;
    ScratchKey key;
    CLUAEngine engine;
};

TEST_F(SystemLibrariesTest, Registry)
{
    EXPECT_LUA_CHECKS(engine, TestPath(QZ_TEST_DATA_DIR "/RegistryLibrary.lua"));
}

TEST_F(SystemLibrariesTest, INIFile)
{
    EXPECT_LUA_CHECKS(engine, TestPath(QZ_TEST_DATA_DIR "/INIFileLibrary.lua"));
}

TEST_F(SystemLibrariesTest, TextFile)
{
    EXPECT_LUA_CHECKS(engine, TestPath(QZ_TEST_DATA_DIR "/TextFileLibrary.lua"));
}

TEST_F(SystemLibrariesTest, Shell)
{
    EXPECT_LUA_CHECKS(engine, TestPath(QZ_TEST_DATA_DIR "/ShellLibrary.lua"));
}

}  // namespace
