#include "tools/projwriter/LongStringHint.h"

#include "tools/projwriter/ScriptText.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace {

// A script's early end stops Lua within a few lines: what follows a string
// value in a table can only go on for an operator or two.
const int kNearLines = 3;

// The line of Lua's message ("<chunk>:<line>: ..."); 0 where it names none.
int ErrorLine(const std::string& message)
{
    for (size_t nColon = message.find(':'); nColon != std::string::npos; nColon = message.find(':', nColon + 1)) {
        size_t nEnd = nColon + 1;
        while (nEnd < message.size() && isdigit(static_cast<unsigned char>(message[nEnd])))
            ++nEnd;
        if (nEnd > nColon + 1 && nEnd < message.size() && message[nEnd] == ':')
            return std::stoi(message.substr(nColon + 1, std::min<size_t>(nEnd - nColon - 1, 9)));
    }
    return 0;
}

bool IsLongString(const LuaToken& token)
{
    return token.kind == LuaToken::string && token.nEdge >= 2;
}

int LastLine(const LuaToken& token)
{
    return token.nValueLine + static_cast<int>(std::count(token.text.begin(), token.text.end(), '\n'));
}

// The offset of the first "]" in the code after the long string at i that
// starts the string's own closing bracket, before another long string
// opens: where the script's own closing bracket would be; npos for none.
size_t OwnClosing(const std::string& text, const std::vector<LuaToken>& tokens, size_t i)
{
    const std::string closing = "]" + std::string(tokens[i].nEdge - 2, '=') + "]";
    for (size_t n = i + 1; n < tokens.size() && !IsLongString(tokens[n]); ++n) {
        if (IsMark(tokens, n, "]") && text.compare(tokens[n].nBegin, closing.size(), closing) == 0)
            return tokens[n].nBegin;
    }
    return std::string::npos;
}

// True where the script reads whole, every construct it opens closed in
// order: the script from the long string's opening up to that closing
// bracket is one only where the bracket that ended the string early is
// the script's own. A value that a comma forgotten after it leaves before
// the next key is none, whatever "]]" comes later.
bool IsWholeScript(const std::string& script)
{
    bool bBroken = false;
    const std::vector<LuaToken> tokens = LuaTokens(script, &bBroken);
    if (bBroken)
        return false;
    std::vector<std::string> closers;
    for (size_t n = 0; n < tokens.size(); ++n) {
        if (const char* pszCloser = ConstructCloser(tokens, n)) {
            closers.emplace_back(pszCloser);
            continue;
        }
        if (!ClosesConstruct(tokens, n))
            continue;
        if (closers.empty() || closers.back() != tokens[n].text)
            return false;
        closers.pop_back();
    }
    return closers.empty();
}

// True where the long string at i ended before its script's own closing
// bracket, which follows in the code after it.
bool EndedEarly(const std::string& text, const std::vector<LuaToken>& tokens, size_t i)
{
    const size_t nClosing = OwnClosing(text, tokens, i);
    if (nClosing == std::string::npos)
        return false;
    const size_t nValue = tokens[i].nBegin + tokens[i].nEdge;
    return IsWholeScript(text.substr(nValue, nClosing - nValue));
}

}  // namespace

std::string LongStringHint(const std::string& text, const std::string& syntaxError)
{
    const int nErrorLine = ErrorLine(syntaxError);
    const std::vector<LuaToken> tokens = LuaTokens(text);
    for (size_t i = tokens.size(); i-- > 0;) {
        if (!IsLongString(tokens[i]))
            continue;
        const int nEnd = LastLine(tokens[i]);
        if (nEnd > nErrorLine)
            continue;
        if (nErrorLine - nEnd > kNearLines || !EndedEarly(text, tokens, i))
            return "";
        const std::string level(tokens[i].nEdge - 2, '=');
        const std::string more = level + "=";
        return "; the long string opened with [" + level + "[ at line " + std::to_string(tokens[i].nLine) +
               " ended at the ]" + level + "] of line " + std::to_string(nEnd) +
               ", and what follows reads as its script: a script that holds ]" + level + "]" +
               (level.empty() ? " (as in t[k[i]])" : "") + " ends there; write it between [" + more + "[ and ]" + more +
               "]";
    }
    return "";
}
