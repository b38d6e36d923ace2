#include "tools/projwriter/CLibraryCalls.h"

#include "tools/projwriter/NearestName.h"
#include "tools/projwriter/RegisteredScriptNames.h"
#include "tools/projwriter/ScriptText.h"

#include <regex>

namespace {

// A name, and a name in a table ("Page.Jump", spaces allowed around the
// dot), neither following a dot or a colon: "x.Page.Jump" is no library's.
const char kName[] = R"(([A-Za-z_]\w*))";
const char kStart[] = R"((?:^|[^\w.:]))";
const std::string kQualified = std::string(kName) + R"(\s*\.\s*)" + kName;

}  // namespace

CLibraryCalls::CLibraryCalls(const std::vector<std::pair<CString, CString>>& scripts)
{
    for (const char* const* ppszName = g_registeredScriptNames; *ppszName; ++ppszName) {
        const std::string name = *ppszName;
        m_registered.push_back(name);
        m_known.insert(name);
        m_libraries.insert(name.substr(0, name.find('.')));
    }
    for (const auto& script : scripts)
        ReadDefinitions(BlankScript(static_cast<LPCSTR>(script.second), true));
}

void CLibraryCalls::ReadDefinitions(const std::string& code)
{
    // "function Page.Mine(", "Page.Mine = ".
    static const std::regex defined(R"(\bfunction\s+)" + kQualified + "|" + kStart + kQualified + R"(\s*=(?!=))");
    for (std::sregex_iterator it(code.begin(), code.end(), defined), end; it != end; ++it) {
        const std::smatch& match = *it;
        const int nFirst = match[1].matched ? 1 : 3;
        m_known.insert(match[nFirst].str() + "." + match[nFirst + 1].str());
    }
    // "local Page", "local a, Page", "local function Page", and "Page = " at
    // a line's start (elsewhere it may be a table's field).
    static const std::regex own(R"(\blocal\s+(?:function\s+)?([\w \t,]*\w)|(?:^|\n)[ \t]*)" + std::string(kName) +
                                R"(\s*=(?!=))");
    static const std::regex listed(kName);
    for (std::sregex_iterator it(code.begin(), code.end(), own), end; it != end; ++it) {
        const std::string names = (*it)[1].matched ? (*it)[1].str() : (*it)[2].str();
        for (std::sregex_iterator name(names.begin(), names.end(), listed); name != end; ++name)
            m_libraries.erase(name->str());
    }
}

void CLibraryCalls::ForEachUnknownCall(
    const std::string& script,
    const std::function<void(int nLine, const std::string& name, const std::string& nearest)>& visit) const
{
    // Called with brackets, a string or a table.
    static const std::regex call(kStart + kQualified + R"(\s*(?=\(|"|'|\{|\[=*\[))");
    const std::string code = BlankScript(script, true);
    std::set<std::string> told;
    for (std::sregex_iterator it(code.begin(), code.end(), call), end; it != end; ++it) {
        const std::smatch& match = *it;
        const std::string name = match[1].str() + "." + match[2].str();
        if (!m_libraries.count(match[1].str()) || m_known.count(name) || !told.insert(name).second)
            continue;
        visit(LineAt(code, static_cast<size_t>(match.position(1))), name, NearestName(name, m_registered));
    }
}
