#include "tools/projwriter/CLibraryCalls.h"

namespace {

std::vector<std::string> Names(const char* const* ppszNames)
{
    std::vector<std::string> names;
    for (const char* const* ppszName = ppszNames; *ppszName; ++ppszName)
        names.emplace_back(*ppszName);
    return names;
}

std::string QualifiedName(const std::vector<LuaToken>& tokens, size_t i)
{
    return tokens[i].text + "." + tokens[i + 2].text;
}

// What a script's tokens open and close around a token, as far as it tells
// whether "Name =" there assigns a variable or sets a field: a table
// constructor ("{ Page = 1 }") holds fields, a block (a function's body
// inside a constructor among them) statements.
class CNesting
{
public:
    void Read(const std::vector<LuaToken>& tokens, size_t i)
    {
        if (ConstructCloser(tokens, i))
            m_tables.push_back(IsMark(tokens, i, "{"));
        else if (ClosesConstruct(tokens, i) && !m_tables.empty())
            m_tables.pop_back();
    }
    bool InTable() const { return !m_tables.empty() && m_tables.back(); }

private:
    std::vector<bool> m_tables;  // for each construct open, whether it is a table constructor
};

}  // namespace

CLibraryCalls::CLibraryCalls(const char* const* ppszRegistered, const std::vector<std::vector<LuaToken>>& scripts,
                             CHintBudget& hints)
    : m_registered(Names(ppszRegistered), hints)
{
    for (const std::string& name : Names(ppszRegistered)) {
        m_known.insert(name);
        m_libraries.insert(name.substr(0, name.find('.')));
    }
    for (const auto& tokens : scripts)
        ReadDefinitions(tokens);
}

void CLibraryCalls::ReadDefinitions(const std::vector<LuaToken>& tokens)
{
    CNesting nesting;
    for (size_t i = 0; i < tokens.size(); ++i) {
        const bool bDefined = (i > 0 && IsName(tokens, i - 1, "function")) || IsMark(tokens, i + 3, "=");
        if (IsQualifiedName(tokens, i) && bDefined)
            m_known.insert(QualifiedName(tokens, i));  // "function Page.Mine(", "Page.Mine = "
        else if (IsName(tokens, i, "local"))
            ReadLocals(tokens, i + 1);
        else if (IsName(tokens, i, "function"))
            ReadParameters(tokens, i + 1);
        else if (IsName(tokens, i, "for"))
            ReadNames(tokens, i + 1);  // "for i, Page in", "for Page = 1, 2"
        else if (IsName(tokens, i) && !IsField(tokens, i) && IsMark(tokens, i + 1, "=") && !nesting.InTable())
            m_libraries.erase(tokens[i].text);  // "Page = " as a statement
        nesting.Read(tokens, i);
    }
}

void CLibraryCalls::ReadLocals(const std::vector<LuaToken>& tokens, size_t i)
{
    if (IsName(tokens, i, "function")) {
        if (IsName(tokens, i + 1))
            m_libraries.erase(tokens[i + 1].text);
        return;
    }
    ReadNames(tokens, i);
}

void CLibraryCalls::ReadParameters(const std::vector<LuaToken>& tokens, size_t i)
{
    // The function's name, "f", "t.a.f" or "t:f", when it has one.
    if (IsName(tokens, i)) {
        while (IsMark(tokens, i + 1, ".") && IsName(tokens, i + 2))
            i += 2;
        if (IsMark(tokens, i + 1, ":") && IsName(tokens, i + 2))
            i += 2;
        ++i;
    }
    if (IsMark(tokens, i, "("))
        ReadNames(tokens, i + 1);
}

void CLibraryCalls::ReadNames(const std::vector<LuaToken>& tokens, size_t i)
{
    for (; IsName(tokens, i); i += 2) {
        m_libraries.erase(tokens[i].text);
        if (!IsMark(tokens, i + 1, ","))
            return;
    }
}

void CLibraryCalls::ForEachUnknownCall(
    const std::vector<LuaToken>& script,
    const std::function<void(int nLine, const std::string& name, const std::string& nearest)>& visit)
{
    std::set<std::string> told;
    ForEachQualifiedCall(script, [&](size_t i) {
        const std::string name = QualifiedName(script, i);
        if (!m_libraries.count(script[i].text) || m_known.count(name) || !told.insert(name).second)
            return;
        visit(script[i].nLine, name, m_registered.Nearest(name));
    });
}
