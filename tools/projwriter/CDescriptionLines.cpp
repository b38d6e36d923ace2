#include "tools/projwriter/CDescriptionLines.h"

#include "tools/projwriter/ScriptText.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Follows the table constructor the description returns, noting the place
// of every key path it writes out.
class CConstructorWalk
{
public:
    CConstructorWalk(const std::vector<LuaToken>& tokens, std::map<std::string, CDescriptionLines::Place>& places)
        : m_tokens(tokens), m_places(places), m_closing(tokens.size(), tokens.size())
    {}

    void Run()
    {
        if (!MatchBrackets())
            return;
        // The chunk's last statement: "return {...}", nothing but a ";"
        // after it.
        size_t nEnd = m_tokens.size();
        if (nEnd > 0 && IsMark(m_tokens, nEnd - 1, ";"))
            --nEnd;
        for (size_t i = 0; i + 1 < nEnd; ++i) {
            if (IsName(m_tokens, i, "return") && IsMark(m_tokens, i + 1, "{") && m_closing[i + 1] == nEnd - 1) {
                Table(i + 1, "");
                return;
            }
        }
    }

private:
    // Pairs every opening bracket, and every block (a function's body, whose
    // commas are no field separators), with what closes it; false when they
    // do not pair (Lua refuses the text then).
    bool MatchBrackets()
    {
        std::vector<size_t> open;
        for (size_t i = 0; i < m_tokens.size(); ++i) {
            if (ConstructCloser(m_tokens, i)) {
                open.push_back(i);
            } else if (ClosesConstruct(m_tokens, i)) {
                if (open.empty() || m_tokens[i].text != ConstructCloser(m_tokens, open.back()))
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
        while (i < nClose && !IsMark(m_tokens, i, ",") && !IsMark(m_tokens, i, ";"))
            i = m_closing[i] < m_tokens.size() ? m_closing[i] + 1 : i + 1;
        return i;
    }

    // Forgets what was noted under the path: a key given twice holds its
    // later value, whose keys are noted anew where it is written out, and
    // where it is computed, have no line.
    void ForgetUnder(const std::string& path)
    {
        for (auto it = m_places.lower_bound(path);
             it != m_places.end() && it->first.compare(0, path.size(), path) == 0;) {
            const char c = it->first.size() > path.size() ? it->first[path.size()] : '\0';
            it = c == '.' || c == '[' ? m_places.erase(it) : std::next(it);
        }
    }

    // With bFollow, a table written out as the value is followed too.
    void Note(const std::string& path, int nLine, size_t nValue, size_t nValueEnd, bool bFollow = true)
    {
        ForgetUnder(path);
        CDescriptionLines::Place& place = m_places[path];
        place.nLine = nLine;
        const LuaToken& value = m_tokens[nValue];
        place.nScriptLine = nValueEnd == nValue + 1 && value.kind == LuaToken::string ? value.nValueLine : 0;
        if (bFollow && IsMark(m_tokens, nValue, "{") && m_closing[nValue] + 1 == nValueEnd)
            Table(nValue, path);
    }

    // The key path of a number key, written between the brackets opening at
    // nOpen, that is no element of a list ("[0]", "[-1]", "[1.5]"): a list
    // refuses it under that path. Empty for any other key; one that is an
    // element may be the place of an element written without a key, which
    // Lua keeps instead.
    std::string NoElementPath(size_t nOpen, const std::string& path) const
    {
        const bool bMinus = IsMark(m_tokens, nOpen + 1, "-");
        const size_t nNumber = nOpen + (bMinus ? 2 : 1);
        double d = 0;
        if (m_closing[nOpen] != nNumber + 1 || m_tokens[nNumber].kind != LuaToken::number ||
            !ReadLuaNumber(m_tokens[nNumber].text, d))
            return "";
        d = bMinus ? -d : d;
        if (d >= 1 && d == std::floor(d))
            return "";
        return path + "[" + NumberText(d) + "]";
    }

    // The fields of the constructor opening at nOpen, under the path.
    void Table(size_t nOpen, const std::string& path)
    {
        const size_t nClose = m_closing[nOpen];
        int nElement = 0;
        for (size_t i = nOpen + 1; i < nClose;) {
            std::string key;
            std::string numberPath;
            bool bKeyed = false;
            size_t nValue = i;
            if (IsMark(m_tokens, i, "[")) {
                bKeyed = true;
                nValue = m_closing[i] + 2;
                if (m_closing[i] == i + 2 && m_tokens[i + 1].kind == LuaToken::string)
                    key = m_tokens[i + 1].text;
                else
                    numberPath = NoElementPath(i, path);
            } else if (m_tokens[i].kind == LuaToken::name && IsMark(m_tokens, i + 1, "=")) {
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
                Note(CDescriptionLines::KeyPath(CString(path), key).Bytes(), m_tokens[i].nLine, nValue, nEnd);
                if (!path.empty() && IsLuaName(key))
                    Note(path + "[" + LuaQuoted(key) + "]", m_tokens[i].nLine, nValue, nEnd, false);
            } else if (!numberPath.empty() && nValue < nEnd) {
                Note(numberPath, m_tokens[i].nLine, nValue, nEnd);
            }
            i = nEnd < nClose ? nEnd + 1 : nEnd;
        }
    }

    const std::vector<LuaToken>& m_tokens;
    std::map<std::string, CDescriptionLines::Place>& m_places;
    // For each opening bracket or block, the index of what closes it.
    std::vector<size_t> m_closing;
};

}  // namespace

CDescriptionLines::CDescriptionLines(const std::string& text)
{
    bool bBroken = false;
    const std::vector<LuaToken> tokens = LuaTokens(text, &bBroken);
    if (!bBroken)
        CConstructorWalk(tokens, m_places).Run();
}

CString CDescriptionLines::KeyPath(const CString& strPath, const std::string& key)
{
    if (!IsLuaName(key))
        return strPath + CString("[" + LuaQuoted(key) + "]");
    return strPath.IsEmpty() ? CString(key) : strPath + "." + CString(key);
}

int CDescriptionLines::LineOf(const CString& strPath, int nScriptLine) const
{
    const auto place = m_places.find(strPath.Bytes());
    if (place == m_places.end())
        return 0;
    if (nScriptLine > 0 && place->second.nScriptLine > 0)
        return place->second.nScriptLine + nScriptLine - 1;
    return place->second.nLine;
}

DescriptionFinding CDescriptionLines::Finding(const CString& strFile, const CString& strPath, const CString& strWhat,
                                              int nScriptLine) const
{
    DescriptionFinding finding;
    finding.nLine = strPath.IsEmpty() ? 0 : LineOf(strPath, nScriptLine);
    finding.strText = strFile;
    if (finding.nLine > 0)
        finding.strText += (":" + std::to_string(finding.nLine)).c_str();
    if (!strPath.IsEmpty())
        finding.strText += ": " + strPath;
    finding.strText += ": " + strWhat;
    return finding;
}

CString CDescriptionLines::InLineOrder(std::vector<DescriptionFinding> findings)
{
    std::stable_sort(findings.begin(), findings.end(), [](const DescriptionFinding& a, const DescriptionFinding& b) {
        return (a.nLine > 0 ? a.nLine : INT_MAX) < (b.nLine > 0 ? b.nLine : INT_MAX);
    });
    CString strText;
    for (const DescriptionFinding& finding : findings)
        strText += (strText.IsEmpty() ? "" : "\n") + finding.strText;
    return strText;
}
