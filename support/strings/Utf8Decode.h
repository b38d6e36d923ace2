// One UTF-8 character read strictly, for the readers of UTF-8 bytes (XML
// files, the writer's descriptions), which differ only in what they make of
// a byte that starts none.
#pragma once

#include <cstddef>
#include <cstdint>

// The character at text[at] (at < length): its code point and the bytes it
// takes; false where none starts there: a byte that starts no character, a
// sequence cut short or longer than it needs to be, a surrogate, a code
// point past U+10FFFF.
bool DecodeUtf8At(const char* text, size_t length, size_t at, uint32_t& codePoint, size_t& bytes);
