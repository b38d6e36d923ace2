// Lua text as Lua's own lexer reads it, for the writer's checks of the
// scripts and for its scanner of the description alike: both read strings,
// comments, long brackets and line ends through CLuaLexer, so that they
// cannot disagree about where a string or a comment ends, nor about which
// line a token stands on. The checks find calls in a script's tokens here,
// so that they read a table's field alike too. Nothing here goes deeper or
// takes longer per character for a longer token.
#pragma once

#include <functional>
#include <string>
#include <vector>

struct LuaToken
{
    enum Kind { name, number, string, mark };  // a keyword is a name
    Kind kind = mark;
    size_t nBegin = 0;  // the offset of its first character
    size_t nEnd = 0;    // the offset past its last
    int nLine = 0;      // the line it starts on, from 1
    std::string text;   // a name, number or mark as written; a string's value
    // A string: the length of its opening (and closing) quote or bracket,
    // whether its value was written with escapes, and the line its value
    // starts on where the value's line breaks are the text's own (0 where an
    // escape makes one the text does not have).
    size_t nEdge = 0;
    bool bEscaped = false;
    int nValueLine = 0;
};

class CLuaLexer
{
public:
    // The lexer reads the text where it is: it must outlive the lexer.
    explicit CLuaLexer(const std::string& text) : m_text(text) {}
    explicit CLuaLexer(std::string&&) = delete;

    // Reads the next token; false at the end of the text, or where Lua
    // refuses the text (IsBroken then: an unfinished string or long
    // comment, a bad long bracket, a nested "[[" that Lua 5.1 refuses).
    bool Next(LuaToken& token);
    bool IsBroken() const { return m_bBroken; }

private:
    char At(size_t i) const { return i < m_text.size() ? m_text[i] : '\0'; }
    bool AtEnd() const { return m_i >= m_text.size(); }
    bool AtLineEnd() const { return At(m_i) == '\n' || At(m_i) == '\r'; }
    void SkipLineEnd();
    // False at the text's end or where a long comment is not closed.
    bool SkipBlanksAndComments();
    // From the opening bracket of that level; false when it is not closed.
    bool LongBracket(int nLevel, LuaToken& token);
    bool Quoted(LuaToken& token);
    bool Escape(LuaToken& token);
    void Number(LuaToken& token);
    void Mark(LuaToken& token);
    bool Broken();

    const std::string& m_text;
    size_t m_i = 0;
    int m_nLine = 1;
    bool m_bBroken = false;
};

// The tokens of the text, up to its end or to where Lua refuses it (then
// with *pbBroken set).
std::vector<LuaToken> LuaTokens(const std::string& text, bool* pbBroken = nullptr);

// True where the tokens at i are a mark (or a name) of that text.
bool IsMark(const std::vector<LuaToken>& tokens, size_t i, const char* pszText);
bool IsName(const std::vector<LuaToken>& tokens, size_t i, const char* pszText = nullptr);

// What closes the construct the token at i opens: ")", "]" or "}" a
// bracket, "end" a function's body or an if or do block (a loop's among
// them), "until" a repeat; null where none opens. The checks and the
// scanner of the description pair constructs alike.
const char* ConstructCloser(const std::vector<LuaToken>& tokens, size_t i);
// True where the token at i closes a construct.
bool ClosesConstruct(const std::vector<LuaToken>& tokens, size_t i);

// True where the token at i follows a dot or a colon: a name there is a
// field of what precedes it, so "x.Page.Jump", "x. Page.Jump" and
// "x:Page.Jump" name no variable Page.
bool IsField(const std::vector<LuaToken>& tokens, size_t i);

// True where the tokens at i read "Table.Field" and Table is a variable, no
// field (IsField).
bool IsQualifiedName(const std::vector<LuaToken>& tokens, size_t i);

// Calls visit with the index of Table in each call "Table.Function(...)",
// "Table.Function 'text'" or "Table.Function{...}" (IsQualifiedName at that
// index; the arguments start three tokens further), and in each such call
// of a method, "Table:Function(...)" (a colon at the next index).
void ForEachQualifiedCall(const std::vector<LuaToken>& tokens, const std::function<void(size_t i)>& visit);

// The script with every line end CR LF, as the engine splits a script's
// lines (its line trace): a description, a Lua file, gives its scripts LF
// line ends. Each line end Lua counts becomes one CR LF, so a script's lines
// and what its long strings hold stay as Lua reads them.
std::string WithCrLfLineEnds(const std::string& script);

// The text as a Lua string literal ("On\nShow" with its quotes), so that a
// key or a name holding quotes, line breaks or zero bytes prints on one
// line as the description would write it.
std::string LuaQuoted(const std::string& text);

// The value of a number token as Lua reads it (decimal, or hexadecimal
// after "0x"); false for a text that is none.
bool ReadLuaNumber(const std::string& text, double& d);

// A number as a finding prints it: a whole one below 2^53 in full
// (4294967296, not 4.29497e+09), any other with the shortest text that reads
// back as it (0.1, 1e+23, 2^70 in full where that is no longer), "nan" for
// any NaN.
std::string NumberText(double d);

// True for one of Lua's reserved words ("and", "end", "while" ...), which
// no name can be.
bool IsLuaKeyword(const std::string& text);

// True for a text Lua takes as a name: a field it lets be written t.name.
bool IsLuaName(const std::string& text);
