// The settings text of a skin: INI sections of colours and a font.
//
//   ; a comment
//   [Button]        check box and radio button glyphs
//   Face=255,255,255        box fill          Border=...  box frame
//   Mark=...                check mark, dot   HotFace=, HotBorder=  under the pointer
//   PressedFace=...         held down         DisabledFace=, DisabledBorder=, DisabledMark=
//   [Menu]
//   Background=...  Text=...  Highlight=...  HighlightText=...  GrayText=...
//   FontName=Tahoma         FontSize=9 (points)
//
// A colour is "r,g,b" (each 0-255) or "#RRGGBB". Keys and section names
// compare without regard to case; unknown keys and sections are skipped.
// A text that is not of this shape (a line that is neither blank, comment,
// section nor key=value; a value that is no colour; no [Button] section; more
// than kMaxSettingsBytes) is refused whole, so a damaged skin is no skin.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace skinkit {

constexpr size_t kMaxSettingsBytes = 64 * 1024;

// Colours as the system keeps them: red | green << 8 | blue << 16.
typedef uint32_t SkinColor;

struct GlyphColors
{
    SkinColor face, border, mark;
};

struct SkinSettings
{
    GlyphColors normal = {0xFFFFFF, 0x707070, 0x202020};
    GlyphColors hot = {0xFFF3E5, 0xE5A23C, 0x202020};
    GlyphColors pressed = {0xFFE0C4, 0xD08A2C, 0x202020};
    GlyphColors disabled = {0xF0F0F0, 0xB0B0B0, 0xA0A0A0};
    SkinColor menuBackground = 0xFFFFFF;
    SkinColor menuText = 0x000000;
    SkinColor menuHighlight = 0xFFE0C4;
    SkinColor menuHighlightText = 0x000000;
    SkinColor menuGrayText = 0x8D8D8D;
    std::string menuFontName = "Tahoma";
    int menuFontPoints = 9;
};

// FALSE (the settings untouched) when the text is refused.
bool ParseSkinSettings(const char* text, size_t length, SkinSettings& settings);

}  // namespace skinkit
