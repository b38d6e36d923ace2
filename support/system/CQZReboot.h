// Files deleted, moved or run when Windows next starts, by the mechanism of
// the running family: WININIT.INI on the 95 family, the system's delayed
// file operations on the NT family.
#pragma once

#include "platform/afx/Afx.h"

class CQZReboot
{
public:
    CQZReboot();
    virtual ~CQZReboot();

    // True when the deletion was scheduled.
    BOOL DeleteOnReboot(LPCTSTR pszPath);
    BOOL MoveOnReboot(LPCTSTR pszSource, LPCTSTR pszDestination);
    // Writes the RunOnce entry on every family: 0 done, 1 the key cannot be
    // opened or created for writing, 2 the value cannot be written.
    int RunOnReboot(LPCTSTR pszProgram, LPCTSTR pszArguments);

    // The 95 family's deletion: a "NUL=" line as the first of the [rename]
    // section of the WININIT.INI at pszWininit, made when missing. A file
    // that exists but cannot be read is left alone (false).
    static BOOL AddWininitDeletion(LPCTSTR pszWininit, LPCTSTR pszShortPath);

    static const char kRunOnceKey[];
};
