// The folder operations behind the Folder library, made on the caller's
// stack for one call.
#pragma once

#include "platform/afx/Afx.h"

class CQZFolder
{
public:
    CQZFolder() = default;
    virtual ~CQZFolder() = default;

    // Creates the folder with every missing level above it; the current
    // folder stays where it was.
    BOOL Create(const CString& path);
    // Removes an empty folder.
    BOOL Remove(const CString& path);
    // Files and folders alike.
    BOOL PathExists(const CString& path);
    BOOL DoesExist(const CString& path);
    BOOL SetCurrent(const CString& path);
    // Empty when it cannot be read.
    CString GetCurrent();
};

// The path has attributes and is not a folder.
BOOL FileExistsNotFolder(const CString& path);
