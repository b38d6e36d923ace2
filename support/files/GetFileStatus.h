// Size, attributes and times of one path, for the file engines and the
// Flash movie check.
#pragma once

#include "platform/afx/Afx.h"

// The record's full name becomes the path as given. On failure only the
// full name is emptied; the rest of the record is left as it was.
BOOL GetFileStatus(LPCSTR path, CFileStatus& status);
