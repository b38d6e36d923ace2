/*
 * Follows a Lua script token by token to tell which names are local at each point and which global
 * variables the script assigns. Read takes the tokens in order and keeps a stack of blocks. Each
 * block holds the names declared in it, the assignment targets being read and any expression whose
 * end it awaits. A local is known by the index of its declaring token, which ties the name lookup,
 * the global it stands for and its reassignment together. Names go out of scope as their block
 * closes, so a skipped or repeated token would upset every later lookup.
 */
#include "tools/projwriter/CScriptScope.h"

namespace {

// True where the token at i ends the expression it stands in: it ends an
// operand, and what follows goes on with it neither as an operator, an
// index, a field or a call, nor as the next expression of a list. Lua's
// grammar leaves nothing else after an operand but a new statement.
bool EndsExpression(const std::vector<LuaToken>& tokens, size_t i)
{
    // Strings, numbers and names count as operands, and so does "end", which closes a function
    // value.
    const bool bOperand = tokens[i].kind == LuaToken::mark ? IsMark(tokens, i, ")") || IsMark(tokens, i, "]") ||
                                                                 IsMark(tokens, i, "}") || IsMark(tokens, i, "...")
                                                           : !IsName(tokens, i, "until") && !IsName(tokens, i, "and") &&
                                                                 !IsName(tokens, i, "or") && !IsName(tokens, i, "not");
    if (!bOperand || i + 1 >= tokens.size())
        return bOperand;
    // A mark other than ";" carries the expression or its list on. A string is a call's argument,
    // as in f "x", while another name starts a new statement: in "local a = b c = 1" the
    // expression ends at b.
    const LuaToken& next = tokens[i + 1];
    if (next.kind == LuaToken::mark)
        return IsMark(tokens, i + 1, ";");
    return next.kind != LuaToken::string && !IsName(tokens, i + 1, "and") && !IsName(tokens, i + 1, "or");
}

}  // namespace

// Keeps at most one dot: "_G" with x gives "x", "t" with x gives "t.x", and "t.x" with y gives the
// empty name, which then stays empty. The local's index goes because setting a field does not
// reassign the local itself.
void CScriptScope::AddField(AssignedVar& var, const std::string& field)
{
    var.nLocal = kNoLocal;
    if (var.global == "_G")
        var.global = field;
    else if (!var.global.empty() && var.global.find('.') == std::string::npos)
        var.global += "." + field;
    else
        var.global.clear();
}

void CScriptScope::Read(const std::vector<LuaToken>& tokens, size_t i)
{
    ReadRawset(tokens, i);
    // In a block opened by a mark, "x = 1" would be a table's field and not an assignment.
    if (m_blocks.back().bStatements)
        ReadTargets(tokens, i);
    // An "else" or "elseif" ends the scope of the branch before it, but the block stays open until
    // its closer.
    if (IsName(tokens, i, "local"))
        ReadLocals(tokens, i + 1);
    else if (IsName(tokens, i, "for"))
        ReadLoop(tokens, i + 1);
    else if (IsName(tokens, i, "else") || IsName(tokens, i, "elseif"))
        Forget(m_blocks.back());
    // The condition after "until" still sees the locals of the loop's body, so the block closes
    // only where that condition ends.
    if (ConstructCloser(tokens, i))
        Open(tokens, i);
    else if (IsName(tokens, i, "until") && m_blocks.size() > 1)
        Await(m_blocks.back(), i, true);
    else if (ClosesConstruct(tokens, i) && m_blocks.size() > 1)
        Close();
    // Looked up again after the opening and closing above, so that the "end" of a function value
    // can end the expression around it. The test against nExpression keeps the "local" token,
    // which is followed by a name, from ending its own declaration.
    Block& block = m_blocks.back();
    if (block.nExpression != 0 && i >= block.nExpression && EndsExpression(tokens, i))
        EndExpression(block);
}

// The name itself where no local hides it, the global the innermost local was declared with, or
// empty where that is unknown or the local has been assigned since.
std::string CScriptScope::Global(const std::string& name) const
{
    const auto local = m_locals.find(name);
    if (local == m_locals.end())
        return name;
    const size_t nLocal = local->second.back();
    const auto alias = m_aliases.find(nLocal);
    return alias == m_aliases.end() || m_reassigned.count(nLocal) ? std::string() : alias->second;
}

CScriptScope::AssignedVar CScriptScope::VarOf(const std::string& name) const
{
    const auto local = m_locals.find(name);
    return {Global(name), local == m_locals.end() ? kNoLocal : local->second.back()};
}

// Assigning a local only ends its standing for a global: after "local g = _G", "g.x = 1" records
// x, but "g = {}" makes later uses of g unknown.
void CScriptScope::Assign(const AssignedVar& var)
{
    if (var.nLocal != kNoLocal)
        m_reassigned.insert(var.nLocal);
    else if (!var.global.empty())
        m_assigned.push_back(var.global);
}

// Steps through a target list one token at a time. In "a, t.x = 1, 2" the comma lists a, the dot
// and x turn t into "t.x", and "=" assigns both.
void CScriptScope::ReadTargets(const std::vector<LuaToken>& tokens, size_t i)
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
        // Loop variables are new locals, and a function's name is handled by ReadFunctionName, so
        // neither may start a target here.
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

// Passes over the names after "local", so that the "=" behind them is not taken for an assignment
// to existing variables.
bool CScriptScope::ReadLocalNames(const std::vector<LuaToken>& tokens, size_t i, bool bName, Block& block)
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

bool CScriptScope::ReadSuffix(const std::vector<LuaToken>& tokens, size_t i, Block& block)
{
    AssignedVar& target = block.target;
    if (IsMark(tokens, i, ".") || IsMark(tokens, i, ":")) {
        if (IsMark(tokens, i, ":"))
            target = AssignedVar();  // a method's call: what it gives is no variable
        block.targets = afterSeparator;
    } else if (IsMark(tokens, i, "[")) {
        // Only a constant key that is a Lua name, as in _G["x"], tells which global is meant; with
        // another index the variable is unknown.
        const bool bNamed = target.global == "_G" && i + 2 < tokens.size() && tokens[i + 1].kind == LuaToken::string &&
                            IsMark(tokens, i + 2, "]") && IsLuaName(tokens[i + 1].text);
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

void CScriptScope::EndTargets(Block& block)
{
    block.targets = noTarget;
    block.listed.clear();
}

// A function statement is an assignment: "function t:f()" records "t.f", and "function f()" where
// f is local reassigns that local. A function without a name assigns nothing.
void CScriptScope::ReadFunctionName(const std::vector<LuaToken>& tokens, size_t i)
{
    if (!IsName(tokens, i))
        return;
    AssignedVar var = VarOf(tokens[i].text);
    for (; (IsMark(tokens, i + 1, ".") || IsMark(tokens, i + 1, ":")) && IsName(tokens, i + 2); i += 2)
        AddField(var, tokens[i + 2].text);
    Assign(var);
}

void CScriptScope::ReadRawset(const std::vector<LuaToken>& tokens, size_t i)
{
    if (!IsName(tokens, i, "rawset") || IsField(tokens, i) || Global("rawset") != "rawset")
        return;
    // An index of 0 stands for no environment found; the comma test then fails, as no valid Lua
    // text starts with a comma.
    const size_t nComma = IsMark(tokens, i + 1, "(") ? EnvironmentEnd(tokens, i + 2) : 0;
    if (IsMark(tokens, nComma, ",") && nComma + 1 < tokens.size() && tokens[nComma + 1].kind == LuaToken::string &&
        IsLuaName(tokens[nComma + 1].text))
        m_assigned.push_back(tokens[nComma + 1].text);
}

// Gives the index just past an expression for the table of globals, or 0 where the tokens are no
// such expression.
size_t CScriptScope::EnvironmentEnd(const std::vector<LuaToken>& tokens, size_t i) const
{
    if (!IsName(tokens, i) || IsField(tokens, i))
        return 0;
    const std::string global = Global(tokens[i].text);
    if (global == "_G")
        return i + 1;
    return global == "getfenv" ? EnvironmentCallEnd(tokens, i + 1) : 0;
}

size_t CScriptScope::EnvironmentCallEnd(const std::vector<LuaToken>& tokens, size_t i)
{
    if (!IsMark(tokens, i, "("))
        return 0;
    if (IsMark(tokens, i + 1, ")"))
        return i + 2;
    // Level 1 is the calling function's own environment and level 0 the thread's; other levels
    // belong to callers further up. With "(" at 5, "getfenv(1)" gives 8.
    const bool bLevel = i + 1 < tokens.size() && tokens[i + 1].kind == LuaToken::number &&
                        (tokens[i + 1].text == "0" || tokens[i + 1].text == "1");
    return bLevel && IsMark(tokens, i + 2, ")") ? i + 3 : 0;
}

void CScriptScope::ReadLocals(const std::vector<LuaToken>& tokens, size_t i)
{
    Block& block = m_blocks.back();
    // Declared before the body is read, so that the function can call itself by its local name.
    if (IsName(tokens, i, "function")) {
        if (IsName(tokens, i + 1))
            Declare({tokens[i + 1].text, i + 1, {}}, block);
        return;
    }
    // With a value given, the names wait in pending until it ends: in "local x = x" the right-hand
    // x is still the outer one.
    const size_t nEnd = ReadNames(tokens, i, block.pending);
    if (!IsMark(tokens, nEnd, "="))
        return DeclareAll(block.pending, block);
    ReadGlobalsHeld(tokens, nEnd + 1, block.pending);
    Await(block, nEnd, false);
}

// Pairs names with values as long as each value is a single token. "local a, b = _G, print" gives
// both names a global, while "local a, b = f(), _G" stops at f and leaves both without one.
void CScriptScope::ReadGlobalsHeld(const std::vector<LuaToken>& tokens, size_t i, std::vector<Declared>& names)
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

void CScriptScope::Await(Block& block, size_t nExpression, bool bUntil)
{
    block.nExpression = nExpression;
    block.bUntil = bUntil;
}

// Close comes last because it removes the block that the reference names.
void CScriptScope::EndExpression(Block& block)
{
    DeclareAll(block.pending, block);
    block.nExpression = 0;
    if (block.bUntil)
        Close();
}

// The loop's names are held back until its "do", since the expressions before it do not see them.
// The depth noted here tells that "do" from one inside a function within those expressions.
void CScriptScope::ReadLoop(const std::vector<LuaToken>& tokens, size_t i)
{
    m_loop.clear();
    ReadNames(tokens, i, m_loop);
    m_nLoopDepth = m_blocks.size();
}

void CScriptScope::ReadParameters(const std::vector<LuaToken>& tokens, size_t i, Block& block)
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

// Returns the index of the first token after the list: for "a, b =" with a at 1 that is 4. A "..."
// ends the list without being added.
size_t CScriptScope::ReadNames(const std::vector<LuaToken>& tokens, size_t i, std::vector<Declared>& names)
{
    for (; IsName(tokens, i); i += 2) {
        names.push_back({tokens[i].text, i, {}});
        if (!IsMark(tokens, i + 1, ","))
            return i + 1;
    }
    return i;
}

// An inner declaration is stacked on an outer one of the same name, which shows again when the
// inner block is forgotten.
void CScriptScope::Declare(const Declared& declared, Block& block)
{
    m_locals[declared.name].push_back(declared.nAt);
    if (!declared.global.empty())
        m_aliases[declared.nAt] = declared.global;
    block.names.push_back(declared.name);
}

void CScriptScope::DeclareAll(std::vector<Declared>& names, Block& block)
{
    for (const Declared& declared : names)
        Declare(declared, block);
    names.clear();
}

void CScriptScope::Forget(Block& block)
{
    for (const std::string& name : block.names) {
        const auto local = m_locals.find(name);
        local->second.pop_back();
        // An emptied entry must go, as Global and VarOf take a found entry to have at least one
        // declaration.
        if (local->second.empty())
            m_locals.erase(local);
    }
    block.names.clear();
}

void CScriptScope::Open(const std::vector<LuaToken>& tokens, size_t i)
{
    // Compared before the new block is added, at the depth ReadLoop noted. A depth of 0 means no
    // loop is waiting, so the "do" of a "while" declares nothing.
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

// Callers make sure that the outermost block stays, since Read always needs a current one.
void CScriptScope::Close()
{
    Forget(m_blocks.back());
    m_blocks.pop_back();
}
