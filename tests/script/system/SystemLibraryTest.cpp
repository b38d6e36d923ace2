// The System library in a script engine of this process, on the real
// system: processes of the test window program, memory, the pointer, COM
// servers of the test's own, a type library it writes, and a Wine font
// copied under a new name.
#include "core/script/CLUAEngine.h"

#include "tests/driver/GuiDriver.h"
#include "tests/script/runner/LuaCheck.h"
#include "tests/script/system/TestWindowsProgram.h"
#include "tests/support/files/TempFolder.h"
#include "tests/testpaths/TestPaths.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <oleauto.h>

namespace {

const DWORD kExitTimeoutMs = 10000;
// {6A1F0E52-3C1B-4E57-9D0A-2B7C44E1A0F1}
const GUID kTestLibrary = {0x6a1f0e52, 0x3c1b, 0x4e57, {0x9d, 0x0a, 0x2b, 0x7c, 0x44, 0xe1, 0xa0, 0xf1}};

// MemoryStatus(): the system's own figures.
int MemoryStatus(lua_State* L)
{
    MEMORYSTATUSEX status = {};
    status.dwLength = sizeof(status);
    ::GlobalMemoryStatusEx(&status);
    lua_newtable(L);
    lua_pushnumber(L, double(status.ullTotalPhys));
    lua_setfield(L, -2, "TotalRAM");
    lua_pushnumber(L, double(status.ullTotalVirtual));
    lua_setfield(L, -2, "TotalVirtual");
    lua_pushnumber(L, double(status.ullTotalPageFile));
    lua_setfield(L, -2, "TotalPageFile");
    return 1;
}

// PlacePointer(x, y): the real pointer on the screen point.
int PlacePointer(lua_State* L)
{
    ::SetCursorPos(int(luaL_checknumber(L, 1)), int(luaL_checknumber(L, 2)));
    return 0;
}

// ClientOrigin(h): where the window's client area begins on the screen.
int ClientOrigin(lua_State* L)
{
    POINT origin = {0, 0};
    ::ClientToScreen(reinterpret_cast<HWND>(LONG_PTR(LONG(luaL_checknumber(L, 1)))), &origin);
    lua_pushnumber(L, origin.x);
    lua_pushnumber(L, origin.y);
    return 2;
}

// FontChanges(h): the WM_FONTCHANGE the test window has had.
int FontChanges(lua_State* L)
{
    DWORD_PTR count = 0;
    ::SendMessageTimeoutA(reinterpret_cast<HWND>(LONG_PTR(LONG(luaL_checknumber(L, 1)))), WM_APP, 0, 0,
                          SMTO_ABORTIFHUNG, 5000, &count);
    lua_pushnumber(L, double(count));
    return 1;
}

// MakeTypeLib(path): writes a type library of a library of ours.
int MakeTypeLib(lua_State* L)
{
    WCHAR path[MAX_PATH] = {};
    ::MultiByteToWideChar(CP_ACP, 0, luaL_checkstring(L, 1), -1, path, MAX_PATH);
    ICreateTypeLib2* library = nullptr;
    bool made = SUCCEEDED(::CreateTypeLib2(sizeof(void*) == 8 ? SYS_WIN64 : SYS_WIN32, path, &library));
    if (made) {
        wchar_t name[] = L"QZTestLibrary";
        made = SUCCEEDED(library->SetGuid(kTestLibrary)) && SUCCEEDED(library->SetName(name)) &&
               SUCCEEDED(library->SetVersion(1, 0)) && SUCCEEDED(library->SaveAllChanges());
        library->Release();
    }
    lua_pushboolean(L, made);
    return 1;
}

// ReadOnlyMachineHive(on): the local machine's hive of this process is a
// key below which no key can be made, or the real one again. (Wine lets a
// key opened only for reading make keys below it; a volatile key refuses
// the lasting keys of the font registration.)
HKEY g_readOnly = nullptr;
int ReadOnlyMachineHive(lua_State* L)
{
    if (lua_toboolean(L, 1)) {
        ::RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\QuorvelaTests\\ReadOnlyHive", 0, nullptr, REG_OPTION_VOLATILE,
                          KEY_READ, nullptr, &g_readOnly, nullptr);
        lua_pushboolean(L, ::RegOverridePredefKey(HKEY_LOCAL_MACHINE, g_readOnly) == ERROR_SUCCESS);
        return 1;
    }
    ::RegOverridePredefKey(HKEY_LOCAL_MACHINE, nullptr);
    ::RegCloseKey(g_readOnly);
    ::RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\QuorvelaTests\\ReadOnlyHive");
    lua_pushboolean(L, true);
    return 1;
}

class SystemLibraryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ::CoInitialize(nullptr);
        lua_State* L = engine.GetState();
        windows.SetGlobals(L);
        RegisterWindowProbes(L);
        const luaL_Reg helpers[] = {{"MemoryStatus", MemoryStatus}, {"PlacePointer", PlacePointer},
                                    {"ClientOrigin", ClientOrigin}, {"FontChanges", FontChanges},
                                    {"MakeTypeLib", MakeTypeLib},   {"ReadOnlyMachineHive", ReadOnlyMachineHive}};
        for (const luaL_Reg& helper : helpers)
            lua_register(L, helper.name, helper.func);
        engine.SetGlobalString("ScratchFolder", folder.Root().c_str());
        engine.SetGlobalString("ComServer", TestPath(QZ_COM_SERVER_DLL).c_str());
        engine.SetGlobalString("NoServer", TestPath(QZ_RESTORE_STANDIN).c_str());
        ASSERT_EQ(0, luaL_dofile(L, TestPath(QZ_TEST_DATA_DIR "/ScratchFiles.lua").c_str())) << lua_tostring(L, -1);
    }
    void TearDown() override
    {
        ::RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\QuorvelaTests");
        ::UnRegisterTypeLib(kTestLibrary, 1, 0, 0, sizeof(void*) == 8 ? SYS_WIN64 : SYS_WIN32);
        ::CoUninitialize();
    }

    TempFolder folder;
    TestWindows windows;
    CLUAEngine engine;
};

TEST_F(SystemLibraryTest, FactsServersFontsAndProcesses)
{
    EXPECT_LUA_CHECKS(engine, TestPath(QZ_TEST_DATA_DIR "/SystemLibrary.lua"));
    EXPECT_EQ(0, windows.program.WaitForExit(kExitTimeoutMs)) << "ended by System.TerminateProcess";
}

TEST(SystemLibraryHungWindows, AFontChangePassesAHungWindowBy)
{
    // A program whose windows answer nothing (their titles cannot even be read).
    qzdrv::Program hung = qzdrv::Program::Start(TestPath(QZ_TEST_WINDOWS_EXE), {"hang"});
    ASSERT_NE(qzdrv::WaitForWindow(hung.Pid(), "QZTestWindow", nullptr), nullptr);
    TempFolder folder;
    CLUAEngine engine;
    engine.SetGlobalString("ScratchFolder", folder.Root().c_str());
    ASSERT_EQ(0, luaL_dofile(engine.GetState(), TestPath(QZ_TEST_DATA_DIR "/ScratchFiles.lua").c_str()));
    EXPECT_TRUE(luacheck::RunText(engine.GetState(), "hung", R"lua(
        local font = WineFontCopy(ScratchFolder .. "\\hung.ttf")
        check{"System.RegisterFont", {font, "", false}, {}, 0}
        check{"System.UnregisterFont", {font, "", false}, {}, 0}
    )lua"));
    EXPECT_TRUE(hung.IsRunning());
}

}  // namespace
