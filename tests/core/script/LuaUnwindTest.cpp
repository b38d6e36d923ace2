// Lua as this tree builds it: an error that ends a native function unwinds
// that function's C++ frames with their destructors, whether an argument
// check of Lua's, the function itself or a Lua function it calls raises it.
#include "tests/core/script/UnwindProbe.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <cstring>

namespace {

const int kRounds = 5000;

// Holds a probe and a text of its own, then ends with the error its first
// argument names.
int HoldAndRaise(lua_State* L)
{
    CLiveProbe probe;
    CString text("a message long enough to live on the heap, not in the text itself");
    const char* kind = lua_tostring(L, 1);
    if (std::strcmp(kind, "argument") == 0)
        luaL_checkstring(L, 2);
    if (std::strcmp(kind, "raised") == 0) {
        lua_pushstring(L, text);
        lua_error(L);
    }
    lua_getglobal(L, "Fail");
    lua_call(L, 0, 0);
    return 0;
}

}  // namespace

TEST(LuaUnwind, ErrorsDestroyTheObjectsOfTheNativeFunctionTheyEnd)
{
    lua_State* L = luaL_newstate();
    ASSERT_NE(L, nullptr);
    luaL_openlibs(L);
    lua_register(L, "HoldAndRaise", HoldAndRaise);
    ASSERT_EQ(0, luaL_dostring(L, "function Fail() error('from Lua', 0) end"));
    const struct
    {
        const char* kind;
        const char* message;
    } cases[] = {
        {"argument", "bad argument #2 to '?' (string expected, got no value)"},
        {"raised", "a message long enough to live on the heap, not in the text itself"},
        {"lua", "from Lua"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const auto round = [&] {
            lua_pushcfunction(L, HoldAndRaise);
            lua_pushstring(L, c.kind);
            EXPECT_EQ(LUA_ERRRUN, lua_pcall(L, 1, 0, 0));
            std::string message = lua_tostring(L, -1);
            lua_pop(L, 1);
            return message;
        };
        EXPECT_EQ(c.message, round());
        lua_gc(L, LUA_GCCOLLECT, 0);
        const size_t heapBefore = LiveHeapBytes();
        for (int i = 0; i < kRounds; ++i)
            round();
        lua_gc(L, LUA_GCCOLLECT, 0);
        EXPECT_EQ(0, CLiveProbe::Live());
        // One text left behind per error would be a megabyte.
        EXPECT_LT(LiveHeapBytes(), heapBefore + 64 * 1024);
        EXPECT_EQ(0, lua_gettop(L));
    }
    lua_close(L);
}
