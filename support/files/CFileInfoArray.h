// A list of found files and folders that fills itself by a recursive
// wildcard search, in the order found or sorted by size or path.
#pragma once

#include "support/files/CFileInfo.h"

#include <utility>
#include <vector>

// Where a new record goes.
enum FileInfoSortOrder {
    sortAsFound = 0,
    sortSizeAscending = 2,
    sortSizeDescending = 3,
    sortPathAscending = 4,
    sortPathDescending = 5
};

class CFileInfoArray : public CArray<CFileInfo>
{
public:
    CFileInfoArray() { SetSize(0, 50); }

    // Searches the folder (any number of trailing backslashes) for files
    // matching the mask; every sub-folder is searched when recursing,
    // whatever its name. The sub-trees come before the folder's own files;
    // with add folders each folder's record comes right before its
    // contents. The abort flag is read and the counter incremented per
    // record; either may be null. Returns the number of records added.
    int SearchFolder(CString folder, const CString& mask, BOOL recurse, int sortOrder, BOOL addFolders,
                     volatile LONG* abortFlag, volatile LONG* counter);
    // The record of the path, added even when the path does not exist.
    INT_PTR AddFile(const CString& path, int sortOrder);
    virtual INT_PTR AddFileInfo(const CFileInfo& info, int sortOrder);

    BOOL m_bNoMessagePumping = FALSE;

protected:
    // The walk behind the file searches, on a folder ending in a backslash.
    int SearchFilesIn(const CString& folder, const CString& mask, BOOL recurse, int sortOrder, BOOL addFolders,
                      volatile LONG* abortFlag, volatile LONG* counter);
    // Hooks of the walk: a sub-folder or a matching file is about to be
    // taken; and whether the listing of the folder at hand stops.
    virtual void NoteFolder(const CString& /*path*/) {}
    virtual void NoteFile(const CString& /*path*/) {}
    virtual bool IsStopRequested() const { return false; }

    void PumpUnlessSuppressed() const;
    int AddCounted(const CFileInfo& info, int sortOrder, volatile LONG* counter);
    // A folder reached again through a link (one of the folders the walk is
    // inside) is not entered again, so a tree that loops ends.
    bool EnterFolder(const CString& folder);
    void LeaveFolder() { m_trail.pop_back(); }

private:
    std::vector<std::pair<DWORD, ULONGLONG>> m_trail;
};

bool IsDotEntry(const WIN32_FIND_DATAA& data);
bool IsAbortRequested(volatile LONG* abortFlag);
