// File times as the engines keep them.
#pragma once

#include "platform/afx/Afx.h"

// The local calendar time of a file time, its year held to 1900..2037 and
// its month and day to their ranges; the current time when it cannot be
// converted.
CTime TimeFromFileTime(const FILETIME& fileTime);
