#include "tools/projwriter/CLibraryCalls.h"

#include <algorithm>
#include <cctype>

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

std::string LowerCase(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    return text;
}

// The tables of Lua's own libraries, which the engine opens beside its own:
// "string" and "table" are no misspelt String and Table.
bool IsLuaLibrary(const std::string& name)
{
    static const char* const kLuaLibraries[] = {"_G", "coroutine", "debug",  "io",   "math",
                                                "os", "package",   "string", "table"};
    for (const char* pszLibrary : kLuaLibraries) {
        if (name == pszLibrary)
            return true;
    }
    return false;
}

// True where the token at i ends the expression it stands in: it ends an
// operand, and what follows goes on with it neither as an operator, an
// index, a field or a call, nor as the next expression of a list. Lua's
// grammar leaves nothing else after an operand but a new statement.
bool EndsExpression(const std::vector<LuaToken>& tokens, size_t i)
{
    const bool bOperand = tokens[i].kind == LuaToken::mark ? IsMark(tokens, i, ")") || IsMark(tokens, i, "]") ||
                                                                 IsMark(tokens, i, "}") || IsMark(tokens, i, "...")
                                                           : !IsName(tokens, i, "until") && !IsName(tokens, i, "and") &&
                                                                 !IsName(tokens, i, "or") && !IsName(tokens, i, "not");
    if (!bOperand || i + 1 >= tokens.size())
        return bOperand;
    const LuaToken& next = tokens[i + 1];
    if (next.kind == LuaToken::mark)
        return IsMark(tokens, i + 1, ";");
    return next.kind != LuaToken::string && !IsName(tokens, i + 1, "and") && !IsName(tokens, i + 1, "or");
}

// The names a script declares its own (a local, a function's parameter, a
// loop's variable), each from its declaration to the end of its block, read
// token by token; and whether a token stands in a table constructor, where
// "Name =" sets a field. A block is any construct Lua's tokens open and
// close (ConstructCloser); an if's branches are blocks of their own. As in
// Lua, a local's value is read before its name is declared ("local Page =
// Page.x" reads the library), and a repeat's block holds through its until
// condition.
class CScriptScope
{
public:
    CScriptScope() : m_blocks(1) {}

    // Takes in the token at i: what it declares, opens or closes.
    void Read(const std::vector<LuaToken>& tokens, size_t i)
    {
        if (IsName(tokens, i, "local"))
            ReadLocals(tokens, i + 1);
        else if (IsName(tokens, i, "for"))
            ReadLoop(tokens, i + 1);
        else if (IsName(tokens, i, "else") || IsName(tokens, i, "elseif"))
            Forget(m_blocks.back());
        if (ConstructCloser(tokens, i))
            Open(tokens, i);
        else if (IsName(tokens, i, "until") && m_blocks.size() > 1)
            Await(m_blocks.back(), i, true);
        else if (ClosesConstruct(tokens, i) && m_blocks.size() > 1)
            Close();
        Block& block = m_blocks.back();
        if (block.nExpression != 0 && i >= block.nExpression && EndsExpression(tokens, i))
            EndExpression(block);
    }
    bool IsLocal(const std::string& name) const { return m_locals.count(name) != 0; }
    // True for a name the local statement being read declares once its
    // values are read.
    bool IsDeclaring(const std::string& name) const
    {
        const std::vector<std::string>& pending = m_blocks.back().pending;
        return std::find(pending.begin(), pending.end(), name) != pending.end();
    }
    bool InTable() const { return m_blocks.back().bTable; }

private:
    struct Block
    {
        bool bTable = false;
        std::vector<std::string> names;
        // The expression read at this block's level that something waits
        // for: the index of the "=" of a local's values (its names pending
        // until they are read), or of the "until" that ends the block
        // after its condition; 0 for none.
        size_t nExpression = 0;
        std::vector<std::string> pending;
        bool bUntil = false;
    };

    // "local a, Page", "local a, Page = ...", "local function Page" (a
    // function's own name is its body's too).
    void ReadLocals(const std::vector<LuaToken>& tokens, size_t i)
    {
        if (IsName(tokens, i, "function")) {
            if (IsName(tokens, i + 1))
                Declare(tokens[i + 1].text, m_blocks.back());
            return;
        }
        Block& block = m_blocks.back();
        const size_t nEnd = ReadNames(tokens, i, block.pending);
        if (IsMark(tokens, nEnd, "="))
            return Await(block, nEnd, false);
        DeclareAll(block.pending, block);
    }
    void Await(Block& block, size_t nExpression, bool bUntil)
    {
        block.nExpression = nExpression;
        block.bUntil = bUntil;
    }
    void EndExpression(Block& block)
    {
        DeclareAll(block.pending, block);
        block.nExpression = 0;
        if (block.bUntil)
            Close();
    }
    // "for i, Page in", "for Page = 1, 2": the variables are the block's
    // that the loop's "do" opens.
    void ReadLoop(const std::vector<LuaToken>& tokens, size_t i)
    {
        m_loop = Block();
        m_nLoopDepth = m_blocks.size();
        for (; IsName(tokens, i); i += 2) {
            m_loop.names.push_back(tokens[i].text);
            if (!IsMark(tokens, i + 1, ","))
                return;
        }
    }
    // The parameters of the function whose name, or parameter list, starts
    // at i: "function f(a, Page)", "function(Page)".
    void ReadParameters(const std::vector<LuaToken>& tokens, size_t i, Block& block)
    {
        // The function's name, "f", "t.a.f" or "t:f", when it has one.
        if (IsName(tokens, i)) {
            while (IsMark(tokens, i + 1, ".") && IsName(tokens, i + 2))
                i += 2;
            if (IsMark(tokens, i + 1, ":") && IsName(tokens, i + 2))
                i += 2;
            ++i;
        }
        std::vector<std::string> names;
        if (IsMark(tokens, i, "("))
            ReadNames(tokens, i + 1, names);
        DeclareAll(names, block);
    }
    // The list of names at i, "a, Page"; the index past it.
    size_t ReadNames(const std::vector<LuaToken>& tokens, size_t i, std::vector<std::string>& names)
    {
        for (; IsName(tokens, i); i += 2) {
            names.push_back(tokens[i].text);
            if (!IsMark(tokens, i + 1, ","))
                return i + 1;
        }
        return i;
    }
    void Declare(const std::string& name, Block& block)
    {
        ++m_locals[name];
        block.names.push_back(name);
    }
    // Declares the names, and empties the list.
    void DeclareAll(std::vector<std::string>& names, Block& block)
    {
        for (const std::string& name : names)
            Declare(name, block);
        names.clear();
    }
    void Forget(Block& block)
    {
        for (const std::string& name : block.names) {
            const auto local = m_locals.find(name);
            if (--local->second == 0)
                m_locals.erase(local);
        }
        block.names.clear();
    }
    void Open(const std::vector<LuaToken>& tokens, size_t i)
    {
        const bool bLoopBody = IsName(tokens, i, "do") && m_nLoopDepth == m_blocks.size();
        m_blocks.emplace_back();
        Block& block = m_blocks.back();
        block.bTable = IsMark(tokens, i, "{");
        if (bLoopBody) {
            DeclareAll(m_loop.names, block);
            m_nLoopDepth = 0;
        }
        if (IsName(tokens, i, "function"))
            ReadParameters(tokens, i + 1, block);
    }
    void Close()
    {
        Forget(m_blocks.back());
        m_blocks.pop_back();
    }

    std::vector<Block> m_blocks;                    // the chunk's, then one for each construct open
    std::unordered_map<std::string, int> m_locals;  // each name declared in an open block, and how often
    Block m_loop;                                   // the variables of a loop whose "do" is still to come
    size_t m_nLoopDepth = 0;                        // how many blocks are open around that loop
};

}  // namespace

CLibraryCalls::CLibraryCalls(const char* const* ppszRegistered, CHintBudget& hints)
    : m_registered(Names(ppszRegistered), hints)
{
    for (const std::string& name : Names(ppszRegistered)) {
        m_known.insert(name);
        const std::string library = name.substr(0, name.find('.'));
        m_libraries.insert(library);
        m_librariesByLowerCase.emplace(LowerCase(library), library);
    }
}

void CLibraryCalls::ReadDefinitions(const std::vector<LuaToken>& tokens)
{
    CScriptScope scope;
    for (size_t i = 0; i < tokens.size(); ++i) {
        // "function Page.Mine(", "Page.Mine = " in a table that is no local.
        const size_t nDefined = IsName(tokens, i, "function") ? i + 1 : i;
        const bool bDefined = nDefined > i || IsMark(tokens, i + 3, "=");
        if (bDefined && IsQualifiedName(tokens, nDefined) && !scope.IsLocal(tokens[nDefined].text))
            m_known.insert(QualifiedName(tokens, nDefined));
        // "Page = " as a statement, of a name that is no local (nor a loop's
        // variable, "for Page = 1, 2").
        if (IsName(tokens, i) && !IsField(tokens, i) && IsMark(tokens, i + 1, "=") && !scope.InTable() &&
            !scope.IsLocal(tokens[i].text) && !scope.IsDeclaring(tokens[i].text) &&
            (i == 0 || !IsName(tokens, i - 1, "for")))
            m_globals.insert(tokens[i].text);
        scope.Read(tokens, i);
    }
}

std::string CLibraryCalls::LibraryInOtherCase(const std::string& table) const
{
    if (m_libraries.count(table) || m_globals.count(table) || IsLuaLibrary(table))
        return {};
    const auto library = m_librariesByLowerCase.find(LowerCase(table));
    return library == m_librariesByLowerCase.end() ? std::string() : library->second;
}

void CLibraryCalls::ForEachUnknownCall(const std::vector<LuaToken>& script,
                                       const std::function<void(const UnknownCall&)>& visit)
{
    std::set<std::string> told;
    CScriptScope scope;
    size_t nRead = 0;
    ForEachQualifiedCall(script, [&](size_t i) {
        for (; nRead < i; ++nRead)
            scope.Read(script, nRead);
        const std::string& table = script[i].text;
        const std::string name = QualifiedName(script, i);
        if (scope.IsLocal(table) || m_known.count(name))
            return;
        if (m_libraries.count(table) && !m_globals.count(table)) {
            if (told.insert(name).second)
                visit({UnknownCall::function, script[i].nLine, name, m_registered.Nearest(name)});
            return;
        }
        const std::string library = LibraryInOtherCase(table);
        if (!library.empty() && told.insert(table).second)
            visit({UnknownCall::library, script[i].nLine, table, library});
    });
}
