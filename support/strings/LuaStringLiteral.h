// Text placed between the double quotes of generated Lua source.
#pragma once

#include "platform/afx/Afx.h"

// The text made safe inside a Lua string literal, byte by byte as Lua reads
// it: backslash, both quotes, carriage return, line feed, tab, bell and
// backspace become their escape sequences and every other control byte
// (zero and DEL included) a three-digit decimal one, so the literal reads
// back as the text and never ends a line.
CString EscapeLuaString(const CString& strText);
