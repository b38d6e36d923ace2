// The names a script declares its own (a local, a function's parameter, a
// loop's variable), each from its declaration to the end of its block, read
// token by token, with the global a local holds where it was declared with
// that global alone and no statement of the script assigns it anew ("local
// P = Page"); and the globals the script's statements assign. A block is
// any construct Lua's tokens open and close (ConstructCloser); an if's
// branches are blocks of their own. As in Lua, a local's value is read
// before its name is declared ("local Page = Page.x" reads the library),
// and a repeat's block holds through its until condition.
//
// The targets of a statement ("a, t.x, _G.b = ...") are read in six states
// (Targets), token by token; a token none of them expects ends the list
// unassigned:
//   state            reached by                        goes on with
//   noTarget         a token that ends a list          a name: inTarget
//   inTarget         a name that starts a target, or   "." or ":": afterSeparator; "[", "(", "{" or a
//                    the field after its separator     string: inTarget; ",": afterComma; "=": every
//                                                      target listed is assigned, noTarget
//   afterSeparator   "." or ":" after a target         a name, its field: inTarget
//   afterComma       "," after a target                a name, the next target: inTarget
//   afterLocal       "local" and a name                ",": afterLocalComma
//   afterLocalComma  "," after a local's name          a name: afterLocal
//
// CLibraryCalls reads a script three times over: for what it defines and
// assigns, for the locals it assigns anew (Reassigned), and, given those,
// for what each name stands for at each call.
#pragma once

#include "tools/projwriter/ScriptText.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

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
    void Read(const std::vector<LuaToken>& tokens, size_t i);
    // What the name stands for where the reading is: the global of that
    // name, or the global a local holds; empty for a local that holds none.
    std::string Global(const std::string& name) const;
    // The globals the statements read so far assign ("Page", "Page.Mine"),
    // each given once.
    std::vector<std::string> TakeAssigned() { return std::exchange(m_assigned, {}); }
    const std::unordered_set<size_t>& Reassigned() const { return m_reassigned; }

private:
    // A local is known by the index of the token that declares its name; this
    // stands for none.
    static constexpr size_t kNoLocal = SIZE_MAX;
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
    static void AddField(AssignedVar& var, const std::string& field);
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

    AssignedVar VarOf(const std::string& name) const;
    void Assign(const AssignedVar& var);

    // "a, t.x, _G.b = ...": a name starts a list of targets, unless it is
    // one being declared; a field, an index or a call goes on with the
    // target, a comma starts the next one, "=" assigns them all, and any
    // other token ends the list unassigned. "function Page.Mine()" assigns
    // its name.
    void ReadTargets(const std::vector<LuaToken>& tokens, size_t i);
    // True for a token of the names a local statement declares, "local a,
    // Page", which are no targets.
    bool ReadLocalNames(const std::vector<LuaToken>& tokens, size_t i, bool bName, Block& block);
    // True for a token that goes on with the target being read.
    bool ReadSuffix(const std::vector<LuaToken>& tokens, size_t i, Block& block);
    void EndTargets(Block& block);
    // "function Page()", "function Page.Mine()", "function Page:Mine()".
    void ReadFunctionName(const std::vector<LuaToken>& tokens, size_t i);
    // "rawset(_G, 'audio', ...)" and "rawset(getfenv(), 'audio', ...)"
    // assign the global audio.
    void ReadRawset(const std::vector<LuaToken>& tokens, size_t i);
    // The index past the environment the scripts run in, written at i as
    // _G or as a call of getfenv that gives it; 0 where none is.
    size_t EnvironmentEnd(const std::vector<LuaToken>& tokens, size_t i) const;
    // The index past the arguments at i, "()", "(0)" or "(1)", with which
    // getfenv gives the environment of the script that calls it (the
    // engine runs every script in the one environment); 0 for others.
    static size_t EnvironmentCallEnd(const std::vector<LuaToken>& tokens, size_t i);

    // "local a, Page", "local a, Page = ...", "local function Page" (a
    // function's own name is its body's too).
    void ReadLocals(const std::vector<LuaToken>& tokens, size_t i);
    // "local P, n = Page, 1": a local whose value is a name alone holds what
    // that name stands for here, before the locals are declared. The values
    // are looked at up to the first of more than one token.
    void ReadGlobalsHeld(const std::vector<LuaToken>& tokens, size_t i, std::vector<Declared>& names);
    void Await(Block& block, size_t nExpression, bool bUntil);
    void EndExpression(Block& block);
    // "for i, Page in", "for Page = 1, 2": the variables are the block's
    // that the loop's "do" opens.
    void ReadLoop(const std::vector<LuaToken>& tokens, size_t i);
    // The parameters of the function whose name, or parameter list, starts
    // at i: "function f(a, Page)", "function(Page)".
    void ReadParameters(const std::vector<LuaToken>& tokens, size_t i, Block& block);
    // The list of names at i, "a, Page"; the index past it.
    size_t ReadNames(const std::vector<LuaToken>& tokens, size_t i, std::vector<Declared>& names);
    void Declare(const Declared& declared, Block& block);
    // Declares the names, and empties the list.
    void DeclareAll(std::vector<Declared>& names, Block& block);
    void Forget(Block& block);
    void Open(const std::vector<LuaToken>& tokens, size_t i);
    void Close();

    std::vector<Block> m_blocks;  // the chunk's, then one for each construct open
    // Each name declared in an open block, its declarations innermost last.
    std::unordered_map<std::string, std::vector<size_t>> m_locals;
    std::unordered_map<size_t, std::string> m_aliases;  // the global each local declared with one holds
    std::unordered_set<size_t> m_reassigned;
    std::vector<std::string> m_assigned;
    std::vector<Declared> m_loop;  // the variables of a loop whose "do" is still to come
    size_t m_nLoopDepth = 0;       // how many blocks are open around that loop
};
