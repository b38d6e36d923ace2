// The System library's calls that tests put their own in place of: the
// clock, the version query and the restart request. They live alone in
// SystemCalls.cpp, so that a test program can link its own three and set
// a date, play another Windows or refuse the restart.
#pragma once

#include <windows.h>

#include <ctime>

// The local time; false when the clock cannot be converted.
bool ReadLocalClock(std::tm& now);
// GetVersionExA with the structure whose size the caller set (basic or
// extended).
BOOL ReadSystemVersion(OSVERSIONINFOA* version);
// The request to restart Windows; false when the system refuses it.
BOOL RequestReboot();
