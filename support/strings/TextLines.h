// Texts of several lines, split at CR LF, as the dialogs size themselves
// to them.
#pragma once

#include "platform/afx/Afx.h"

// The line with the most characters (the first of equal ones) and the
// number of lines; a trailing line end adds an empty line.
CString LongestLine(const CString& text, int& lines);
