// The hint for a script's long string that a "]]" of the script ended
// early, given with Lua's own syntax error of the description.
#include "tools/projwriter/LongStringHint.h"

#include "lua.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

// Lua's syntax error of the text, as the writer loads a description.
std::string SyntaxError(const std::string& text)
{
    lua_State* L = luaL_newstate();
    std::string message;
    if (luaL_loadbuffer(L, text.data(), text.size(), "=description") == LUA_ERRSYNTAX)
        message = lua_tostring(L, -1);
    lua_close(L);
    return message;
}

TEST(LongStringHint, NamesTheLongStringThatAScriptsClosingBracketEnded)
{
    const struct
    {
        const char* description;
        const char* hint;  // empty for none
    } cases[] = {
        // The menu recipe pasted between [[ and ]]: Lua stops a line after.
        {"return { Pages = { { Name = 'A', Events = {\n"
         "  [\"On Key\"] = [[\n"
         "local menu = menus[e_Key] and Application.GetMenu()[menus[e_Key]]\n"
         "if menu then Application.ShowPopupMenu(0, 0, menu.SubMenu, 0, 0, false) end\n"
         "]] } } } }\n",
         "; the long string opened with [[ at line 2 ended at the ]] of line 3, and what follows reads as its "
         "script: a script that holds ]] (as in t[k[i]]) ends there; write it between [=[ and ]=]"},
        // Stopped on the closing line itself, in a script of level 1 that
        // holds a long string of its own.
        {"return { StartupScript = [=[s = [=[x]=] .. 'y']=] }",
         "; the long string opened with [=[ at line 1 ended at the ]=] of line 1, and what follows reads as its "
         "script: a script that holds ]=] ends there; write it between [==[ and ]==]"},
        // The script's own end comes after a quoted "]]" and a comment.
        {"return { StartupScript = [[\nx = a[b[1]]\ny = ']]' -- ]]\nz = 1\n]] }",
         "; the long string opened with [[ at line 1 ended at the ]] of line 2, and what follows reads as its "
         "script: a script that holds ]] (as in t[k[i]]) ends there; write it between [=[ and ]=]"},
        // A comma forgotten after a script: the next field follows; a "]]"
        // in a quoted string or a comment is none of the script's.
        {"return { Events = {\n  ['On Show'] = [[Page.StartTimer(3000)]]\n  ['On Timer'] = [[Page.Jump('B')]] } }", ""},
        {"return { Title = [[A]] Name = ']]' -- ]]\n}", ""},
        // A comma forgotten after a value that is whole, with a "]]" of the
        // description's own code further on: no script ends there.
        {"local names, order = { 'A' }, { 1 }\n"
         "return { Pages = { { Name = [[A]]\n"
         "  Events = { ['On Show'] = 'x()' } } },\n"
         "  Settings = { Title = names[order[1]] } }",
         ""},
        {"return { Pages = { { Name = [[it's]]\n  Objects = {} } }, Dialogs = { t[k[1]] } }", ""},
        // No long string at all.
        {"return { Settings = { Title = 'A' Pages = {} } }", ""},
    };
    for (const auto& c : cases) {
        const std::string error = SyntaxError(c.description);
        ASSERT_FALSE(error.empty()) << c.description;
        EXPECT_EQ(LongStringHint(c.description, error), c.hint) << c.description << "\n" << error;
    }
}

TEST(LongStringHint, NeedsTheLineOfLuasMessage)
{
    EXPECT_EQ(LongStringHint("return { x = [[a[b[1]]\n]] }", "unexpected symbol near ']'"), "");
    EXPECT_NE(LongStringHint("return { x = [[a[b[1]]\n]] }", "Z:\\a\\b.lua:1: unexpected symbol near ']'"), "");
}

}  // namespace
