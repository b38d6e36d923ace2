// Renaming a file or a folder.
#pragma once

#include "platform/afx/Afx.h"

enum RenameResult {
    renameDone = 0,
    renameAccessDenied = 1,
    renameNotFound = 2,  // also: the old path does not exist
    renameInvalid = 3,
    renameTargetExists = 4,
    renameOtherFailure = 99
};

// Paths equal without regard to case are left as they are (renameDone).
int RenameFileOrFolder(const CString& oldPath, const CString& newPath);

// What a caller reports for each result but renameDone, which is 0.
struct RenameCodes
{
    int accessDenied;
    int notFound;
    int invalid;
    int targetExists;
    int otherFailure;
};

// The caller's code for a result of RenameFileOrFolder.
int MapRenameResult(int result, const RenameCodes& codes);
