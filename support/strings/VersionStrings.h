// Dotted version numbers such as "10.0.22.87" or "v2.1".
#pragma once

#include "platform/afx/Afx.h"

// The most parts a version holds; further parts are ignored.
constexpr int kMaxVersionParts = 200;

// Splits the text at "." after an optional leading "v" or "V". Each numeric
// part's value is stored at its index; a non-numeric part leaves the stored
// value as it was (callers pass zeros). Returns the number of parts, at most
// kMaxVersionParts.
int SplitVersionString(const CString& strText, int (&parts)[kMaxVersionParts]);

// 1 when a is the higher version, -1 when b is, 0 when equal; missing and
// non-numeric parts count as 0.
int CompareVersionStrings(const CString& strA, const CString& strB);
