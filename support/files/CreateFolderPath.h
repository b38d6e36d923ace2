// A folder created with every missing folder above it, on a drive
// ("C:\a\b") or a share ("\\server\share\a").
#pragma once

#include "platform/afx/Afx.h"

// False for a relative path, a path of MAX_PATH characters or more, or a
// level that cannot be created; the levels made before a failure stay.
// The process's current folder is never touched.
BOOL CreateFolderPath(const CString& path);

// The walk behind CreateFolderPath and CQZFolder::Create, on a path already
// trimmed of its white space and trailing backslashes.
BOOL CreateFolderLevels(const CString& trimmedPath);
