// The calls of library functions in a project's scripts, against the names
// the engine's script libraries register (RegisteredScriptNames.h). A name
// the project's own scripts give a function in a library's table counts as
// known, and a library global they declare or assign themselves ("local
// Page", "Page = {}") is theirs, not the engine's.
#pragma once

#include "platform/afx/Afx.h"

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

class CLibraryCalls
{
public:
    // Reads what the scripts (each under its key path) define.
    explicit CLibraryCalls(const std::vector<std::pair<CString, CString>>& scripts);

    // Calls visit once for each Library.Function called in the script that
    // is no known function of a library global: with the line of its first
    // call, its name and the nearest registered name (empty when none is
    // near).
    void ForEachUnknownCall(
        const std::string& script,
        const std::function<void(int nLine, const std::string& name, const std::string& nearest)>& visit) const;

private:
    // Notes the functions the script defines and the libraries it makes its
    // own.
    void ReadDefinitions(const std::string& code);

    std::vector<std::string> m_registered;
    std::set<std::string> m_known;
    std::set<std::string> m_libraries;
};
