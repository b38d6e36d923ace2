// The calls of library functions in a project's scripts, against the names
// the engine's script libraries register. A name the project's own scripts
// give a function in a library's table counts as known, and a library global
// they declare or assign themselves ("local Page", "Page = {}", a function's
// parameter or a loop's variable) is theirs, not the engine's. Scripts are
// read as their tokens (ScriptText.h), so that no length of a comment,
// string or name costs more than its reading.
#pragma once

#include "tools/projwriter/NearestName.h"
#include "tools/projwriter/ScriptText.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

class CLibraryCalls
{
public:
    // The registered names ("Library.Function", ended by a null) and the
    // tokens of every script, for what the scripts define; the hints for
    // misspelt names are measured out of the budget.
    CLibraryCalls(const char* const* ppszRegistered, const std::vector<std::vector<LuaToken>>& scripts,
                  CHintBudget& hints);

    // Calls visit once for each Library.Function called in the script that
    // is no known function of a library global: with the line of its first
    // call, its name and the nearest registered name (empty when none is
    // near, or the budget is spent).
    void ForEachUnknownCall(
        const std::vector<LuaToken>& script,
        const std::function<void(int nLine, const std::string& name, const std::string& nearest)>& visit);

    // Notes the functions the script defines and the libraries it makes its
    // own: the scripts may be given one at a time, none kept, before the
    // first is looked at.
    void ReadDefinitions(const std::vector<LuaToken>& tokens);

private:
    // The names "local" declares at i: "local a, Page", "local function Page".
    void ReadLocals(const std::vector<LuaToken>& tokens, size_t i);
    // The parameters of the function whose name, or parameter list, starts
    // at i: "function f(a, Page)", "function(Page)".
    void ReadParameters(const std::vector<LuaToken>& tokens, size_t i);
    // The list of names at i, "a, Page", each made a script's own.
    void ReadNames(const std::vector<LuaToken>& tokens, size_t i);

    CNameHints m_registered;
    std::set<std::string> m_known;
    std::set<std::string> m_libraries;
};
