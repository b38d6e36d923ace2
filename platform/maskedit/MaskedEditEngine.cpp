/*
 * Keeps a masked text as a list of positions, one for each displayed character, so that caret
 * positions and list indices are the same numbers. A position with class 0 is a literal; any other
 * class is an input, and it is empty while its shown character is 0. Edits change inputs in place
 * and never shift their neighbours. They return whether they were accepted and where the caret
 * belongs, and they bring caller positions into range through Clamp.
 */
#include "platform/maskedit/MaskedEditEngine.h"

namespace {

bool IsDigit(unsigned char c)
{
    return c >= '0' && c <= '9';
}

bool IsLetter(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsInputClass(char c)
{
    return c == '#' || c == 'A' || c == '?' || c == '>' || c == '<' || c == '&';
}

char SeparatorFor(char c, const MaskSeparators& separators)
{
    switch (c) {
    case '.': return separators.cDecimal;
    case ',': return separators.cThousands;
    case ':': return separators.cTime;
    case '/': return separators.cDate;
    default: return c;
    }
}

}  // namespace

void MaskedEditEngine::SetMask(const std::string& strMask, const MaskSeparators& separators)
{
    m_positions.clear();
    m_positions.reserve(strMask.size());
    // An escaped pair yields one position, and its character is neither an input nor replaced by a
    // locale separator: \## becomes a literal # followed by a digit input.
    for (size_t i = 0; i < strMask.size(); ++i) {
        const char c = strMask[i];
        // A trailing backslash has nothing to escape and shows itself.
        if (c == '\\' && i + 1 < strMask.size())
            m_positions.push_back({0, strMask[++i]});
        else if (IsInputClass(c))
            m_positions.push_back({c, 0});
        else
            m_positions.push_back({0, SeparatorFor(c, separators)});
    }
}

// Returns the character to store, or 0 for a refusal, which is unambiguous because no class takes
// character 0. Letters are ASCII only; > and < change their case by 32, so b (98) is kept as B
// (66).
char MaskedEditEngine::Accept(size_t nIndex, char c) const
{
    const unsigned char u = static_cast<unsigned char>(c);
    switch (m_positions[nIndex].cClass) {
    case '#': return IsDigit(u) ? c : 0;
    case 'A': return IsDigit(u) || IsLetter(u) ? c : 0;
    case '?': return IsLetter(u) ? c : 0;
    case '>': return IsLetter(u) ? static_cast<char>(u >= 'a' ? u - 32 : u) : 0;
    case '<': return IsLetter(u) ? static_cast<char>(u < 'a' ? u + 32 : u) : 0;
    case '&': return (u >= 32 && u <= 126) || u >= 128 ? c : 0;
    default: return 0;
    }
}

// Only length and literals are compared: for ##/## the text 12/34 matches and 1234 does not. With
// a mask free of literals, the length alone decides.
bool MaskedEditEngine::IsDisplayedText(const std::string& strText) const
{
    if (strText.size() != m_positions.size())
        return false;
    for (size_t i = 0; i < m_positions.size(); ++i) {
        if (m_positions[i].cClass == 0 && strText[i] != m_positions[i].cShown)
            return false;
    }
    return true;
}

// Text that looks like the whole display is taken position by position, and nStart is then
// ignored. Other text fills the inputs in turn from display position nStart.
void MaskedEditEngine::SetInputData(const std::string& strText, int nStart, bool bAllowPrompts)
{
    Clear();
    const bool bPositional = IsDisplayedText(strText);
    size_t nIndex = bPositional ? 0 : static_cast<size_t>(Clamp(nStart));
    for (size_t i = 0; i < strText.size(); ++i) {
        if (bPositional && m_positions[i].cClass == 0)
            continue;
        const int nInput = bPositional ? static_cast<int>(i) : InputAtOrAfter(static_cast<int>(nIndex));
        if (nInput < 0)
            return;
        const char c = strText[i];
        if (!(bAllowPrompts && c == m_cPrompt))
            m_positions[static_cast<size_t>(nInput)].cShown = Accept(static_cast<size_t>(nInput), c);
        // Moves on even when the character was refused, which leaves that input empty: 1x34 in
        // ##/## fills the first, third and fourth inputs.
        nIndex = static_cast<size_t>(nInput) + 1;
    }
}

std::string MaskedEditEngine::GetInputData() const
{
    std::string strData;
    for (const Position& position : m_positions) {
        if (position.cClass != 0)
            strData += position.cShown != 0 ? position.cShown : m_cPrompt;
    }
    return strData;
}

std::string MaskedEditEngine::GetDisplayText() const
{
    std::string strText;
    strText.reserve(m_positions.size());
    for (const Position& position : m_positions)
        strText += position.cClass != 0 && position.cShown == 0 ? m_cPrompt : position.cShown;
    return strText;
}

MaskedEditEngine::Edit MaskedEditEngine::Type(int nStart, int nEnd, char c)
{
    // The target is found and the character tested before the selection is cleared, so a refused
    // key leaves the selected text alone. In ##/## a digit typed at position 2 goes to input 3,
    // past the literal.
    const int nInput = InputAtOrAfter(nStart);
    if (nInput < 0)
        return {false, Clamp(nStart)};
    const char cKept = Accept(static_cast<size_t>(nInput), c);
    if (cKept == 0)
        return {false, nInput};
    ClearRange(nStart, nEnd);
    m_positions[static_cast<size_t>(nInput)].cShown = cKept;
    return {true, CaretAfterFill(nInput)};
}

// Empties the nearest input before the caret and puts the caret on it, so repeated presses walk
// left across the literals.
MaskedEditEngine::Edit MaskedEditEngine::Backspace(int nStart, int nEnd)
{
    return ClearSelectionOrInput(nStart, nEnd, InputBefore(nStart));
}

MaskedEditEngine::Edit MaskedEditEngine::Delete(int nStart, int nEnd)
{
    return ClearSelectionOrInput(nStart, nEnd, InputAtOrAfter(nStart));
}

MaskedEditEngine::Edit MaskedEditEngine::ClearSelectionOrInput(int nStart, int nEnd, int nInput)
{
    // Any selection counts as an accepted edit, even one covering only literals; nInput matters
    // just for a bare caret.
    if (ClearRange(nStart, nEnd))
        return {true, Clamp(nStart)};
    if (nInput < 0)
        return {false, Clamp(nStart)};
    m_positions[static_cast<size_t>(nInput)].cShown = 0;
    return {true, nInput};
}

MaskedEditEngine::Edit MaskedEditEngine::Paste(int nStart, int nEnd, const std::string& strText)
{
    const bool bCleared = ClearRange(nStart, nEnd);
    bool bTaken = false;
    int nPos = Clamp(nStart);
    for (const char c : strText) {
        if (static_cast<size_t>(nPos) >= m_positions.size())
            break;
        const Position& here = m_positions[static_cast<size_t>(nPos)];
        // A literal repeated in the pasted text is stepped over, so 12/34 fits ##/## as it stands.
        if (here.cClass == 0 && here.cShown == c) {
            ++nPos;
            continue;
        }
        const int nInput = InputAtOrAfter(nPos);
        if (nInput < 0)
            break;
        const char cKept = Accept(static_cast<size_t>(nInput), c);
        // Unlike in SetInputData, a refused character is dropped without using up its input: 12-34
        // also fills ##/##, because the dash is skipped.
        if (cKept == 0)
            continue;
        m_positions[static_cast<size_t>(nInput)].cShown = cKept;
        bTaken = true;
        nPos = nInput + 1;
    }
    const int nNext = InputAtOrAfter(nPos);
    // Pasting nothing counts as accepted, so an empty clipboard causes no refusal.
    return {bCleared || bTaken || strText.empty(), nNext >= 0 ? nNext : nPos};
}

void MaskedEditEngine::Clear()
{
    for (Position& position : m_positions) {
        if (position.cClass != 0)
            position.cShown = 0;
    }
}

int MaskedEditEngine::InputAtOrAfter(int nPos) const
{
    for (size_t i = static_cast<size_t>(Clamp(nPos)); i < m_positions.size(); ++i) {
        if (m_positions[i].cClass != 0)
            return static_cast<int>(i);
    }
    return -1;
}

// The search starts strictly before nPos and gives -1 when only literals, or nothing, precede it.
int MaskedEditEngine::InputBefore(int nPos) const
{
    for (int i = Clamp(nPos) - 1; i >= 0; --i) {
        if (m_positions[static_cast<size_t>(i)].cClass != 0)
            return i;
    }
    return -1;
}

// Returns whether the range was non-empty, not whether an input was emptied. A reversed range
// changes nothing and gives false.
bool MaskedEditEngine::ClearRange(int nStart, int nEnd)
{
    const int nFrom = Clamp(nStart);
    const int nTo = Clamp(nEnd);
    for (int i = nFrom; i < nTo; ++i) {
        Position& position = m_positions[static_cast<size_t>(i)];
        if (position.cClass != 0)
            position.cShown = 0;
    }
    return nFrom < nTo;
}

// The upper limit is the size itself, the caret place behind the last character, so the result is
// not always a valid index.
int MaskedEditEngine::Clamp(int nPos) const
{
    const int nSize = static_cast<int>(m_positions.size());
    return nPos < 0 ? 0 : (nPos > nSize ? nSize : nPos);
}

// After the last input the caret stays directly behind it and does not pass trailing literals:
// filling input 1 of ##% gives 2.
int MaskedEditEngine::CaretAfterFill(int nIndex) const
{
    const int nNext = InputAtOrAfter(nIndex + 1);
    return nNext >= 0 ? nNext : nIndex + 1;
}
