// Long paths shortened for display: the folders between the root and the
// file name give way to "\...\", the deepest first.
#pragma once

#include "platform/afx/Afx.h"

// The path unchanged when it fits; otherwise root, the leading folders that
// fit and "\...\" before the file name. When even root + "\...\" + file name
// is too long, that is the result, longer than the maximum.
CString AbbreviateFilePath(const CString& path, int maxLength);
// The progress texts of the file engines: the same shortening.
CString AbbreviateStatusPath(const CString& path, int maxLength);
// As AbbreviateFilePath, but never longer than the maximum: the last resort
// is cut to its leftmost characters.
CString AbbreviateSearchPath(const CString& path, int maxLength);
