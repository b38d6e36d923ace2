// The calls of library functions the scripts make, found from their tokens
// against a few registered names, and what the scripts define themselves.
#include "tools/projwriter/CLibraryCalls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const char* const kRegistered[] = {"Dialog.Message", "Page.Jump", nullptr};

// The unknown calls of the last script, one "<line>: <name> (<nearest>)" a
// line, with what all the scripts define.
std::string UnknownCalls(const std::vector<std::string>& scripts)
{
    std::vector<std::vector<LuaToken>> tokens;
    for (const std::string& script : scripts)
        tokens.push_back(LuaTokens(script));
    CHintBudget hints;
    CLibraryCalls calls(kRegistered, tokens, hints);
    std::string found;
    calls.ForEachUnknownCall(tokens.back(), [&](int nLine, const std::string& name, const std::string& nearest) {
        found += std::to_string(nLine) + ": " + name + (nearest.empty() ? "" : " (" + nearest + ")") + "\n";
    });
    return found;
}

TEST(CLibraryCalls, CallsAreFoundInEveryFormOnceEachAndOnlyWhereALibraryIsCalled)
{
    const struct
    {
        const char* script;
        const char* found;
    } cases[] = {
        // Called with brackets, a string, a long string or a table; spaces
        // around the dot; the line of the first call.
        {"Page.Jumpp('x')\nPage . Jumpp 'x'\nDialog.Zzyzx{} Dialog.Zzyzx[[x]] Dialog.Zzyzx \"x\"",
         "1: Page.Jumpp (Page.Jump)\n3: Dialog.Zzyzx\n"},
        // Registered, not called, or indexed.
        {"Page.Jump('x') local f = Page.Jumpp g(Page.Jumpp) t = Page.Jumpp[1]", ""},
        // A name after a dot or a colon is another table's field, however
        // the dot is spaced or commented; a concatenation is no dot.
        {"x.Page.Jumpp() x. Page.Jumpp() x\n.\nPage.Jumpp() x.--[[ ]]Page.Jumpp() x:Page.Jumpp() x :\tPage.Jumpp()",
         ""},
        {"y = x .. Page.Jumpp()", "1: Page.Jumpp (Page.Jump)\n"},
        // What strings and comments hold.
        {"s = 'Page.Jumpp()' -- Page.Jumpp()\n--[[ Page.Jumpp() ]] s = [=[Page.Jumpp() ]] Page.Jumpp()]=]", ""},
        // No library's table.
        {"Mine.Jumpp() string.format('%d', 1)", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UnknownCalls({c.script}), c.found) << c.script;
}

TEST(CLibraryCalls, WhatAnyScriptDefinesOrDeclaresIsItsOwn)
{
    const struct
    {
        const char* script;  // beside one calling Page.Mine()
        bool bWarned;
    } cases[] = {
        {"function Page.Mine() end", false},
        {"Page.Mine = function() end", false},
        {"local Page = {}", false},
        {"local a, Page", false},
        {"local function Page() end", false},
        // A function's parameters and a loop's variables are locals too.
        {"function f(Page) end", false},
        {"function t.a:f(x, Page, ...) end", false},
        {"local function f(a, Page) end", false},
        {"f = function(Page) end", false},
        {"t = { f = function(a,\n Page) end }", false},
        {"for Page in x do end", false},
        {"for i, Page in pairs(t) do end", false},
        {"for Page = 1, 2 do end", false},
        {"Page = {}", false},
        // An assignment is one wherever its statement starts, also in a
        // function given in a table.
        {"x = 1; Page = {}", false},
        {"t = { f = function() Page = {} end }", false},
        // A table's field is none, nor what follows a local's names.
        {"t = { Page = {} }", true},
        {"t = { a = 1,\n  Page = {} }", true},
        {"x.Page = {} x. Page.Mine = 1 function x.Page.Mine() end", true},
        {"local t Page.Other()", true},
        // Arguments, what a loop walks and a function's body are no
        // parameters.
        {"f(Page) g(a, Page)", true},
        {"for i in Page do end for i = Page, 2 do end", true},
        {"function f() return Page end function Page.Other(a) end", true},
        {"-- function Page.Mine() end\ns = 'local Page'", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UnknownCalls({c.script, "Page.Mine()"}), c.bWarned ? "1: Page.Mine\n" : "") << c.script;
}

// The checks read a script of any length token by token: none of them runs
// deeper or longer for a longer token.
TEST(CLibraryCalls, TokensOfAnyLengthAreReadWhole)
{
    const std::string kLong(100000, 'x');
    const std::string cases[] = {
        "--[[ " + std::string(1 << 20, 'x') + " ]]",
        "-- " + kLong,
        kLong + " = 1",
        "s = '" + kLong + "'",
        "s = [==[" + kLong + "]==]",
        "n = " + std::string(100000, '9'),
        "Page." + kLong + "()",
    };
    for (const std::string& prefix : cases) {
        const std::string found = UnknownCalls({prefix + "\nPage.Jumpp()"});
        const std::string called = prefix.compare(0, 5, "Page.") == 0 ? "1: Page." + kLong + "\n" : "";
        EXPECT_TRUE(found == called + "2: Page.Jumpp (Page.Jump)\n") << prefix.substr(0, 20) << ": " << found.size();
    }
}

}  // namespace
