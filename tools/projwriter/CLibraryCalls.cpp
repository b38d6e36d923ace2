/*
 * Compares the qualified calls of a script with the registered names and reports the ones that do
 * not fit. The constructor derives the libraries from those names. ReadDefinitions then fills
 * m_globals and m_defined, which ForEachUnknownCall consults to pass over what the scripts define
 * themselves, so a script read too late would have its own functions reported.
 */
#include "tools/projwriter/CLibraryCalls.h"

#include "tools/projwriter/CScriptScope.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <utility>

namespace {

std::vector<std::string> Names(const char* const* ppszNames)
{
    std::vector<std::string> names;
    for (const char* const* ppszName = ppszNames; *ppszName; ++ppszName)
        names.emplace_back(*ppszName);
    return names;
}

std::string LowerCase(std::string text)
{
    // tolower is undefined for a negative char, so each byte passes through unsigned char first.
    for (char& c : text)
        c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    return text;
}

template <size_t N>
bool IsAmong(const std::string& name, const char* const (&names)[N])
{
    return std::any_of(std::begin(names), std::end(names), [&name](const char* pszName) { return name == pszName; });
}

// The tables of Lua's own libraries, which the engine opens beside its own:
// "string" and "table" are no misspelt String and Table.
bool IsLuaLibrary(const std::string& name)
{
    static const char* const kLuaLibraries[] = {"_G", "coroutine", "debug",  "io",   "math",
                                                "os", "package",   "string", "table"};
    return IsAmong(name, kLuaLibraries);
}

}  // namespace

CLibraryCalls::CLibraryCalls(const char* const* ppszRegistered, CHintBudget& hints)
    : CLibraryCalls(Names(ppszRegistered), hints)
{}

CLibraryCalls::CLibraryCalls(const std::vector<std::string>& registered, CHintBudget& hints)
    : m_registered(registered, hints), m_registeredNames(registered.begin(), registered.end())
{
    for (const std::string& name : registered) {
        // "Page.Jump" gives "Page"; a name without a dot is taken whole, since find then returns
        // npos.
        const std::string library = name.substr(0, name.find('.'));
        m_libraries.insert(library);
        // emplace does not overwrite: of two libraries differing in letter case alone, the first
        // registered is the one suggested.
        m_librariesByLowerCase.emplace(LowerCase(library), library);
    }
}

void CLibraryCalls::ReadDefinitions(const std::vector<LuaToken>& tokens)
{
    CScriptScope scope;
    for (size_t i = 0; i < tokens.size(); ++i) {
        scope.Read(tokens, i);
        for (std::string& assigned : scope.TakeAssigned()) {
            if (assigned.find('.') == std::string::npos)
                m_globals.insert(std::move(assigned));
            else
                m_defined.insert(std::move(assigned));
        }
    }
}

bool CLibraryCalls::IsEngineLibrary(const std::string& global) const
{
    return m_libraries.count(global) && !m_globals.count(global);
}

std::string CLibraryCalls::LibraryInOtherCase(const std::string& global) const
{
    // A library the scripts assign fails IsEngineLibrary and gets an empty result here too, which
    // is how its calls go unreported.
    if (m_libraries.count(global) || m_globals.count(global) || IsLuaLibrary(global))
        return {};
    const auto library = m_librariesByLowerCase.find(LowerCase(global));
    return library == m_librariesByLowerCase.end() ? std::string() : library->second;
}

void CLibraryCalls::ForEachUnknownCall(const std::vector<LuaToken>& script,
                                       const std::function<void(const UnknownCall&)>& visit)
{
    // A local that holds a library holds it nowhere once any statement of
    // the script assigns it anew: a first reading finds those statements.
    CScriptScope whole;
    for (size_t i = 0; i < script.size(); ++i)
        whole.Read(script, i);
    CScriptScope scope(whole.Reassigned());
    std::set<std::string> told;
    const auto tell = [&](const UnknownCall& call) {
        if (told.insert(call.name).second)
            visit(call);
    };
    // The scope trails the calls: at a call on token i it has read tokens 0 to i - 1, so a local
    // declared further down does not yet hide the library. This needs the calls to come in token
    // order.
    size_t nRead = 0;
    ForEachQualifiedCall(script, [&](size_t i) {
        for (; nRead < i; ++nRead)
            scope.Read(script, nRead);
        // A local holding a library resolves to it: after "local P = Page", P.Mine is looked up as
        // Page.Mine.
        const std::string global = scope.Global(script[i].text);
        if (global.empty() || m_defined.count(global + "." + script[i + 2].text))
            return;
        const std::string library = IsEngineLibrary(global) ? global : LibraryInOtherCase(global);
        if (library.empty())
            return;
        const int nLine = script[i].nLine;
        // A call can give two findings: page:Jump() tells of the library page, then of the method,
        // as name is built from the corrected "Page". For page.Jumpp() only the library is told.
        if (library != global)
            tell({UnknownCall::library, nLine, global, library});
        const std::string name = library + "." + script[i + 2].text;
        const std::string written = script[i].text + script[i + 1].text + script[i + 2].text;
        if (IsMark(script, i + 1, ":") && m_registeredNames.count(name))
            tell({UnknownCall::method, nLine, written, name});
        else if (library == global && !m_registeredNames.count(name))
            tell({UnknownCall::function, nLine, written, m_registered.Nearest(name)});
    });
}
