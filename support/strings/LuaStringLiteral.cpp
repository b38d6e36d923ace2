#include "support/strings/LuaStringLiteral.h"

CString EscapeLuaString(const CString& strText)
{
    // The backslash goes first, so the escapes added later stay single.
    CString strEscaped = strText;
    strEscaped.Replace("\\", "\\\\");
    strEscaped.Replace("\"", "\\\"");
    strEscaped.Replace("'", "\\'");
    strEscaped.Replace("\r", "\\r");
    strEscaped.Replace("\n", "\\n");
    strEscaped.Replace("\t", "\\t");
    strEscaped.Replace("\a", "\\a");
    strEscaped.Replace("\b", "\\b");
    return strEscaped;
}
