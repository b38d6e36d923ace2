/*
 * Decodes one UTF-8 sequence: the lead byte gives the length and the first bits, each following
 * byte adds six more, and the result is range-checked at the end.
 */
#include "support/strings/Utf8Decode.h"

bool DecodeUtf8At(const char* text, size_t length, size_t at, uint32_t& codePoint, size_t& bytes)
{
    const unsigned char lead = static_cast<unsigned char>(text[at]);
    // The smallest code point needing this many bytes: C0 80 gives 0, below 0x80, so it fails.
    uint32_t least = 0;
    if (lead < 0x80) {
        bytes = 1;
        codePoint = lead;
    } else if ((lead & 0xE0) == 0xC0) {
        bytes = 2;
        codePoint = lead & 0x1F;
        least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        bytes = 3;
        codePoint = lead & 0x0F;
        least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        bytes = 4;
        codePoint = lead & 0x07;
        least = 0x10000;
    } else {
        return false;
    }
    // Subtracting avoids the wrap that at + bytes could have.
    if (bytes > length - at)
        return false;
    for (size_t i = 1; i < bytes; ++i) {
        const unsigned char next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80)
            return false;
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    return codePoint >= least && codePoint <= 0x10FFFF && (codePoint < 0xD800 || codePoint > 0xDFFF);
}
