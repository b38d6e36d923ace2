#include "support/strings/LuaStringLiteral.h"

#include <cstdio>
#include <string>

namespace {
// The escape sequence of a byte that cannot stand as it is; null for one
// that can.
const char* NamedEscape(unsigned char c)
{
    switch (c) {
    case '\\': return "\\\\";
    case '"': return "\\\"";
    case '\'': return "\\'";
    case '\r': return "\\r";
    case '\n': return "\\n";
    case '\t': return "\\t";
    case '\a': return "\\a";
    case '\b': return "\\b";
    default: return nullptr;
    }
}

bool IsControlByte(unsigned char c)
{
    return c < 0x20 || c == 0x7F;
}
}  // namespace

// Byte by byte, not character by character: Lua reads the literal as bytes,
// so a backslash that trails a double-byte character is escaped too.
CString EscapeLuaString(const CString& strText)
{
    std::string escaped;
    escaped.reserve(strText.Bytes().size());
    for (const char ch : strText.Bytes()) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (const char* pszNamed = NamedEscape(c)) {
            escaped += pszNamed;
        } else if (IsControlByte(c)) {
            // Three digits always, so a digit after it is not read into it.
            char digits[5];
            std::snprintf(digits, sizeof(digits), "\\%03u", static_cast<unsigned>(c));
            escaped += digits;
        } else {
            escaped += ch;
        }
    }
    return CString(escaped);
}
