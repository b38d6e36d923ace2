// The masked edit's model, apart from any window: the mask read into
// positions (inputs of a class, or literals), the characters typed into the
// inputs, and the edits a user makes. Characters are single bytes of the
// ANSI code page; those from 128 up count as printable.
#pragma once

#include <string>
#include <vector>

// What the locale shows for the four separator characters of a mask.
struct MaskSeparators
{
    char cDecimal = '.';
    char cThousands = ',';
    char cTime = ':';
    char cDate = '/';
};

class MaskedEditEngine
{
public:
    // The outcome of an edit: whether it was taken, and where the caret goes.
    struct Edit
    {
        bool bAccepted;
        int nCaret;
    };

    // Reads the mask; every input is empty afterwards.
    void SetMask(const std::string& strMask, const MaskSeparators& separators);
    // The character an empty input shows; the display changes with it.
    void SetPrompt(char cPrompt) { m_cPrompt = cPrompt; }
    char GetPrompt() const { return m_cPrompt; }
    bool HasMask() const { return !m_positions.empty(); }

    // Puts a text into the inputs. A text as long as the mask that carries
    // every literal in its place (a displayed text) goes back position for
    // position; any other text fills the inputs in order from the first input
    // at or after nStart. A character an input refuses leaves it empty, as
    // does the prompt character when bAllowPrompts.
    void SetInputData(const std::string& strText, int nStart, bool bAllowPrompts);
    // Every input in order, the prompt character for the empty ones.
    std::string GetInputData() const;
    // The whole text shown: literals, and the inputs or their prompt.
    std::string GetDisplayText() const;

    // A character typed with the selection [nStart, nEnd): it overwrites the
    // first input at or after nStart, after the selection's inputs are
    // cleared; the caret skips literals that follow. A refused character
    // changes nothing.
    Edit Type(int nStart, int nEnd, char c);
    // Backspace: clears the selection's inputs, else the input before nStart.
    Edit Backspace(int nStart, int nEnd);
    // Delete: clears the selection's inputs, else the input at or after nStart.
    Edit Delete(int nStart, int nEnd);
    // A pasted text replaces the selection: its characters fill the inputs
    // from nStart, stepping over the literals they match; characters no
    // input takes are left out.
    Edit Paste(int nStart, int nEnd, const std::string& strText);
    // Empties every input.
    void Clear();

    // The first input at or after nPos; -1 when there is none.
    int InputAtOrAfter(int nPos) const;

private:
    struct Position
    {
        char cClass;  // a mask input character, or 0 for a literal
        char cShown;  // a literal's character, or an input's content (0: empty)
    };

    // The character as the input at nIndex keeps it, or 0 when refused.
    char Accept(size_t nIndex, char c) const;
    bool IsDisplayedText(const std::string& strText) const;
    // Empties the inputs of [nStart, nEnd); TRUE when the range is not empty.
    bool ClearRange(int nStart, int nEnd);
    // Backspace and Delete: the selection's inputs, else the one input given
    // (-1: none, the key is refused).
    Edit ClearSelectionOrInput(int nStart, int nEnd, int nInput);
    int Clamp(int nPos) const;
    int InputBefore(int nPos) const;
    int CaretAfterFill(int nIndex) const;

    std::vector<Position> m_positions;
    char m_cPrompt = ' ';
};
