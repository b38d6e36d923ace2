// Conversions between the document text (the system code page) and the
// Unicode forms of XML files. Nothing fails: what one side cannot hold
// becomes "?", character by character.
#pragma once

#include "platform/afx/Afx.h"

#include <string>

class CXmlEncoding
{
public:
    // `bytes` holds little-endian 16-bit characters; an odd last byte is ignored.
    static CString FromUtf16LE(const std::string& bytes, size_t from);
    static CString FromUtf8(const std::string& bytes, size_t from);
    // Appends the encoding of `length` bytes of text; returns the characters written.
    static size_t AppendUtf16LE(LPCTSTR text, int length, std::string& out);
    static void AppendUtf8(LPCTSTR text, int length, std::string& out);
    // The end of the piece of text from `from` that is at most about `size`
    // bytes long and ends between characters.
    static int PieceEnd(LPCTSTR text, int length, int from, int size);

    // True when the first five characters say "UTF-8" in any case, or when
    // no encoding is declared.
    static bool IsUtf8(const CString& declared);
};
