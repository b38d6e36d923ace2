// Where the run's project files are: the source folder (the executable's
// folder, which holds the project's files and its project folder) and
// project paths made absolute against it.
#pragma once

#include "platform/afx/Afx.h"

// The document sets the folder when it starts and clears it when it ends;
// it is kept without trailing backslashes.
void SetSourceFolder(const CString& folder);
CString GetSourceFolder();

// The path in the source folder when it exists there (leading backslashes
// ignored); for a wildcard pattern, the pattern in the source folder's
// subfolder when that exists; otherwise the path unchanged, also while there
// is no source folder.
CString ResolveSourcePath(const CString& path);
