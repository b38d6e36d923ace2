// Reads one entry of a project data file the way start-up does: its size
// from the archive directory, its bytes unzipped into memory with the
// project archive's password.
#pragma once

#include "platform/afx/Afx.h"

#include <vector>

// False when the archive cannot be listed, has no such entry or the entry
// cannot be unzipped.
bool ReadDataFileEntry(LPCSTR pszArchive, LPCSTR pszEntry, std::vector<BYTE>& bytes);
