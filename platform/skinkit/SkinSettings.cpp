/*
 * Turns INI-like text into SkinSettings, all or nothing. ParseSkinSettings cuts the text into
 * lines and gives each to ApplyLine, which tracks the current section and sends key and value to
 * the button or menu keys; tables there lead from a name to the member that ReadColor fills. A
 * malformed line or a bad value for a known key refuses the whole text, while unknown keys and
 * sections are passed over. A text without a Button section is refused too.
 */
#include "platform/skinkit/SkinSettings.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace skinkit {

namespace {

// None holds before the first header, where a key is an error. Other is an unknown section, whose
// keys are ignored but must still be well formed.
enum class Section { None, Button, Menu, Other };

std::string Trim(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::string();
    const size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

bool SameName(const std::string& a, const char* b)
{
    if (a.size() != std::strlen(b))
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

// A decimal 0-255 of at most three digits.
bool ReadComponent(const std::string& text, uint32_t& value)
{
    // The digit test rules out signs and inner blanks, and the length test keeps atoi from
    // overflowing. 999 passes both and fails the range test.
    const std::string digits = Trim(text);
    if (digits.empty() || digits.size() > 3 || digits.find_first_not_of("0123456789") != std::string::npos)
        return false;
    value = static_cast<uint32_t>(std::atoi(digits.c_str()));
    return value <= 255;
}

bool ReadColor(const std::string& text, SkinColor& color)
{
    // Either # with exactly six hex digits, or three decimals parted by commas.
    if (text.size() == 7 && text[0] == '#') {
        if (text.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
            return false;
        const uint32_t rgb = static_cast<uint32_t>(std::strtoul(text.c_str() + 1, nullptr, 16));
        // Swaps the outer bytes, as a COLORREF keeps red lowest: #1E90FF becomes 0xFF901E.
        color = (rgb >> 16) | (rgb & 0xFF00) | (rgb & 0xFF) << 16;
        return true;
    }
    const size_t first = text.find(',');
    // Only two commas are looked for. A third one ends up in the last piece, where ReadComponent
    // refuses it.
    const size_t second = first == std::string::npos ? first : text.find(',', first + 1);
    if (second == std::string::npos)
        return false;
    uint32_t r = 0, g = 0, b = 0;
    if (!ReadComponent(text.substr(0, first), r) || !ReadComponent(text.substr(first + 1, second - first - 1), g) ||
        !ReadComponent(text.substr(second + 1), b))
        return false;
    // The same byte order as above: 30, 144, 255 also gives 0xFF901E.
    color = r | g << 8 | b << 16;
    return true;
}

struct ColorKey
{
    const char* name;
    SkinColor SkinSettings::*member;
};

struct GlyphKey
{
    const char* name;
    // Two steps lead to a colour: first the state's glyph colours within the settings, then the
    // colour within those.
    GlyphColors SkinSettings::*glyph;
    SkinColor GlyphColors::*member;
};

// A new button colour needs only a row here; the lookup takes the first name that matches,
// whatever its case.
const GlyphKey kButtonKeys[] = {
    {"Face", &SkinSettings::normal, &GlyphColors::face},
    {"Border", &SkinSettings::normal, &GlyphColors::border},
    {"Mark", &SkinSettings::normal, &GlyphColors::mark},
    {"HotFace", &SkinSettings::hot, &GlyphColors::face},
    {"HotBorder", &SkinSettings::hot, &GlyphColors::border},
    {"HotMark", &SkinSettings::hot, &GlyphColors::mark},
    {"PressedFace", &SkinSettings::pressed, &GlyphColors::face},
    {"PressedBorder", &SkinSettings::pressed, &GlyphColors::border},
    {"PressedMark", &SkinSettings::pressed, &GlyphColors::mark},
    {"DisabledFace", &SkinSettings::disabled, &GlyphColors::face},
    {"DisabledBorder", &SkinSettings::disabled, &GlyphColors::border},
    {"DisabledMark", &SkinSettings::disabled, &GlyphColors::mark},
};

const ColorKey kMenuColors[] = {
    {"Background", &SkinSettings::menuBackground}, {"Text", &SkinSettings::menuText},
    {"Highlight", &SkinSettings::menuHighlight},   {"HighlightText", &SkinSettings::menuHighlightText},
    {"GrayText", &SkinSettings::menuGrayText},
};

bool ApplyButtonKey(const std::string& key, const std::string& value, SkinSettings& settings)
{
    for (const GlyphKey& entry : kButtonKeys) {
        if (SameName(key, entry.name))
            return ReadColor(value, (settings.*entry.glyph).*entry.member);
    }
    // An unknown key is no error, unlike a known key with a bad colour.
    return true;
}

bool ApplyMenuKey(const std::string& key, const std::string& value, SkinSettings& settings)
{
    for (const ColorKey& entry : kMenuColors) {
        if (SameName(key, entry.name))
            return ReadColor(value, settings.*entry.member);
    }
    if (SameName(key, "FontName")) {
        // At most 31 bytes, which with the terminating null fill the 32 of a LOGFONT face name.
        if (value.empty() || value.size() >= 32)
            return false;
        settings.menuFontName = value;
        return true;
    }
    if (SameName(key, "FontSize")) {
        uint32_t points = 0;
        // The component reader serves for the digits; the size must then lie between 4 and 72
        // points.
        if (!ReadComponent(value, points) || points < 4 || points > 72)
            return false;
        settings.menuFontPoints = static_cast<int>(points);
    }
    return true;
}

Section SectionNamed(const std::string& name)
{
    if (SameName(name, "Button"))
        return Section::Button;
    if (SameName(name, "Menu"))
        return Section::Menu;
    return Section::Other;
}

bool ApplyLine(const std::string& line, Section& section, bool& sawButton, SkinSettings& settings)
{
    // A # opens a comment only at the start of a line, so colours written with # after the equals
    // sign are unaffected.
    if (line.empty() || line[0] == ';' || line[0] == '#')
        return true;
    if (line[0] == '[') {
        // Also refuses a lone bracket, whose last character is the opening one; the substr below
        // can then count on two characters.
        if (line.back() != ']')
            return false;
        section = SectionNamed(Trim(line.substr(1, line.size() - 2)));
        sawButton = sawButton || section == Section::Button;
        return true;
    }
    const size_t equals = line.find('=');
    // The first equals sign divides the line, so a value may contain more of them.
    if (equals == std::string::npos || section == Section::None)
        return false;
    const std::string key = Trim(line.substr(0, equals));
    const std::string value = Trim(line.substr(equals + 1));
    if (key.empty())
        return false;
    if (section == Section::Button)
        return ApplyButtonKey(key, value, settings);
    if (section == Section::Menu)
        return ApplyMenuKey(key, value, settings);
    return true;
}

}  // namespace

bool ParseSkinSettings(const char* text, size_t length, SkinSettings& settings)
{
    if (text == nullptr || length > kMaxSettingsBytes)
        return false;
    // Work happens on a copy of the caller's settings: keys not in the text keep their values, and
    // a refused text changes nothing.
    SkinSettings parsed = settings;
    Section section = Section::None;
    bool sawButton = false;
    size_t start = 0;
    while (start < length) {
        size_t end = start;
        while (end < length && text[end] != '\n')
            ++end;
        std::string line(text + start, end - start);
        // Accepts Windows line ends.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // An embedded null would cut a value short where it is later read as a C string, so the
        // text is refused.
        if (line.find('\0') != std::string::npos || !ApplyLine(Trim(line), section, sawButton, parsed))
            return false;
        // Steps over the line feed. A last line without one puts start past length, which ends the
        // loop.
        start = end + 1;
    }
    // Also refuses an empty text, for which the loop never runs.
    if (!sawButton)
        return false;
    settings = parsed;
    return true;
}

}  // namespace skinkit
