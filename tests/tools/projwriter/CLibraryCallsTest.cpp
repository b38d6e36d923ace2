// The calls of library functions the scripts make, found from their tokens
// against a few registered names, and what the scripts define themselves.
#include "tools/projwriter/CLibraryCalls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const char* const kRegistered[] = {"Audio.Stop",    "Dialog.Message", "Page.Jump",
                                   "String.Length", "Table.Count",    nullptr};

// The unknown calls of the last script, one "<line>: <name> (<nearest>)" a
// line, "<line>: library <table> (<library>)" for a library named in other
// letter case, "<line>: method <call> (<function>)" for a registered
// function called with a colon, with what all the scripts define, read as
// the writer reads them.
std::string UnknownCalls(const std::vector<std::string>& scripts)
{
    CHintBudget hints;
    CLibraryCalls calls(kRegistered, hints);
    for (const std::string& script : scripts)
        calls.ReadDefinitions(LuaTokens(script));
    std::string found;
    calls.ForEachUnknownCall(LuaTokens(scripts.back()), [&](const UnknownCall& call) {
        const char* const kKinds[] = {"", "library ", "method "};
        found += std::to_string(call.nLine) + ": " + kKinds[call.kind] + call.name +
                 (call.nearest.empty() ? "" : " (" + call.nearest + ")") + "\n";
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

// A function defined in a library's table, or a library global assigned,
// is the scripts' own in every script; what a script declares (a local, a
// parameter, a loop's variable) is its own alone.
TEST(CLibraryCalls, WhatAnyScriptDefinesOrAssignsIsKnownEverywhere)
{
    const struct
    {
        const char* script;  // beside one calling Page.Mine()
        bool bWarned;
    } cases[] = {
        {"function Page.Mine() end", false},
        {"Page.Mine = function() end", false},
        {"Page = {}", false},
        // An assignment is one wherever its statement starts, also in a
        // function given in a table.
        {"x = 1; Page = {}", false},
        {"t = { f = function() Page = {} end }", false},
        // Declared in that script alone.
        {"local Page = {}", true},
        {"local a, Page", true},
        {"local function Page() end", true},
        {"function f(Page) end", true},
        {"for _, Page in ipairs(t) do end", true},
        {"for Page = 1, 2 do end", true},
        // Defined in, or assigned to, a local of that script.
        {"local Page = {} function Page.Mine() end Page.Mine = 1", true},
        {"local Page Page = {}", true},
        {"function f(Page) Page = {} end", true},
        // A local's values, a function's body among them, read the global.
        {"local Page = function() Page = {} end", false},
        {"local Page = function() function Page.Mine() end end", false},
        // A table's field is none, nor what follows a local's names.
        {"t = { Page = {} }", true},
        {"t = { a = 1,\n  Page = {} }", true},
        {"x.Page = {} x. Page.Mine = 1 function x.Page.Mine() end", true},
        {"-- function Page.Mine() end\ns = 'Page = {}'", true},
        // Every form of a global's assignment: a list of targets, through
        // _G, rawset, a function's statement; a method defined.
        {"x, Page = 1, {}", false},
        {"Page, x = {}, 1", false},
        {"t[f(a, b)], t.x, Page = 1, 2, 3", false},
        {"f(x) Page = {}", false},
        {"local x Page = {}", false},
        {"_G.Page = {}", false},
        {"_G['Page'] = {}", false},
        {"rawset(_G, 'Page', {})", false},
        {"function Page() end", false},
        {"function Page:Mine() end", false},
        {"_G.Page.Mine = 1", false},
        // The environment that getfenv gives, as _G.
        {"getfenv().Page = {}", false},
        {"getfenv(1)['Page'] = {}", false},
        {"getfenv ( 0 ) . Page . Mine = 1", false},
        {"rawset(getfenv(), 'Page', {})", false},
        {"Page.Mine, x = f, 1", false},
        // Defined through a local that holds the library.
        {"local P = Page function P.Mine() end", false},
        // No global's assignment: a local's own table, a field, a call's
        // arguments, a table's fields, another table's rawset.
        {"local x, Page = 1, {}", true},
        {"local _G = {} _G.Page = {} _G['Page'] = {} rawset(_G, 'Page', 1)", true},
        {"x.rawset(_G, 'Page', 1) t.Page, x = 1, 2 f(x).Page = 1", true},
        // Another table's getfenv, a level's environment that may be none
        // of the scripts', a local that is no getfenv.
        {"x.getfenv().Page = {} getfenv(2).Page = {} getfenv(f).Page = {} rawset(getfenv(2), 'Page', 1)", true},
        {"local getfenv = f getfenv().Page = {} rawset(getfenv(), 'Page', 1)", true},
        {"f(a, Page) t = { a, Page = 1 } x = y, Page", true},
        {"local Page = {} function Page() end", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UnknownCalls({c.script, "Page.Mine()"}), c.bWarned ? "1: Page.Mine\n" : "") << c.script;
}

TEST(CLibraryCalls, ANameAScriptDeclaresIsItsOwnToTheEndOfItsBlock)
{
    const struct
    {
        const char* script;  // calling Page.Mine()
        bool bWarned;
    } cases[] = {
        {"local Page = {} Page.Mine()", false},
        {"local a, Page Page.Mine()", false},
        {"local function Page() end Page.Mine()", false},
        // A function's parameters and a loop's variables, in its body.
        {"function f(Page) Page.Mine() end", false},
        {"function t.a:f(x, Page, ...) Page.Mine() end", false},
        {"local function f(a, Page) Page.Mine() end", false},
        {"f = function(Page) Page.Mine() end", false},
        {"t = { f = function(a,\n Page) Page.Mine() end }", false},
        {"for Page in x do Page.Mine() end", false},
        {"for i, Page in pairs(t) do Page.Mine() end", false},
        {"for Page = 1, 2 do Page.Mine() end", false},
        // In the blocks inside its own.
        {"local Page = {} function f() if x then while y do Page.Mine() end end end", false},
        {"repeat local Page = {} Page.Mine() until x", false},
        // A repeat's block holds through its until condition, and no further.
        {"repeat local Page = {} until Page.Mine()", false},
        {"repeat local Page = {} until x == f(function() return Page.Mine() end)", false},
        {"repeat repeat local Page = {} until Page.Mine() until x", false},
        {"repeat local Page = {} until x Page.Mine()", true},
        {"repeat local Page = {} until not t[1] or f 's'\nPage.Mine()", true},
        // A local's own values read the global, however long they run; a
        // local function is its own body's.
        {"local Page = Page.Mine()", true},
        {"local a, Page = 1, Page.Mine()", true},
        {"local Page = x or -t.y[1] .. f 's' .. Page.Mine()", true},
        {"local Page = function() return Page.Mine() end", true},
        {"local function Page() return Page.Mine() end", false},
        {"local Page = x == f(y)\nPage.Mine()", false},
        {"local Page = function() end; Page.Mine()", false},
        // Before its declaration, after its block, in another branch.
        {"Page.Mine() local Page = {}", true},
        {"function f(Page) end Page.Mine()", true},
        {"f(function(Page) end) Page.Mine()", true},
        {"for Page in x do end Page.Mine()", true},
        {"for Page in Page.Mine() do end", true},
        {"do local Page = {} end Page.Mine()", true},
        {"while x do local Page = {} end Page.Mine()", true},
        {"if x then local Page = {} else Page.Mine() end", true},
        {"if x then local Page = {} elseif Page.Mine() then end", true},
        {"if x then local Page = {} end Page.Mine()", true},
        // No declarations: arguments, what a loop walks, a function's body,
        // what follows a local's names.
        {"f(Page) g(a, Page) Page.Mine()", true},
        {"for i in Page do end for i = Page, 2 do end Page.Mine()", true},
        {"function f() return Page end Page.Mine()", true},
        {"local t Page.Mine()", true},
    };
    for (const auto& c : cases) {
        const std::string found = UnknownCalls({c.script});
        EXPECT_EQ(found.find("Page.Mine") != std::string::npos, c.bWarned) << c.script << "\n" << found;
    }
}

// Lua's names are case sensitive: "page" is no Page, unless the scripts
// make it a name of their own.
TEST(CLibraryCalls, ALibraryNamedInOtherLetterCaseIsToldOfWithItsName)
{
    const struct
    {
        std::vector<std::string> scripts;  // the last one looked at
        const char* found;
    } cases[] = {
        {{"x = 1\npage.Jump('Home') page.Jump('Home') page.Other()"}, "2: library page (Page)\n"},
        {{"DIALOG.Message('a', 'b') dialog.Zzyzx()"}, "1: library DIALOG (Dialog)\n1: library dialog (Dialog)\n"},
        // Lua's own libraries.
        {{"string.format('%d', 1) table.insert(t, 1) math.floor(1)"}, ""},
        // The scripts' own names.
        {{"local page = Page page.Jump('Home')"}, ""},
        {{"function f(page) page.Jump('Home') end"}, ""},
        {{"page = Page", "page.Jump('Home')"}, ""},
        {{"function page.Mine() end", "page.Mine()"}, ""},
        {{"local page = Page", "page.Jump('Home')"}, "1: library page (Page)\n"},
        {{"dialog, n = Dialog, 1", "dialog.Message('a', 'b')"}, ""},
        {{"rawset(_G, 'audio', Audio)", "audio.Stop(0)"}, ""},
        {{"_G.page = Page", "page.Jump('Home')"}, ""},
        {{"getfenv().audio = Audio", "audio.Stop(0)"}, ""},
        {{"for _, page in ipairs(t) do end page.Jump('Home')"}, "1: library page (Page)\n"},
        // No library's name, or no call of one.
        {{"pages.Jump('Home') x.page.Jump('Home') s = 'page.Jump()' f(page.Jump)"}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UnknownCalls(c.scripts), c.found) << c.scripts.back();
}

// A local declared with a library alone holds it where no statement of its
// script assigns it anew: its calls are the library's. A registered
// function called with a colon is given its library as a first argument.
TEST(CLibraryCalls, CallsThroughALocalThatHoldsALibraryAndWithAColonAreChecked)
{
    const struct
    {
        const char* script;
        const char* found;
    } cases[] = {
        {"local Page = Page\nPage.Jmup()", "2: Page.Jmup (Page.Jump)\n"},
        {"local P = Page P.Jump('x') P.Jmup()", "1: P.Jmup (Page.Jump)\n"},
        {"local a, P = 1, Page P.Jmup()", "1: P.Jmup (Page.Jump)\n"},
        {"local P = Page; local Q = P Q.Jmup()", "1: Q.Jmup (Page.Jump)\n"},
        {"local P = Page function f() P.Jmup() end", "1: P.Jmup (Page.Jump)\n"},
        // Assigned anew anywhere in the script, before or after the call;
        // declared with more than the library; out of its block; what the
        // script defines through it.
        {"local P = Page P = {} P.Jmup()", ""},
        {"local P = Page P.Jmup() P, x = {}, 1", ""},
        {"local P = Page function f() P = x end P.Jmup()", ""},
        {"local P = Page function P() end P.Jmup()", ""},
        {"local P = Page.x P.Jmup() local Q = Page or x Q.Jmup() local R = f(Page) R.Jmup()", ""},
        {"local P = Page function P.Mine() end P.Mine() Page.Mine()", ""},
        {"do local P = Page end P.Jmup()", ""},
        {"local a, P = Page P.Jmup()", ""},
        // Colons: on the library, through a local that holds it, on a name
        // in other letter case; a misspelt one; a method the scripts
        // define; no library's.
        {"Page:Jump('x') Page:Jump('y')", "1: method Page:Jump (Page.Jump)\n"},
        {"local P = Page P:Jump 'x'", "1: method P:Jump (Page.Jump)\n"},
        {"page:Jump('x')", "1: library page (Page)\n1: method page:Jump (Page.Jump)\n"},
        {"Page:Jmup()", "1: Page:Jmup (Page.Jump)\n"},
        {"function Page:Mine() end Page:Mine()", ""},
        {"t.Page:Jump() Mine:Jump() s:len() local Page = {} Page:Jump()", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UnknownCalls({c.script}), c.found) << c.script;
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
