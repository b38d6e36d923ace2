// Plain numbers written as text: the shape test the version and expression
// code share, and a reader of a leading whole number that cannot overflow.
#pragma once

#include <cstdint>

// Digits with at most one ".", optionally led by "+", "-" or "."; not ending
// in ".". A lone sign counts (it reads as 0).
bool IsNumericText(const char* pszText);

// The whole number at the start of the text as the C runtime's atoi family
// reads it (leading white space, one sign, digits), saturated at the 64-bit
// limits instead of overflowing; 0 when no digits follow.
int64_t ReadLeadingInteger(const char* pszText);

// The same clamped to the range of int.
int ReadLeadingInt(const char* pszText);
