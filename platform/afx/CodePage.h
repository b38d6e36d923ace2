// The one seam between portable text code and the system's ANSI code page:
// conversion to and from UTF-16, multibyte-aware case mapping and lead bytes,
// and conversion in a code page named by its Windows number, for the tools
// that write texts for an engine on a system of that code page. The Windows
// builds ask Win32 (the active ANSI code page); the native build implements
// Windows-1252, the code page the engine's files are written in, alone.
#pragma once

#include "platform/afx/WinTypes.h"

#include <cstddef>
#include <string>

namespace CodePage {
// True when the byte starts a two-byte character of the code page.
bool IsLeadByte(BYTE byte);

// Bytes taken by the character at text[index] (1 or 2), never past length.
size_t CharLength(const char* text, size_t length, size_t index);

void MakeUpper(char* text, size_t length);
void MakeLower(char* text, size_t length);

// UTF-16 of the ANSI bytes; every byte sequence converts.
std::u16string ToUtf16(const char* text, size_t length);

// ANSI bytes of the UTF-16 text; characters the code page lacks become
// '?', and *lossy (when given) tells whether that happened.
std::string FromUtf16(const char16_t* text, size_t length, bool* lossy = nullptr);

// Whether texts convert in the code page of that Windows number.
bool IsAvailable(UINT codePage);

// The same in an available code page named by its number. A character the
// code page lacks becomes '?' and sets *lossy: no like character of the
// code page (a "best fit", 'a' for an a with a macron) stands in for it.
std::u16string ToUtf16(UINT codePage, const char* text, size_t length);
std::string FromUtf16(UINT codePage, const char16_t* text, size_t length, bool* lossy = nullptr);
}  // namespace CodePage
