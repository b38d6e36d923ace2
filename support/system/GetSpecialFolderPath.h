// The file-system path of a shell folder.
#pragma once

#include "platform/afx/Afx.h"

// By its CSIDL number; without a trailing backslash, empty when the folder
// has no such path.
CString GetSpecialFolderPath(int nFolder);
