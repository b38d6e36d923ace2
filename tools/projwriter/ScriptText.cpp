/*
 * Cuts Lua text into tokens and answers questions about runs of them. CLuaLexer::Next skips blanks
 * and comments, notes where the token starts, and lets its first character choose the reader; each
 * reader moves m_i past what it took. Lines are counted in SkipLineEnd alone, so every line end
 * has to go through it. LuaTokens gathers the tokens, and the checks below take an index into
 * them, which may lie past the end. The functions after those write and read single values and
 * need no lexer.
 */
#include "tools/projwriter/ScriptText.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool IsNameStart(char c)
{
    // The character functions of C are undefined for a negative char, so a byte above 127 has to
    // be made unsigned first.
    return isalpha(static_cast<unsigned char>(c)) || c == '_';
}

bool IsNameChar(char c)
{
    return isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// The length of the line end at the offset as Lua reads it: CR or LF, and
// with the other one of the two right after it, both; 0 where none is.
size_t LineEndLength(const std::string& text, size_t offset)
{
    if (offset >= text.size() || (text[offset] != '\n' && text[offset] != '\r'))
        return 0;
    const size_t next = offset + 1;
    // "\r\n" and "\n\r" are one line end of two characters, while "\n\n" is two line ends of one
    // each, hence the test that the two differ.
    const bool bPair = next < text.size() && (text[next] == '\n' || text[next] == '\r') && text[next] != text[offset];
    return bPair ? 2 : 1;
}

// The level of the long bracket "[", "="..., "[" at the offset (the count of
// its equals signs), or -1 when none opens there.
int LongBracketLevel(const std::string& script, size_t offset)
{
    if (offset >= script.size() || script[offset] != '[')
        return -1;
    size_t end = offset + 1;
    while (end < script.size() && script[end] == '=')
        ++end;
    // For "[==[" at offset 0 the loop stops at 3, and 3 - 0 - 1 gives level 2.
    return end < script.size() && script[end] == '[' ? static_cast<int>(end - offset - 1) : -1;
}

}  // namespace

bool CLuaLexer::Next(LuaToken& token)
{
    // The readers append to token.text, and Mark leaves the kind at its default, so a caller's
    // reused token must start out blank.
    token = LuaToken();
    if (!SkipBlanksAndComments())
        return false;
    token.nBegin = m_i;
    token.nLine = m_nLine;
    const char c = m_text[m_i];
    const int nLevel = LongBracketLevel(m_text, m_i);
    bool bRead = true;
    if (nLevel >= 0) {
        bRead = LongBracket(nLevel, token);
    } else if (c == '[' && At(m_i + 1) == '=') {
        return Broken();  // "[=" that opens no long bracket
    } else if (c == '"' || c == '\'') {
        // The number test comes before Mark so that ".5" is a number, while ".x" and ".." still
        // begin with a mark.
        bRead = Quoted(token);
    } else if (isdigit(static_cast<unsigned char>(c)) ||
               (c == '.' && isdigit(static_cast<unsigned char>(At(m_i + 1))))) {
        Number(token);
    } else if (IsNameStart(c)) {
        token.kind = LuaToken::name;
        while (IsNameChar(At(m_i)))
            token.text += m_text[m_i++];
    } else {
        Mark(token);
    }
    token.nEnd = m_i;
    return bRead;
}

// Returns false so that a reader can set the flag and fail in one statement.
bool CLuaLexer::Broken()
{
    m_bBroken = true;
    return false;
}

// To be called only at a line end: elsewhere the offset would stay and the line would still be
// counted.
void CLuaLexer::SkipLineEnd()
{
    m_i += LineEndLength(m_text, m_i);
    ++m_nLine;
}

bool CLuaLexer::SkipBlanksAndComments()
{
    while (!AtEnd()) {
        // Tested before isspace, which accepts CR and LF too and would pass them without counting
        // the line.
        if (AtLineEnd()) {
            SkipLineEnd();
        } else if (isspace(static_cast<unsigned char>(m_text[m_i]))) {
            ++m_i;
        } else if (m_text.compare(m_i, 2, "--") == 0) {
            m_i += 2;
            // A comment's long bracket is read like a string's into a token that is thrown away,
            // which keeps the line count right across it. With level -1, as in "--[=x", the
            // comment runs to the line end, and that is left for the next turn of the loop.
            const int nLevel = LongBracketLevel(m_text, m_i);
            LuaToken comment;
            if (nLevel >= 0 && !LongBracket(nLevel, comment))
                return false;
            while (nLevel < 0 && !AtEnd() && !AtLineEnd())
                ++m_i;
        } else {
            return true;
        }
    }
    return false;
}

bool CLuaLexer::LongBracket(int nLevel, LuaToken& token)
{
    token.kind = LuaToken::string;
    token.nEdge = static_cast<size_t>(nLevel) + 2;
    m_i += token.nEdge;
    if (AtLineEnd())
        SkipLineEnd();  // Lua drops a line end right after the opening
    token.nValueLine = m_nLine;
    const std::string closing = "]" + std::string(static_cast<size_t>(nLevel), '=') + "]";
    while (!AtEnd()) {
        // Only a bracket of the same level closes: in a level 2 string, which ends at "]==]", both
        // "]]" and "]=]" are text.
        if (m_text.compare(m_i, closing.size(), closing) == 0) {
            m_i += closing.size();
            return true;
        }
        // Lua 5.1 refuses "[[" inside a long bracket of level 0.
        if (nLevel == 0 && LongBracketLevel(m_text, m_i) == 0)
            return Broken();
        if (AtLineEnd()) {
            SkipLineEnd();
            // Whichever form the line end has in the text, the value gets a single LF, as in Lua.
            token.text += '\n';
        } else {
            token.text += m_text[m_i++];
        }
    }
    return Broken();
}

bool CLuaLexer::Quoted(LuaToken& token)
{
    token.kind = LuaToken::string;
    token.nEdge = 1;
    token.nValueLine = m_nLine;
    const char quote = m_text[m_i++];
    for (;;) {
        // A bare line end leaves the string unfinished. One after a backslash never gets here,
        // because Escape consumes both.
        if (AtEnd() || AtLineEnd())
            return Broken();
        const char c = m_text[m_i];
        if (c == quote)
            break;
        if (c != '\\') {
            token.text += c;
            ++m_i;
        } else if (!Escape(token)) {
            return Broken();
        }
    }
    ++m_i;
    return true;
}

// Starts at the backslash and adds exactly one character to the value. On false the caller marks
// the text as broken.
bool CLuaLexer::Escape(LuaToken& token)
{
    token.bEscaped = true;
    ++m_i;
    if (AtLineEnd()) {
        // A backslash before a line end: a line break that is the text's own.
        SkipLineEnd();
        token.text += '\n';
        return true;
    }
    if (AtEnd())
        return false;
    static const char kLetters[] = "abfnrtv";
    static const char kValues[] = "\a\b\f\n\r\t\v";
    const char c = m_text[m_i];
    const char* pszLetter = c != '\0' ? strchr(kLetters, c) : nullptr;
    char value = c;
    if (pszLetter) {
        // The two arrays run in parallel: "n" is at index 3 of kLetters, and kValues[3] is the
        // line feed.
        value = kValues[pszLetter - kLetters];
        ++m_i;
    } else if (isdigit(static_cast<unsigned char>(c))) {
        int nCode = 0;
        // At most three digits belong to the code: "\0651" gives 65, the letter A, and the 1 stays
        // as text.
        for (int nDigits = 0; nDigits < 3 && isdigit(static_cast<unsigned char>(At(m_i))); ++nDigits)
            nCode = nCode * 10 + (m_text[m_i++] - '0');
        if (nCode > 255)
            return false;
        value = static_cast<char>(nCode);
    } else {
        // Any other character stands for itself. This is how an escaped quote gets into the value
        // without ending the string in Quoted.
        ++m_i;
    }
    // Covers "\n" and "\r" as well as "\10" and "\13". From such an escape on, lines in the value
    // no longer match lines of the text, and the 0 remains for the rest of the string.
    if (value == '\n' || value == '\r')
        token.nValueLine = 0;
    token.text += value;
    return true;
}

// Takes all that Lua would take into a numeral, valid or not: "3..2" becomes one token, and
// ReadLuaNumber is what refuses it. "0x1F" is read as the digit 0 and then "x1F" by the last loop.
// A sign is taken only right after the exponent's letter, as in "1e-5".
void CLuaLexer::Number(LuaToken& token)
{
    token.kind = LuaToken::number;
    while (isdigit(static_cast<unsigned char>(At(m_i))) || At(m_i) == '.')
        token.text += m_text[m_i++];
    if (At(m_i) == 'e' || At(m_i) == 'E') {
        token.text += m_text[m_i++];
        if (At(m_i) == '+' || At(m_i) == '-')
            token.text += m_text[m_i++];
    }
    while (IsNameChar(At(m_i)))
        token.text += m_text[m_i++];
}

void CLuaLexer::Mark(LuaToken& token)
{
    // Longer marks must precede their own beginnings, or "..." would be read as ".." and ".".
    static const char* const kLong[] = {"...", "..", "==", "~=", "<=", ">="};
    for (const char* pszMark : kLong) {
        if (m_text.compare(m_i, strlen(pszMark), pszMark) == 0) {
            token.text = pszMark;
            m_i += strlen(pszMark);
            return;
        }
    }
    token.text = m_text.substr(m_i++, 1);
}

// The tokens before a break are kept. The one that failed is not added, since Next returned false
// for it.
std::vector<LuaToken> LuaTokens(const std::string& text, bool* pbBroken)
{
    std::vector<LuaToken> tokens;
    CLuaLexer lexer(text);
    LuaToken token;
    while (lexer.Next(token))
        tokens.push_back(token);
    if (pbBroken)
        *pbBroken = lexer.IsBroken();
    return tokens;
}

namespace {

// The checks ask every token whether it is one of a few keywords and marks:
// its first character tells most of them apart without a whole comparison.
bool HasText(const LuaToken& token, const char* pszText)
{
    return token.text[0] == pszText[0] && token.text == pszText;
}

}  // namespace

bool IsMark(const std::vector<LuaToken>& tokens, size_t i, const char* pszText)
{
    return i < tokens.size() && tokens[i].kind == LuaToken::mark && HasText(tokens[i], pszText);
}

// Without pszText any name will do, keywords included.
bool IsName(const std::vector<LuaToken>& tokens, size_t i, const char* pszText)
{
    return i < tokens.size() && tokens[i].kind == LuaToken::name && (!pszText || HasText(tokens[i], pszText));
}

namespace {

// Each construct's opening token and the one that closes it.
struct Pairing
{
    LuaToken::Kind kind;
    const char* pszOpening;
    const char* pszClosing;
};

// "for" and "while" are left out because the "do" they contain opens their block; listing them
// would ask for a second "end". Three rows share "end", so a search by closing token finds the
// first of them and cannot tell which construct ends.
const Pairing kPairings[] = {
    {LuaToken::mark, "(", ")"},          {LuaToken::mark, "[", "]"},    {LuaToken::mark, "{", "}"},
    {LuaToken::name, "function", "end"}, {LuaToken::name, "if", "end"}, {LuaToken::name, "do", "end"},
    {LuaToken::name, "repeat", "until"},
};

// The pairing whose opening (or closing) token tokens[i] is, if any.
const Pairing* PairingOf(const std::vector<LuaToken>& tokens, size_t i, bool bOpening)
{
    if (i >= tokens.size())
        return nullptr;
    for (const Pairing& pairing : kPairings) {
        // The kind is compared as well, so a string whose value is "end" or "(" opens and closes
        // nothing.
        if (tokens[i].kind == pairing.kind && HasText(tokens[i], bOpening ? pairing.pszOpening : pairing.pszClosing))
            return &pairing;
    }
    return nullptr;
}

}  // namespace

const char* ConstructCloser(const std::vector<LuaToken>& tokens, size_t i)
{
    const Pairing* pPairing = PairingOf(tokens, i, true);
    return pPairing ? pPairing->pszClosing : nullptr;
}

bool ClosesConstruct(const std::vector<LuaToken>& tokens, size_t i)
{
    return PairingOf(tokens, i, false) != nullptr;
}

bool IsField(const std::vector<LuaToken>& tokens, size_t i)
{
    return i > 0 && (IsMark(tokens, i - 1, ".") || IsMark(tokens, i - 1, ":"));
}

// In "a.b.c" this holds at a but not at b, which follows a dot.
bool IsQualifiedName(const std::vector<LuaToken>& tokens, size_t i)
{
    return IsName(tokens, i) && !IsField(tokens, i) && IsMark(tokens, i + 1, ".") && IsName(tokens, i + 2);
}

void ForEachQualifiedCall(const std::vector<LuaToken>& tokens, const std::function<void(size_t i)>& visit)
{
    // The bound is written as a sum because size() - 3 would wrap around for fewer than three
    // tokens. In "x.Page.Jump(1)" nothing is visited: from x the third token on is a dot, and Page
    // is a field.
    for (size_t i = 0; i + 3 < tokens.size(); ++i) {
        const LuaToken& arguments = tokens[i + 3];
        const bool bCalled =
            arguments.kind == LuaToken::string || IsMark(tokens, i + 3, "(") || IsMark(tokens, i + 3, "{");
        const bool bMethod =
            IsName(tokens, i) && !IsField(tokens, i) && IsMark(tokens, i + 1, ":") && IsName(tokens, i + 2);
        if (bCalled && (bMethod || IsQualifiedName(tokens, i)))
            visit(i);
    }
}

std::string WithCrLfLineEnds(const std::string& script)
{
    std::string text;
    // Room for one more character in eight; with more line ends than that the string just grows.
    text.reserve(script.size() + script.size() / 8);
    for (size_t i = 0; i < script.size();) {
        const size_t nLineEnd = LineEndLength(script, i);
        if (nLineEnd == 0) {
            text += script[i++];
            continue;
        }
        // A line end that is CR LF already comes out unchanged, so converting a converted script
        // again does no harm.
        text += "\r\n";
        i += nLineEnd;
    }
    return text;
}

std::string LuaQuoted(const std::string& text)
{
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (c == '\n') {
            quoted += "\\n";
        } else if (c == '\r') {
            quoted += "\\r";
        } else if (c == '\t') {
            quoted += "\\t";
        } else if (iscntrl(static_cast<unsigned char>(c))) {
            // Three digits, so that a digit after it is not read as its own.
            char szCode[8];
            // The cast keeps the code from being negative. A zero byte gives "\000".
            snprintf(szCode, sizeof szCode, "\\%03d", static_cast<unsigned char>(c));
            quoted += szCode;
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

// As Lua 5.1 converts a numeral: strtod, and strtoul for what strtod ends
// at an "x"; blanks after it are allowed.
bool ReadLuaNumber(const std::string& text, double& d)
{
    const char* pszText = text.c_str();
    char* pszEnd = nullptr;
    d = strtod(pszText, &pszEnd);
    if (pszEnd == pszText)
        return false;
    // For "0x10" the value is 16 whether strtod reads hexadecimal itself or stops at the x. For
    // "12x" strtoul stops at the x again, and the last test refuses the text.
    if (*pszEnd == 'x' || *pszEnd == 'X')
        d = static_cast<double>(strtoul(pszText, &pszEnd, 16));
    while (isspace(static_cast<unsigned char>(*pszEnd)))
        ++pszEnd;
    // Compared with the full size, so a zero byte inside the text is refused rather than taken as
    // its end. By then d has been written, even when the result is false.
    return pszEnd == pszText + text.size();
}

std::string NumberText(double d)
{
    if (std::isnan(d))
        return "nan";  // the sign of a NaN tells nothing
    // Below 2^53 every whole number is held exactly, and in full it reads
    // as the author wrote it (1000000 rather than 1e+06).
    const bool bFull = d == std::floor(d) && std::fabs(d) < 9007199254740992.0;
    char text[64];
    const std::to_chars_result end = bFull ? std::to_chars(text, text + sizeof text, d, std::chars_format::fixed)
                                           : std::to_chars(text, text + sizeof text, d);
    // to_chars writes no closing null, so the string is built from the end it returns.
    return std::string(text, end.ptr);
}

bool IsLuaKeyword(const std::string& text)
{
    static const char* const kKeywords[] = {"and", "break",    "do",     "else", "elseif", "end",   "false",
                                            "for", "function", "if",     "in",   "local",  "nil",   "not",
                                            "or",  "repeat",   "return", "then", "true",   "until", "while"};
    for (const char* pszKeyword : kKeywords) {
        if (text == pszKeyword)
            return true;
    }
    return false;
}

bool IsLuaName(const std::string& text)
{
    if (text.empty() || !IsNameStart(text[0]))
        return false;
    for (const char c : text) {
        if (!IsNameChar(c))
            return false;
    }
    // The characters of "end" would pass, so keywords are excluded last.
    return !IsLuaKeyword(text);
}
