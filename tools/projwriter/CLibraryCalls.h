// The calls of library functions in a project's scripts, against the names
// the engine's script libraries register. A name the project's own scripts
// give a function in a library's table counts as known, and a library
// global they assign themselves, in any form ("Page = {}", "a, page = 1,
// Page", "_G.page = Page", "_G['page'] = ...", "rawset(_G, 'page', ...)",
// "function Page() end"), is theirs, not the engine's, in every script. A
// name a script declares ("local Page", a function's parameter or a loop's
// variable) is that script's own from there (past a local's values, which
// still read the library) to the end of its block (a repeat's through its
// until condition), and hides the library there alone; but a local
// declared with a library alone ("local P = Page") and never assigned anew
// is the library: its calls are the library's.
// Scripts are read as their tokens (ScriptText.h), so that no length of a
// comment, string or name costs more than its reading.
#pragma once

#include "tools/projwriter/NearestName.h"
#include "tools/projwriter/ScriptText.h"

#include <functional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

// A call the engine would not find: a function no library registers, or a
// library named in other letter case than its own (Lua's names are case
// sensitive); or a registered function called with a colon, which gives it
// its library as a first argument (the engine's are called with a dot).
struct UnknownCall
{
    enum Kind { function, library, method };
    Kind kind = function;
    int nLine = 0;        // the line of its first call in the script
    std::string name;     // "Page.Jumpp" or "P.Jumpp" as called; "page:Jump" for a method; for a library, the
                          // global called, "page"
    std::string nearest;  // the registered name nearest to it, "Page.Jump" (empty when none is near, or the
                          // budget is spent); for a library, its name, "Page"; for a method, the
                          // function, "Page.Jump"
};

class CLibraryCalls
{
public:
    // The registered names ("Library.Function", ended by a null); the hints
    // for misspelt names are measured out of the budget.
    CLibraryCalls(const char* const* ppszRegistered, CHintBudget& hints);

    // Notes the functions the script defines and the library globals it
    // assigns: every script is given, one at a time and none kept, before
    // the first is looked at.
    void ReadDefinitions(const std::vector<LuaToken>& tokens);

    // Calls visit once for each Library.Function called in the script
    // (through a local that holds the library too) that is no known
    // function of a library global, once for each registered
    // Library:Function called, and once for each library called by a name
    // that differs from its own in letter case alone and is no name the
    // scripts have.
    void ForEachUnknownCall(const std::vector<LuaToken>& script, const std::function<void(const UnknownCall&)>& visit);

private:
    CLibraryCalls(const std::vector<std::string>& registered, CHintBudget& hints);

    // True for a library global the scripts do not assign.
    bool IsEngineLibrary(const std::string& global) const;
    // The library the global, no name of the scripts, names in other
    // letter case; empty for none.
    std::string LibraryInOtherCase(const std::string& global) const;

    CNameHints m_registered;
    std::set<std::string> m_registeredNames;
    std::set<std::string> m_defined;  // the functions the scripts define in a table, "Page.Mine"
    std::set<std::string> m_libraries;
    std::unordered_map<std::string, std::string> m_librariesByLowerCase;
    std::set<std::string> m_globals;  // the names the scripts assign as globals
};
