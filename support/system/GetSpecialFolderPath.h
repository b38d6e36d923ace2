// The file-system path of a shell folder.
#pragma once

#include "platform/afx/Afx.h"

// By its CSIDL number; without a trailing backslash, empty when the folder
// has no such path.
CString GetSpecialFolderPath(int nFolder);

// The same from the user shell folders of the registry, for the desktop
// folders the engine reads at every start; empty for other folders and when
// the registry names no existing folder.
CString GetRegisteredShellFolderPath(int nFolder);
