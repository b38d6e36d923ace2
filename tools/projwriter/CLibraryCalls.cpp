#include "tools/projwriter/CLibraryCalls.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <iterator>
#include <unordered_map>
#include <unordered_set>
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

// A local is known by the index of the token that declares its name; this
// stands for none.
const size_t kNoLocal = SIZE_MAX;

// A variable a statement assigns: global is the global it sets, "Page"
// (written Page, _G.Page or _G["Page"]) or "Page.Mine" for a field of one
// (Page.Mine, where Page may be a local that holds the global), and empty
// for any other (a field further down, a local's own table, what a call
// gives); nLocal is the declaration of a local assigned by its plain name.
struct AssignedVar
{
    std::string global;
    size_t nLocal = kNoLocal;
};

// The variable with ".field" (or a function's name with ":field") after it.
void AddField(AssignedVar& var, const std::string& field)
{
    var.nLocal = kNoLocal;
    if (var.global == "_G")
        var.global = field;
    else if (!var.global.empty() && var.global.find('.') == std::string::npos)
        var.global += "." + field;
    else
        var.global.clear();
}

// The names a script declares its own (a local, a function's parameter, a
// loop's variable), each from its declaration to the end of its block, read
// token by token, with the global a local holds where it was declared with
// that global alone and no statement of the script assigns it anew ("local
// P = Page"); and the globals the script's statements assign. A block is
// any construct Lua's tokens open and close (ConstructCloser); an if's
// branches are blocks of their own. As in Lua, a local's value is read
// before its name is declared ("local Page = Page.x" reads the library),
// and a repeat's block holds through its until condition.
class CScriptScope
{
public:
    // reassigned: the locals, by the index of their declaring name, that
    // the script assigns anew anywhere (Reassigned of a reading of the whole
    // script before), so that none holds its global before the assignment
    // is read either.
    explicit CScriptScope(std::unordered_set<size_t> reassigned = {}) : m_blocks(1), m_reassigned(std::move(reassigned))
    {}

    // Takes in the token at i: what it assigns, declares, opens or closes.
    void Read(const std::vector<LuaToken>& tokens, size_t i)
    {
        ReadRawset(tokens, i);
        if (m_blocks.back().bStatements)
            ReadTargets(tokens, i);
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
    // What the name stands for where the reading is: the global of that
    // name, or the global a local holds; empty for a local that holds none.
    std::string Global(const std::string& name) const
    {
        const auto local = m_locals.find(name);
        if (local == m_locals.end())
            return name;
        const size_t nLocal = local->second.back();
        const auto alias = m_aliases.find(nLocal);
        return alias == m_aliases.end() || m_reassigned.count(nLocal) ? std::string() : alias->second;
    }
    // The globals the statements read so far assign ("Page", "Page.Mine"),
    // each given once.
    std::vector<std::string> TakeAssigned() { return std::exchange(m_assigned, {}); }
    const std::unordered_set<size_t>& Reassigned() const { return m_reassigned; }

private:
    // A name being declared: its token's index, and the global it holds.
    struct Declared
    {
        std::string name;
        size_t nAt = 0;
        std::string global;
    };
    // Where a statement's list of targets ("a, t.x = ...") stands, or the
    // list of names a local statement declares ("local a, b").
    enum Targets { noTarget, inTarget, afterSeparator, afterComma, afterLocal, afterLocalComma };
    struct Block
    {
        // False in brackets and a table constructor, where no statement
        // stands ("Name =" sets a field).
        bool bStatements = true;
        std::vector<std::string> names;
        // The expression read at this block's level that something waits
        // for: the index of the "=" of a local's values (its names pending
        // until they are read), or of the "until" that ends the block
        // after its condition; 0 for none.
        size_t nExpression = 0;
        std::vector<Declared> pending;
        bool bUntil = false;
        Targets targets = noTarget;
        std::vector<AssignedVar> listed;  // the targets before the last comma
        AssignedVar target;               // the one being read
    };

    AssignedVar VarOf(const std::string& name) const
    {
        const auto local = m_locals.find(name);
        return {Global(name), local == m_locals.end() ? kNoLocal : local->second.back()};
    }
    void Assign(const AssignedVar& var)
    {
        if (var.nLocal != kNoLocal)
            m_reassigned.insert(var.nLocal);
        else if (!var.global.empty())
            m_assigned.push_back(var.global);
    }

    // "a, t.x, _G.b = ...": a name starts a list of targets, unless it is
    // one being declared; a field, an index or a call goes on with the
    // target, a comma starts the next one, "=" assigns them all, and any
    // other token ends the list unassigned. "function Page.Mine()" assigns
    // its name.
    void ReadTargets(const std::vector<LuaToken>& tokens, size_t i)
    {
        Block& block = m_blocks.back();
        const LuaToken& token = tokens[i];
        const bool bName = token.kind == LuaToken::name && !IsLuaKeyword(token.text);
        if (ReadLocalNames(tokens, i, bName, block))
            return;
        if (bName) {
            if (block.targets == afterSeparator) {
                AddField(block.target, token.text);
                block.targets = inTarget;
                return;
            }
            if (block.targets != afterComma)
                block.listed.clear();
            const bool bDeclared =
                IsField(tokens, i) || (i > 0 && (IsName(tokens, i - 1, "for") || IsName(tokens, i - 1, "function")));
            if (bDeclared)
                return EndTargets(block);
            block.target = VarOf(token.text);
            block.targets = inTarget;
            return;
        }
        if (block.targets == inTarget && ReadSuffix(tokens, i, block))
            return;
        if (IsName(tokens, i, "function") && !(i > 0 && IsName(tokens, i - 1, "local")))
            ReadFunctionName(tokens, i + 1);
        EndTargets(block);
    }
    // True for a token of the names a local statement declares, "local a,
    // Page", which are no targets.
    bool ReadLocalNames(const std::vector<LuaToken>& tokens, size_t i, bool bName, Block& block)
    {
        if (bName && i > 0 && IsName(tokens, i - 1, "local")) {
            EndTargets(block);
            block.targets = afterLocal;
            return true;
        }
        if (block.targets == afterLocal && IsMark(tokens, i, ",")) {
            block.targets = afterLocalComma;
            return true;
        }
        if (block.targets == afterLocalComma && bName) {
            block.targets = afterLocal;
            return true;
        }
        if (block.targets == afterLocal || block.targets == afterLocalComma)
            EndTargets(block);
        return false;
    }
    // True for a token that goes on with the target being read.
    bool ReadSuffix(const std::vector<LuaToken>& tokens, size_t i, Block& block)
    {
        AssignedVar& target = block.target;
        if (IsMark(tokens, i, ".") || IsMark(tokens, i, ":")) {
            if (IsMark(tokens, i, ":"))
                target = AssignedVar();  // a method's call: what it gives is no variable
            block.targets = afterSeparator;
        } else if (IsMark(tokens, i, "[")) {
            const bool bNamed = target.global == "_G" && i + 2 < tokens.size() &&
                                tokens[i + 1].kind == LuaToken::string && IsMark(tokens, i + 2, "]") &&
                                IsLuaName(tokens[i + 1].text);
            target = bNamed ? AssignedVar{tokens[i + 1].text, kNoLocal} : AssignedVar();
        } else if (IsMark(tokens, i, "(") && target.global == "getfenv" && EnvironmentCallEnd(tokens, i)) {
            target = AssignedVar{"_G", kNoLocal};
        } else if (IsMark(tokens, i, "(") || IsMark(tokens, i, "{") || tokens[i].kind == LuaToken::string) {
            target = AssignedVar();
        } else if (IsMark(tokens, i, ",")) {
            block.listed.push_back(target);
            block.targets = afterComma;
        } else if (IsMark(tokens, i, "=")) {
            block.listed.push_back(target);
            for (const AssignedVar& var : block.listed)
                Assign(var);
            EndTargets(block);
        } else {
            return false;
        }
        return true;
    }
    void EndTargets(Block& block)
    {
        block.targets = noTarget;
        block.listed.clear();
    }
    // "function Page()", "function Page.Mine()", "function Page:Mine()".
    void ReadFunctionName(const std::vector<LuaToken>& tokens, size_t i)
    {
        if (!IsName(tokens, i))
            return;
        AssignedVar var = VarOf(tokens[i].text);
        for (; (IsMark(tokens, i + 1, ".") || IsMark(tokens, i + 1, ":")) && IsName(tokens, i + 2); i += 2)
            AddField(var, tokens[i + 2].text);
        Assign(var);
    }
    // "rawset(_G, 'audio', ...)" and "rawset(getfenv(), 'audio', ...)"
    // assign the global audio.
    void ReadRawset(const std::vector<LuaToken>& tokens, size_t i)
    {
        if (!IsName(tokens, i, "rawset") || IsField(tokens, i) || Global("rawset") != "rawset")
            return;
        const size_t nComma = IsMark(tokens, i + 1, "(") ? EnvironmentEnd(tokens, i + 2) : 0;
        if (IsMark(tokens, nComma, ",") && nComma + 1 < tokens.size() && tokens[nComma + 1].kind == LuaToken::string &&
            IsLuaName(tokens[nComma + 1].text))
            m_assigned.push_back(tokens[nComma + 1].text);
    }
    // The index past the environment the scripts run in, written at i as
    // _G or as a call of getfenv that gives it; 0 where none is.
    size_t EnvironmentEnd(const std::vector<LuaToken>& tokens, size_t i) const
    {
        if (!IsName(tokens, i) || IsField(tokens, i))
            return 0;
        const std::string global = Global(tokens[i].text);
        if (global == "_G")
            return i + 1;
        return global == "getfenv" ? EnvironmentCallEnd(tokens, i + 1) : 0;
    }
    // The index past the arguments at i, "()", "(0)" or "(1)", with which
    // getfenv gives the environment of the script that calls it (the
    // engine runs every script in the one environment); 0 for others.
    static size_t EnvironmentCallEnd(const std::vector<LuaToken>& tokens, size_t i)
    {
        if (!IsMark(tokens, i, "("))
            return 0;
        if (IsMark(tokens, i + 1, ")"))
            return i + 2;
        const bool bLevel = i + 1 < tokens.size() && tokens[i + 1].kind == LuaToken::number &&
                            (tokens[i + 1].text == "0" || tokens[i + 1].text == "1");
        return bLevel && IsMark(tokens, i + 2, ")") ? i + 3 : 0;
    }

    // "local a, Page", "local a, Page = ...", "local function Page" (a
    // function's own name is its body's too).
    void ReadLocals(const std::vector<LuaToken>& tokens, size_t i)
    {
        Block& block = m_blocks.back();
        if (IsName(tokens, i, "function")) {
            if (IsName(tokens, i + 1))
                Declare({tokens[i + 1].text, i + 1, {}}, block);
            return;
        }
        const size_t nEnd = ReadNames(tokens, i, block.pending);
        if (!IsMark(tokens, nEnd, "="))
            return DeclareAll(block.pending, block);
        ReadGlobalsHeld(tokens, nEnd + 1, block.pending);
        Await(block, nEnd, false);
    }
    // "local P, n = Page, 1": a local whose value is a name alone holds what
    // that name stands for here, before the locals are declared. The values
    // are looked at up to the first of more than one token.
    void ReadGlobalsHeld(const std::vector<LuaToken>& tokens, size_t i, std::vector<Declared>& names)
    {
        for (Declared& declared : names) {
            const bool bMore = IsMark(tokens, i + 1, ",");
            if (i >= tokens.size() || (!bMore && !EndsExpression(tokens, i)))
                return;
            if (IsName(tokens, i) && !IsLuaKeyword(tokens[i].text))
                declared.global = Global(tokens[i].text);
            if (!bMore)
                return;
            i += 2;
        }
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
        m_loop.clear();
        ReadNames(tokens, i, m_loop);
        m_nLoopDepth = m_blocks.size();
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
        std::vector<Declared> names;
        if (IsMark(tokens, i, "("))
            ReadNames(tokens, i + 1, names);
        DeclareAll(names, block);
    }
    // The list of names at i, "a, Page"; the index past it.
    size_t ReadNames(const std::vector<LuaToken>& tokens, size_t i, std::vector<Declared>& names)
    {
        for (; IsName(tokens, i); i += 2) {
            names.push_back({tokens[i].text, i, {}});
            if (!IsMark(tokens, i + 1, ","))
                return i + 1;
        }
        return i;
    }
    void Declare(const Declared& declared, Block& block)
    {
        m_locals[declared.name].push_back(declared.nAt);
        if (!declared.global.empty())
            m_aliases[declared.nAt] = declared.global;
        block.names.push_back(declared.name);
    }
    // Declares the names, and empties the list.
    void DeclareAll(std::vector<Declared>& names, Block& block)
    {
        for (const Declared& declared : names)
            Declare(declared, block);
        names.clear();
    }
    void Forget(Block& block)
    {
        for (const std::string& name : block.names) {
            const auto local = m_locals.find(name);
            local->second.pop_back();
            if (local->second.empty())
                m_locals.erase(local);
        }
        block.names.clear();
    }
    void Open(const std::vector<LuaToken>& tokens, size_t i)
    {
        const bool bLoopBody = IsName(tokens, i, "do") && m_nLoopDepth == m_blocks.size();
        m_blocks.emplace_back();
        Block& block = m_blocks.back();
        block.bStatements = tokens[i].kind == LuaToken::name;
        if (bLoopBody) {
            DeclareAll(m_loop, block);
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

    std::vector<Block> m_blocks;  // the chunk's, then one for each construct open
    // Each name declared in an open block, its declarations innermost last.
    std::unordered_map<std::string, std::vector<size_t>> m_locals;
    std::unordered_map<size_t, std::string> m_aliases;  // the global each local declared with one holds
    std::unordered_set<size_t> m_reassigned;
    std::vector<std::string> m_assigned;
    std::vector<Declared> m_loop;  // the variables of a loop whose "do" is still to come
    size_t m_nLoopDepth = 0;       // how many blocks are open around that loop
};

}  // namespace

CLibraryCalls::CLibraryCalls(const char* const* ppszRegistered, CHintBudget& hints)
    : CLibraryCalls(Names(ppszRegistered), hints)
{}

CLibraryCalls::CLibraryCalls(const std::vector<std::string>& registered, CHintBudget& hints)
    : m_registered(registered, hints), m_registeredNames(registered.begin(), registered.end())
{
    for (const std::string& name : registered) {
        const std::string library = name.substr(0, name.find('.'));
        m_libraries.insert(library);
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
    size_t nRead = 0;
    ForEachQualifiedCall(script, [&](size_t i) {
        for (; nRead < i; ++nRead)
            scope.Read(script, nRead);
        const std::string global = scope.Global(script[i].text);
        if (global.empty() || m_defined.count(global + "." + script[i + 2].text))
            return;
        const std::string library = IsEngineLibrary(global) ? global : LibraryInOtherCase(global);
        if (library.empty())
            return;
        const int nLine = script[i].nLine;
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
