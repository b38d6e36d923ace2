#include "tools/projwriter/ScriptText.h"

#include <algorithm>

int LongBracketLevel(const std::string& script, size_t offset)
{
    if (offset >= script.size() || script[offset] != '[')
        return -1;
    size_t end = offset + 1;
    while (end < script.size() && script[end] == '=')
        ++end;
    return end < script.size() && script[end] == '[' ? static_cast<int>(end - offset - 1) : -1;
}

namespace {

// Blanks the text from begin to end, line breaks kept.
void Blank(std::string& text, size_t begin, size_t end)
{
    for (size_t i = begin; i < end && i < text.size(); ++i) {
        if (text[i] != '\n')
            text[i] = ' ';
    }
}

// The offset past the long bracket of that level opening at the offset: past
// its closing bracket, or the script's end when it is not closed.
size_t LongBracketEnd(const std::string& script, size_t offset, int nLevel)
{
    const std::string closing = "]" + std::string(static_cast<size_t>(nLevel), '=') + "]";
    const size_t found = script.find(closing, offset + static_cast<size_t>(nLevel) + 2);
    return found == std::string::npos ? script.size() : found + closing.size();
}

// The offset past the quoted string opening at the offset: past its closing
// quote, or at the line's end when it is not closed.
size_t QuotedEnd(const std::string& script, size_t offset)
{
    const char quote = script[offset];
    size_t i = offset + 1;
    while (i < script.size() && script[i] != quote && script[i] != '\n')
        i += script[i] == '\\' ? 2 : 1;
    return std::min(i + 1, script.size());
}

}  // namespace

std::string BlankScript(const std::string& script, bool bStrings)
{
    std::string text = script;
    size_t i = 0;
    while (i < script.size()) {
        if (script.compare(i, 2, "--") == 0) {
            const int nLevel = LongBracketLevel(script, i + 2);
            const size_t end = nLevel >= 0 ? LongBracketEnd(script, i + 2, nLevel) : script.find('\n', i);
            const size_t stop = end == std::string::npos ? script.size() : end;
            Blank(text, i, stop);
            i = stop;
            continue;
        }
        const int nLevel = LongBracketLevel(script, i);
        if (nLevel >= 0 || script[i] == '"' || script[i] == '\'') {
            // The closing quote or bracket is as long as the opening one.
            const size_t nEdge = nLevel >= 0 ? static_cast<size_t>(nLevel) + 2 : 1;
            const size_t end = nLevel >= 0 ? LongBracketEnd(script, i, nLevel) : QuotedEnd(script, i);
            if (bStrings)
                Blank(text, i + nEdge, end - nEdge);
            i = end;
            continue;
        }
        ++i;
    }
    return text;
}

int LineAt(const std::string& script, size_t offset)
{
    return 1 + static_cast<int>(std::count(script.begin(), script.begin() + std::min(offset, script.size()), '\n'));
}

std::string WithCrLfLineEnds(const std::string& script)
{
    std::string text;
    text.reserve(script.size() + static_cast<size_t>(std::count(script.begin(), script.end(), '\n')));
    for (size_t i = 0; i < script.size(); ++i) {
        if (script[i] == '\n' && (i == 0 || script[i - 1] != '\r'))
            text += '\r';
        text += script[i];
    }
    return text;
}
