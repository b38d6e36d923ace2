// Case-insensitive wildcard matching of names and list items: "*" any run,
// "?" any one character, "[a-cx]" one character of a set. No escapes.
#pragma once

#include "platform/afx/Afx.h"

bool WildcardMatch(const char* pszText, const char* pszPattern);
bool WildcardMatchString(const CString& strText, const CString& strPattern);
