// The masked edit's model: one table of masks, prompts and keystrokes with
// the display, the input data and the caret they leave.
#include "platform/maskedit/MaskedEditEngine.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Keys: a character types itself; '\b' is Backspace, '\x7f' Delete; "<n>"
// moves the caret to position n; "[a,b]" selects; "{text}" pastes text.
struct Case
{
    const char* name;
    const char* mask;
    // Shown at each input position that is still empty, in the display and in the input data
    // alike.
    char prompt;
    const char* keys;
    const char* display;
    // The input positions alone, without literals but with prompts for the empty ones: the display
    // "55 -    " gives "55     ".
    const char* data;
    // A position in the display, counted from 0; after the last input is filled it can equal the
    // display's length.
    int caret;
    // Counts refused edits, not characters: a paste is one edit, however many of its characters
    // are left out.
    int refusals;
};

// Some rows traced: after 555 the caret passes position 3, the literal, and rests at 4; Backspace
// from there goes back over the literal, clears position 2 and stays there. In "1234[1,3]9"
// positions 1 and 2 are emptied, then 9 goes into 1, which leaves 19_4 with the caret at 2. In
// "1x" the 1 moves the caret over the literal to 2, and the refused x leaves it there.
const Case kCases[] = {
    {"digits fill round the literal", "###-####", ' ', "5551234", "555-1234", "5551234", 8, 0},
    {"a letter is refused once", "###-####", ' ', "a", "   -    ", "       ", 0, 1},
    {"the caret jumps the literal", "###-####", ' ', "555", "555-    ", "555    ", 4, 0},
    {"backspace after the literal clears the third digit", "###-####", ' ', "555\b", "55 -    ", "55     ", 2, 0},
    {"backspace at the start changes nothing", "###", '_', "\b", "___", "___", 0, 1},
    {"delete clears the input under the caret", "###-####", ' ', "5551234<1>\x7f", "5 5-1234", "5 51234", 1, 0},
    {"typing overwrites a filled input", "###", '_', "123<1>9", "193", "193", 2, 0},
    {"a full mask refuses more", "##", '_', "123", "12", "12", 2, 1},
    {"upper case", ">>", ' ', "ab", "AB", "AB", 2, 0},
    {"lower case", "<<", ' ', "AB", "ab", "ab", 2, 0},
    {"letters only", "??", '*', "1a", "a*", "a*", 1, 1},
    {"letters or digits", "AAA", ' ', "a1-", "a1 ", "a1 ", 2, 1},
    {"anything printable and high characters", "&&&", ' ', " ~\xe9", " ~\xe9", " ~\xe9", 3, 0},
    {"a control character is refused by &", "&", ' ', "\x01", " ", " ", 0, 1},
    {"escaped mask characters are literals", "\\##", ' ', "5", "#5", "5", 2, 0},
    {"a trailing backslash shows itself", "#\\", ' ', "7", "7\\", "7", 1, 0},
    {"literals only", "(-)", ' ', "1", "(-)", "", 0, 1},
    {"an empty mask takes nothing", "", ' ', "1", "", "", 0, 1},
    {"a selection is cleared before typing", "####", '_', "1234[1,3]9", "19_4", "19_4", 2, 0},
    {"backspace over a selection", "##-##", '_', "1234[1,4]\b", "1_-_4", "1__4", 1, 0},
    {"paste steps over matching literals", "###-####", ' ', "{555-1234}", "555-1234", "5551234", 8, 0},
    {"paste leaves out what fits nowhere", "###-####", ' ', "{(555) 12x34}", "555-1234", "5551234", 8, 0},
    {"paste from the caret", "####", '_', "<2>{99}", "__99", "__99", 4, 0},
    {"a refused character keeps the caret on the input", "#-#", '_', "1x", "1-_", "1_", 2, 1},
};

// Feeds the keys to the engine one by one, passing the caret and selection end from each edit to
// the next through the reference parameters. Each '<', '[' and '{' in keys needs its closing sign,
// and these three cannot be typed as characters.
void Play(MaskedEditEngine& engine, const std::string& keys, int& caret, int& selEnd, int& refusals)
{
    auto take = [&](const MaskedEditEngine::Edit& edit) {
        refusals += edit.bAccepted ? 0 : 1;
        // Each edit, refused or not, sets the caret and ends the selection, so the next key starts
        // from an empty one.
        caret = selEnd = edit.nCaret;
    };
    for (size_t i = 0; i < keys.size(); ++i) {
        const char c = keys[i];
        if (c == '<') {
            const size_t close = keys.find('>', i);
            caret = selEnd = std::stoi(keys.substr(i + 1, close - i - 1));
            // Leaves i on the closing sign; the loop's own increment then steps past it. The
            // selection and paste branches do the same.
            i = close;
        } else if (c == '[') {
            const size_t comma = keys.find(',', i);
            const size_t close = keys.find(']', i);
            caret = std::stoi(keys.substr(i + 1, comma - i - 1));
            selEnd = std::stoi(keys.substr(comma + 1, close - comma - 1));
            i = close;
        } else if (c == '{') {
            const size_t close = keys.find('}', i);
            take(engine.Paste(caret, selEnd, keys.substr(i + 1, close - i - 1)));
            i = close;
        } else if (c == '\b') {
            take(engine.Backspace(caret, selEnd));
        } else if (c == '\x7f') {
            take(engine.Delete(caret, selEnd));
        } else {
            // Control characters other than Backspace and Delete arrive here too, which is how the
            // \x01 case reaches the mask.
            take(engine.Type(caret, selEnd, c));
        }
    }
}

}  // namespace

TEST(MaskedEditEngine, KeysGiveTheDisplayTheInputDataAndTheCaret)
{
    for (const Case& c : kCases) {
        MaskedEditEngine engine;
        engine.SetMask(c.mask, MaskSeparators());
        engine.SetPrompt(c.prompt);
        // The caret starts at the first input, so for the mask \## it is 1, after the literal.
        // InputAtOrAfter gives a negative value when a mask has no input, as with (-) or an empty
        // mask, and the caret is then 0.
        int caret = engine.InputAtOrAfter(0) >= 0 ? engine.InputAtOrAfter(0) : 0;
        int selEnd = caret;
        int refusals = 0;
        Play(engine, c.keys, caret, selEnd, refusals);
        EXPECT_EQ(engine.GetDisplayText(), c.display) << c.name;
        EXPECT_EQ(engine.GetInputData(), c.data) << c.name;
        EXPECT_EQ(caret, c.caret) << c.name;
        EXPECT_EQ(refusals, c.refusals) << c.name;
    }
}

TEST(MaskedEditEngine, InputDataGoesBackInOrderOrPositionForPosition)
{
    struct DataCase
    {
        const char* text;
        // A display position, not an input number: 4 is the first input after the literal, so a
        // "9" set there is the fourth character of the data.
        int start;
        bool prompts;
        const char* display;
        const char* data;
    };
    // In "555 1234" the space does not match the literal, so it becomes an empty input at position
    // 4; 1, 2 and 3 follow, and the 4 finds no room. In "a12" the letter does not fit a digit
    // input, which stays empty, and the digits go into the next two.
    const DataCase cases[] = {
        {"12", 0, true, "12 -    ", "12     "},
        {"5551234", 0, true, "555-1234", "5551234"},
        // A displayed text carries the literal in its place: it comes back
        // as it was shown, not shifted with its "-" refused.
        {"555-1234", 0, true, "555-1234", "5551234"},
        {"55 -12  ", 0, true, "55 -12  ", "55 12  "},
        {"555 1234", 0, true, "555- 123", "555 123"},
        {"9", 4, true, "   -9   ", "   9   "},
        {"a12", 0, true, " 12-    ", " 12    "},
        {"", 0, true, "   -    ", "       "},
        {"123456789", 0, true, "123-4567", "1234567"},
    };
    for (const DataCase& c : cases) {
        MaskedEditEngine engine;
        engine.SetMask("###-####", MaskSeparators());
        engine.SetInputData(c.text, c.start, c.prompts);
        EXPECT_EQ(engine.GetDisplayText(), c.display) << c.text;
        EXPECT_EQ(engine.GetInputData(), c.data) << c.text;
    }
}

TEST(MaskedEditEngine, PromptsComeBackAsEmptyInputsOnlyWhenAllowed)
{
    MaskedEditEngine engine;
    engine.SetMask("&&&", MaskSeparators());
    engine.SetPrompt('_');
    engine.SetInputData("a_b", 0, true);
    EXPECT_EQ(engine.GetDisplayText(), "a_b");
    // While the prompt is '_' an empty input and a typed underscore look the same. Changing the
    // prompt tells them apart: the middle position now shows '*', so it was empty.
    engine.SetPrompt('*');
    EXPECT_EQ(engine.GetDisplayText(), "a*b");
    engine.SetInputData("a_b", 0, false);
    // With '*' as the prompt, '_' is an ordinary character that & accepts, so it is stored and
    // shown as it is.
    EXPECT_EQ(engine.GetDisplayText(), "a_b");
    EXPECT_EQ(engine.GetInputData(), "a_b");
}

TEST(MaskedEditEngine, SeparatorsShowWhatTheLocaleGives)
{
    MaskedEditEngine engine;
    MaskSeparators separators;
    separators.cDecimal = ',';
    separators.cThousands = '.';
    separators.cTime = 'h';
    separators.cDate = '-';
    // The mask's . , : and / are replaced by the characters given above, so the decimal point
    // shows as a comma and the comma as a point. The escaped point at the end is a plain literal
    // and stays as it is.
    engine.SetMask("#.#,#:#/#\\.", separators);
    EXPECT_EQ(engine.GetDisplayText(), " , . h - .");
    // Setting a mask again takes the new separators as well; nothing of the earlier ones stays.
    engine.SetMask("#.#", MaskSeparators());
    EXPECT_EQ(engine.GetDisplayText(), " . ");
}

TEST(MaskedEditEngine, HugeMasksAndOutOfRangeCaretsStayDefined)
{
    MaskedEditEngine engine;
    engine.SetMask(std::string(65536, '#'), MaskSeparators());
    engine.SetInputData(std::string(70000, '7'), -5, true);
    // The start of -5 counts as 0, and of the 70000 digits the 4464 beyond the last input are
    // dropped.
    EXPECT_EQ(engine.GetInputData(), std::string(65536, '7'));
    EXPECT_FALSE(engine.Type(1 << 30, 1 << 30, '1').bAccepted);
    EXPECT_TRUE(engine.Backspace(1 << 30, -3).bAccepted);
    EXPECT_TRUE(engine.Delete(-7, 2).bAccepted);
    // Delete from -7 to 2 emptied positions 0 and 1. The 7 at position 2 shows that the Backspace
    // before it, whose selection end lies below its caret, did not clear the whole mask.
    EXPECT_EQ(engine.GetInputData().substr(0, 3), "  7");
}
