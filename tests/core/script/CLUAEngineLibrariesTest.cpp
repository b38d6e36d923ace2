// The engine registers the script libraries the program handed it: after
// Lua's own, in the table's order, an empty table for a library without
// functions. A program of its own, as the table is the process's.
#include "core/script/CLUAEngine.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <string>
#include <vector>

namespace {

std::vector<std::string> g_registered;

int answer(lua_State* L)
{
    lua_pushinteger(L, 42);
    return 1;
}

// Notes its turn and whether Lua's own libraries were there before it.
void Register(lua_State* L, const char* name)
{
    lua_getglobal(L, "string");
    g_registered.push_back(std::string(name) + (lua_istable(L, -1) ? "" : " before Lua's own"));
    lua_pop(L, 1);
    static const luaL_Reg kFunctions[] = {{"Answer", answer}, {nullptr, nullptr}};
    luaL_register(L, name, kFunctions);
}

void RegisterFirst(lua_State* L)
{
    Register(L, "First");
}

void RegisterSecond(lua_State* L)
{
    Register(L, "Second");
}

const ScriptLibrary kTestLibraries[] = {
    {"First", RegisterFirst},
    {"Empty", nullptr},
    {"Second", RegisterSecond},
};

class CCapturingEngine : public CLUAEngine
{
public:
    void ReportError(const CString& message) override { reports.push_back(message.GetString()); }
    std::vector<std::string> reports;
};

TEST(EngineLibraries, RegistersLuasOwnThenTheHandedLibrariesInOrder)
{
    g_registered.clear();
    CLUAEngine::SetLibraries(kTestLibraries);
    CCapturingEngine engine;
    ASSERT_TRUE(engine.IsValid());
    EXPECT_EQ((std::vector<std::string>{"First", "Second"}), g_registered);
    EXPECT_EQ(0, lua_gettop(engine.GetState()));
    EXPECT_EQ(0, engine.RunString("assert(string.format and table.concat and os.time and io.open "
                                  "and math.floor and coroutine.create and package.path and debug.traceback)\r\n"
                                  "assert(First.Answer() == 42 and Second.Answer() == 42)\r\n"
                                  "assert(type(Empty) == 'table' and next(Empty) == nil)"));
    EXPECT_TRUE(engine.reports.empty());
}

TEST(EngineLibraries, WithoutATableOnlyLuasOwnLibrariesExist)
{
    CLUAEngine::SetLibraries(nullptr, 0);
    CCapturingEngine engine;
    EXPECT_EQ(0, engine.RunString("assert(string.format and First == nil and Debug == nil)"));
    EXPECT_TRUE(engine.reports.empty());
}

}  // namespace
