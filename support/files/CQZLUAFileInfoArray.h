// The searches of File.Find and Folder.Find: every sub-folder met and every
// file found passes through a hook whose answer 0 stops the search.
#pragma once

#include "support/files/CFileInfoArray.h"

class CQZLUAFileInfoArray : public CFileInfoArray
{
public:
    // Files matching the mask; the folder must end with a backslash. A
    // record whose hook asked to stop is still added; nothing after it is
    // searched, reported or added at any level.
    int SearchFiles(const CString& folder, const CString& mask, BOOL recurse, int sortOrder, BOOL addFolders,
                    volatile LONG* abortFlag, volatile LONG* counter);
    // Sub-folders whose names match the mask (case-insensitive "*", "?"
    // and sets); every sub-folder is searched when recursing. The folder
    // must end with a backslash. A stop ends only the listing of the folder
    // at hand.
    int SearchFolders(const CString& folder, const CString& mask, BOOL recurse, int sortOrder, BOOL addFolders,
                      volatile LONG* abortFlag, volatile LONG* counter);

    // 0 asks the search to stop.
    virtual int OnSearchFolder(const CString& path);
    virtual int OnFileFound(const CString& path);

    BOOL m_bStop = FALSE;

protected:
    void NoteFolder(const CString& path) override;
    void NoteFile(const CString& path) override;
    bool IsStopRequested() const override { return m_bStop != FALSE; }
};
