// Text placed between the double quotes of generated Lua source.
#pragma once

#include "platform/afx/Afx.h"

// The text made safe inside a Lua string literal: backslash, both quotes,
// carriage return, line feed, tab, bell and backspace become escape
// sequences, so the literal reads back as the text and never ends a line.
CString EscapeLuaString(const CString& strText);
