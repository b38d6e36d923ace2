// Free and total bytes of a drive, given its root ("C:\", "\\server\share\").
#pragma once

#include "platform/afx/Afx.h"

// 0 on success, 1 on failure (the count is then 0). The free bytes are the
// disk's, not the caller's share of them.
int GetDriveFreeSpace(LPCTSTR rootPath, ULONGLONG& bytes);
int GetDriveTotalSize(LPCTSTR rootPath, ULONGLONG& bytes);
