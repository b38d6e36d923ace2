#include "tools/projwriter/CDescriptionLines.h"

#include "tools/projwriter/ScriptText.h"

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Token
{
    enum Kind { name, string, other };
    Kind kind = other;
    std::string text;  // a name, a punctuation mark, a string's value
    int nLine = 0;
    // A string: its value is known (no escapes that would need decoding),
    // and the line its text starts on when its lines are the file's (0 when
    // an escape makes a line break the file does not have).
    bool bKnown = true;
    int nTextLine = 0;
};

bool IsNameChar(char c)
{
    return isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// The description's tokens as Lua reads them, comments dropped, with their
// lines counted as Lua counts them (CR LF, LF CR, LF or CR end a line).
class CTokenizer
{
public:
    explicit CTokenizer(const std::string& text) : m_text(text) {}

    // False when the text ends inside a string or a comment: Lua refuses it
    // and the writer goes no further.
    bool Run(std::vector<Token>& tokens)
    {
        while (SkipBlanksAndComments()) {
            Token token;
            token.nLine = m_nLine;
            if (!Next(token))
                return false;
            tokens.push_back(token);
        }
        return !m_bBroken;
    }

private:
    char At(size_t i) const { return i < m_text.size() ? m_text[i] : '\0'; }
    bool AtLineEnd() const { return At(m_i) == '\n' || At(m_i) == '\r'; }

    void SkipLineEnd()
    {
        const char c = At(m_i++);
        if ((At(m_i) == '\n' || At(m_i) == '\r') && At(m_i) != c)
            ++m_i;
        ++m_nLine;
    }

    // Reads a long bracket of that level from its opening; false when it is
    // not closed.
    bool LongBracket(int nLevel, std::string& value)
    {
        m_i += static_cast<size_t>(nLevel) + 2;
        if (AtLineEnd())
            SkipLineEnd();  // Lua drops a line break right after the opening
        m_nTextLine = m_nLine;
        const std::string closing = "]" + std::string(static_cast<size_t>(nLevel), '=') + "]";
        while (m_i < m_text.size()) {
            if (m_text.compare(m_i, closing.size(), closing) == 0) {
                m_i += closing.size();
                return true;
            }
            if (AtLineEnd()) {
                SkipLineEnd();
                value += '\n';
            } else {
                value += m_text[m_i++];
            }
        }
        return false;
    }

    // False at the text's end.
    bool SkipBlanksAndComments()
    {
        while (m_i < m_text.size()) {
            if (AtLineEnd()) {
                SkipLineEnd();
            } else if (isspace(static_cast<unsigned char>(m_text[m_i]))) {
                ++m_i;
            } else if (m_text.compare(m_i, 2, "--") == 0) {
                m_i += 2;
                std::string comment;
                const int nLevel = LongBracketLevel(m_text, m_i);
                if (nLevel >= 0 && !LongBracket(nLevel, comment)) {
                    m_bBroken = true;
                    return false;
                }
                while (nLevel < 0 && m_i < m_text.size() && !AtLineEnd())
                    ++m_i;
            } else {
                return true;
            }
        }
        return false;
    }

    bool Quoted(Token& token)
    {
        const char quote = m_text[m_i++];
        token.nTextLine = m_nLine;
        while (At(m_i) != quote) {
            if (m_i >= m_text.size() || AtLineEnd())
                return false;
            if (m_text[m_i] != '\\') {
                token.text += m_text[m_i++];
                continue;
            }
            // An escape: its value is not worked out, and one that stands
            // for a line break (\n, \r, \10, \13) parts the script's lines
            // from the file's. A backslash before a line break keeps them
            // together.
            token.bKnown = false;
            ++m_i;
            const char c = At(m_i);
            if (c == 'n' || c == 'r' || isdigit(static_cast<unsigned char>(c)))
                token.nTextLine = 0;
            if (AtLineEnd())
                SkipLineEnd();
            else
                ++m_i;
        }
        ++m_i;
        return true;
    }

    void Punctuation(Token& token)
    {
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

    bool Next(Token& token)
    {
        const char c = m_text[m_i];
        const int nLevel = LongBracketLevel(m_text, m_i);
        if (nLevel >= 0) {
            token.kind = Token::string;
            const bool bClosed = LongBracket(nLevel, token.text);
            token.nTextLine = m_nTextLine;
            return bClosed;
        }
        if (c == '"' || c == '\'') {
            token.kind = Token::string;
            return Quoted(token);
        }
        if (IsNameChar(c)) {
            // A name, a keyword or a number (its exponent's sign apart, which
            // only splits it).
            token.kind = isdigit(static_cast<unsigned char>(c)) ? Token::other : Token::name;
            while (IsNameChar(At(m_i)) || (token.kind == Token::other && At(m_i) == '.'))
                token.text += m_text[m_i++];
            return true;
        }
        Punctuation(token);
        return true;
    }

    const std::string& m_text;
    size_t m_i = 0;
    int m_nLine = 1;
    int m_nTextLine = 0;  // where the text of the last long bracket starts
    bool m_bBroken = false;
};

// Follows the table constructor the description returns, noting the place
// of every key path it writes out.
class CConstructorWalk
{
public:
    CConstructorWalk(const std::vector<Token>& tokens, std::map<std::string, CDescriptionLines::Place>& places)
        : m_tokens(tokens), m_places(places), m_closing(tokens.size(), tokens.size())
    {}

    void Run()
    {
        if (!MatchBrackets())
            return;
        // The chunk's last statement: "return {...}", nothing but a ";"
        // after it.
        size_t nEnd = m_tokens.size();
        if (nEnd > 0 && Is(nEnd - 1, ";"))
            --nEnd;
        for (size_t i = 0; i + 1 < nEnd; ++i) {
            if (m_tokens[i].kind == Token::name && m_tokens[i].text == "return" && Is(i + 1, "{") &&
                m_closing[i + 1] == nEnd - 1) {
                Table(i + 1, "");
                return;
            }
        }
    }

private:
    bool Is(size_t i, const char* pszMark) const
    {
        return i < m_tokens.size() && m_tokens[i].kind == Token::other && m_tokens[i].text == pszMark;
    }

    // Pairs every opening bracket with its closing one; false when they do
    // not pair (Lua refuses the text then).
    bool MatchBrackets()
    {
        static const char kOpen[] = "([{";
        static const char kClose[] = ")]}";
        std::vector<size_t> open;
        for (size_t i = 0; i < m_tokens.size(); ++i) {
            if (m_tokens[i].kind != Token::other || m_tokens[i].text.size() != 1)
                continue;
            const char c = m_tokens[i].text[0];
            if (strchr(kOpen, c)) {
                open.push_back(i);
            } else if (strchr(kClose, c)) {
                if (open.empty() || kOpen[strchr(kClose, c) - kClose] != m_tokens[open.back()].text[0])
                    return false;
                m_closing[open.back()] = i;
                open.pop_back();
            }
        }
        return open.empty();
    }

    // The end of the value starting at i: the field separator or the
    // table's closing bracket.
    size_t ValueEnd(size_t i, size_t nClose) const
    {
        while (i < nClose && !Is(i, ",") && !Is(i, ";"))
            i = m_closing[i] < m_tokens.size() ? m_closing[i] + 1 : i + 1;
        return i;
    }

    // With bFollow, a table written out as the value is followed too.
    void Note(const std::string& path, int nLine, size_t nValue, size_t nValueEnd, bool bFollow = true)
    {
        CDescriptionLines::Place& place = m_places[path];
        place.nLine = nLine;
        const Token& value = m_tokens[nValue];
        place.nScriptLine = nValueEnd == nValue + 1 && value.kind == Token::string ? value.nTextLine : 0;
        if (bFollow && Is(nValue, "{") && m_closing[nValue] + 1 == nValueEnd)
            Table(nValue, path);
    }

    // The fields of the constructor opening at nOpen, under the path.
    void Table(size_t nOpen, const std::string& path)
    {
        const size_t nClose = m_closing[nOpen];
        int nElement = 0;
        for (size_t i = nOpen + 1; i < nClose;) {
            std::string key;
            bool bKeyed = false;
            size_t nValue = i;
            if (Is(i, "[")) {
                bKeyed = true;
                nValue = m_closing[i] + 2;
                if (m_closing[i] == i + 2 && m_tokens[i + 1].kind == Token::string && m_tokens[i + 1].bKnown)
                    key = m_tokens[i + 1].text;
            } else if (m_tokens[i].kind == Token::name && Is(i + 1, "=")) {
                bKeyed = true;
                key = m_tokens[i].text;
                nValue = i + 2;
            }
            const size_t nEnd = ValueEnd(nValue, nClose);
            if (!bKeyed) {
                Note(path + "[" + std::to_string(++nElement) + "]", m_tokens[i].nLine, nValue, nEnd);
            } else if (!key.empty() && nValue < nEnd) {
                // The readers name a key Name or ["Name"] (a table keyed by
                // event names): Lua tells the two ways of writing it apart
                // no more.
                Note(path.empty() ? key : path + "." + key, m_tokens[i].nLine, nValue, nEnd);
                if (!path.empty())
                    Note(path + "[\"" + key + "\"]", m_tokens[i].nLine, nValue, nEnd, false);
            }
            i = nEnd < nClose ? nEnd + 1 : nEnd;
        }
    }

    const std::vector<Token>& m_tokens;
    std::map<std::string, CDescriptionLines::Place>& m_places;
    // For each opening bracket, the index of its closing one.
    std::vector<size_t> m_closing;
};

}  // namespace

CDescriptionLines::CDescriptionLines(const std::string& text)
{
    std::vector<Token> tokens;
    if (CTokenizer(text).Run(tokens))
        CConstructorWalk(tokens, m_places).Run();
}

int CDescriptionLines::LineOf(const CString& strPath, int nScriptLine) const
{
    const auto place = m_places.find(static_cast<LPCSTR>(strPath));
    if (place == m_places.end())
        return 0;
    if (nScriptLine > 0 && place->second.nScriptLine > 0)
        return place->second.nScriptLine + nScriptLine - 1;
    return place->second.nLine;
}

CString CDescriptionLines::Where(const CString& strFile, const CString& strPath, int nScriptLine) const
{
    CString strWhere = strFile;
    const int nLine = strPath.IsEmpty() ? 0 : LineOf(strPath, nScriptLine);
    if (nLine > 0)
        strWhere += (":" + std::to_string(nLine)).c_str();
    return strPath.IsEmpty() ? strWhere : strWhere + ": " + strPath;
}
