// Which family of Windows runs, and where its Windows folder is: the two
// facts the reboot actions and the folder lookup branch on. Both live alone
// in SystemPlatform.cpp, so that a test program can link its own pair in
// their place and play the other family.
#pragma once

#include "platform/afx/Afx.h"

#include <windows.h>

// The platform id of the system version query: 1 for the 95 family, 2 for
// the NT family. False when the query fails.
BOOL GetSystemPlatformId(DWORD& platformId);

// Without a trailing backslash; empty when it cannot be read.
CString GetWindowsFolder();
