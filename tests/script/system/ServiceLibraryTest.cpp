// The Service library through its Lua check files, on services of the
// tests' own program (qz_test_service) with names of this process alone;
// every service the files may create is removed after each test.
#include "core/script/CLUAEngine.h"

#include "tests/script/runner/LuaCheck.h"
#include "tests/support/files/TempFolder.h"
#include "tests/support/services/RemoveService.h"
#include "tests/testpaths/TestPaths.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Runs the Service check files on a bare engine, with helpers that let Lua read a service's
// settings back from the service control manager and the registry, independently of the library
// under test. The process id made here becomes the global Unique and also the ending of the names
// TearDown removes, so the scripts and the cleanup have to build names the same way, and two runs
// at once do not collide.
std::string Unique()
{
    return std::to_string(::GetCurrentProcessId());
}

// The dependency names as the service's registry key keeps them.
void PushDependencies(lua_State* L, const char* name)
{
    // Pushed before the registry is read, so one table is on the stack even on the early return.
    // The caller's lua_setfield relies on that.
    lua_newtable(L);
    std::vector<char> list(4096);
    // Two bytes of the zeroed buffer are held back, so the list ends in an empty string even if
    // the stored data lacks its closing NULs.
    DWORD size = static_cast<DWORD>(list.size() - 2);
    const std::string key = std::string("System\\CurrentControlSet\\Services\\") + name;
    if (::RegGetValueA(HKEY_LOCAL_MACHINE, key.c_str(), "DependOnService", RRF_RT_REG_MULTI_SZ, nullptr, list.data(),
                       &size) != ERROR_SUCCESS)
        return;
    int index = 1;
    // Steps from one NUL-ended name to the next until an empty one. For "a", "bc" the names start
    // at offsets 0 and 2, and the NUL at offset 5 ends the loop.
    for (const char* item = list.data(); *item; item += std::strlen(item) + 1) {
        lua_pushstring(L, item);
        lua_rawseti(L, -2, index++);
    }
}

// Leaves exactly one new table on the stack: lua_setfield pops the value pushed before it, which
// keeps the table at -2 for the next field.
void PushServiceConfig(lua_State* L, const QUERY_SERVICE_CONFIGA& config, const char* name)
{
    lua_newtable(L);
    // A null pointer would be pushed as nil and the field would be missing from the table, so it
    // becomes an empty string.
    lua_pushstring(L, config.lpBinaryPathName ? config.lpBinaryPathName : "");
    lua_setfield(L, -2, "program");
    lua_pushstring(L, config.lpDisplayName ? config.lpDisplayName : "");
    lua_setfield(L, -2, "display");
    lua_pushstring(L, config.lpServiceStartName ? config.lpServiceStartName : "");
    lua_setfield(L, -2, "account");
    PushDependencies(L, name);
    lua_setfield(L, -2, "dependencies");
    const struct
    {
        const char* key;
        DWORD value;
    } numbers[] = {
        {"type", config.dwServiceType}, {"start", config.dwStartType}, {"errorControl", config.dwErrorControl}};
    for (const auto& number : numbers) {
        lua_pushnumber(L, number.value);
        lua_setfield(L, -2, number.key);
    }
}

// ServiceConfig(name): {program, display, account, dependencies = {...},
// type, start, errorControl}
// as the service control manager keeps them, nil without such a service.
int ServiceConfig(lua_State* L)
{
    SC_HANDLE manager = ::OpenSCManagerA(nullptr, nullptr, SC_MANAGER_CONNECT);
    SC_HANDLE service = manager ? ::OpenServiceA(manager, luaL_checkstring(L, 1), SERVICE_QUERY_CONFIG) : nullptr;
    // The strings that config points to lie in this same buffer, so it has to stay alive until
    // PushServiceConfig has copied them into Lua.
    std::vector<BYTE> buffer(8192);
    DWORD needed = 0;
    QUERY_SERVICE_CONFIGA* config = reinterpret_cast<QUERY_SERVICE_CONFIGA*>(buffer.data());
    // A null service handle ends the test before the query, so a failed open of the manager or the
    // service comes out as read being false.
    const bool read = service && ::QueryServiceConfigA(service, config, static_cast<DWORD>(buffer.size()), &needed);
    if (read)
        PushServiceConfig(L, *config, luaL_checkstring(L, 1));
    if (service)
        ::CloseServiceHandle(service);
    if (manager)
        ::CloseServiceHandle(manager);
    // With no result returned, an assignment in Lua receives nil.
    return read ? 1 : 0;
}

int Sleep(lua_State* L)
{
    ::Sleep(static_cast<DWORD>(luaL_checknumber(L, 1)));
    return 0;
}

int TickCount(lua_State* L)
{
    lua_pushnumber(L, ::GetTickCount());
    return 1;
}

class ServiceLibraryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        lua_State* L = engine.GetState();
        engine.SetGlobalString("ScratchFolder", folder.Root().c_str());
        engine.SetGlobalString("TestService", TestPath(QZ_TEST_SERVICE_EXE).c_str());
        engine.SetGlobalString("Unique", Unique().c_str());
        lua_register(L, "ServiceConfig", ServiceConfig);
        lua_register(L, "Sleep", Sleep);
        lua_register(L, "TickCount", TickCount);
        // The helper files run after the globals and functions are set, so their top-level code
        // can already use them. If one fails, its error message is on top of the stack.
        ASSERT_EQ(0, luaL_dofile(L, TestPath(QZ_TEST_DATA_DIR "/ScratchFiles.lua").c_str())) << lua_tostring(L, -1);
        ASSERT_EQ(0, luaL_dofile(L, TestPath(QZ_TEST_DATA_DIR "/TestServices.lua").c_str())) << lua_tostring(L, -1);
    }
    void TearDown() override
    {
        // In process 1234 this removes "qzslow1234" and its like. A check file that creates a
        // service under a new prefix needs that prefix added here, or the service stays on the
        // machine.
        for (const char* prefix : {"a_b_c", "qzslow", "qzsys", "qzdeps", "qzuser", "qznum"})
            RemoveService(prefix + Unique());
    }

    // Members are destroyed in reverse order, so the engine closes before the folder its scripts
    // work in is gone.
    TempFolder folder;
    CLUAEngine engine;
};

TEST_F(ServiceLibraryTest, CreatesStartsWithArgumentsPausesContinuesStopsAndDeletes)
{
    EXPECT_LUA_CHECKS(engine, TestPath(QZ_TEST_DATA_DIR "/ServiceLibrary.lua"));
}

TEST_F(ServiceLibraryTest, StopWaitsForAServiceThatTakesItsTime)
{
    EXPECT_LUA_CHECKS(engine, TestPath(QZ_TEST_DATA_DIR "/ServiceStopWait.lua"));
}

TEST_F(ServiceLibraryTest, CreationSettings)
{
    EXPECT_LUA_CHECKS(engine, TestPath(QZ_TEST_DATA_DIR "/ServiceCreate.lua"));
}

}  // namespace
