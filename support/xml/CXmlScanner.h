// Cuts XML text into tokens (tags, text, comments, CDATA sections,
// processing instructions, declarations), stepping over the double-byte
// characters of the code page so that a second byte is never taken as markup.
#pragma once

#include "platform/afx/Afx.h"

class CXmlScanner
{
public:
    enum {
        kindEndTag = 0,
        kindElement = 1,  // a start tag
        kindText = 2,
        kindWhitespace = 4,
        kindCDATA = 8,
        kindProcessingInstruction = 16,
        kindComment = 32,
        kindDeclaration = 64,  // a document type or other declaration
        kindError = -1,
        kindEnd = -2,
    };

    struct State
    {
        LPCTSTR text;
        int length;  // scanning treats this offset as the end of the text
        int offset;
    };

    struct Token
    {
        int kind;
        int start;
        int length;
        int nameStart;  // tag, end-tag or processing-instruction target name
        int nameLength;
        bool emptyTag;
        bool unterminated;  // an error token that runs to the end of the text
        CString message;    // of an error token
    };

    // The token at state.offset; the caller moves the offset past it.
    static int ScanToken(State& state, Token& token, bool inDoctype = false);

    // White space is blank, tab, line feed and carriage return.
    static bool IsSpace(char c);
    // Bytes of the character at `offset` (1 or 2), never past `length`.
    static int CharLength(LPCTSTR text, int length, int offset);
    // Offsets at or after `from`, stepping over whole characters; -1 when absent.
    static int FindChar(LPCTSTR text, int length, int from, char c);
    static int FindMarker(LPCTSTR text, int length, int from, LPCTSTR marker);
    static bool IsTagNameStart(char c);
};
