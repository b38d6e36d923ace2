// Whether two paths, however spelled (case, short names, dot steps, links),
// lead to one file: the file engines must never empty a file they are about
// to read.
#pragma once

#include "platform/afx/Afx.h"

// False when either path cannot be opened.
bool IsSameFile(const CString& first, const CString& second);
