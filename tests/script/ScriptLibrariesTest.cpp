// The table of script libraries the program hands the engine: their order
// and that an engine built after the hand-over has each one's table.
#include "core/script/CLUAEngine.h"
#include "script/ScriptLibraries.h"

#include <gtest/gtest.h>
#include <lua.hpp>

namespace {

TEST(ScriptLibraries, EveryLibraryIsRegisteredInItsOrder)
{
    ASSERT_EQ(49, kScriptLibraryCount);
    EXPECT_STREQ("Application", g_scriptLibraries[0].name);
    EXPECT_STREQ("Debug", g_scriptLibraries[7].name);
    EXPECT_STREQ("MSI", g_scriptLibraries[48].name);

    CLUAEngine engine;
    lua_State* L = engine.GetState();
    for (const ScriptLibrary& library : g_scriptLibraries) {
        lua_getglobal(L, library.name);
        EXPECT_TRUE(lua_istable(L, -1)) << library.name;
        lua_pop(L, 1);
    }
    EXPECT_EQ(0, lua_gettop(L));
}

}  // namespace
