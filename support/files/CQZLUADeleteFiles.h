// Deletes one file or a wildcard set of files, optionally through the whole
// sub-folder tree, and removes the folders the deletion left empty. Made on
// the caller's stack, configured through its fields and run once.
#pragma once

#include "support/files/CFileInfoArray.h"

class CQZLUADeleteFiles
{
public:
    enum Result {
        resultDone = 0,
        resultInvalidSource = 1,
        resultFailed = 2  // a deletion failed or the progress hook stopped the run
    };

    CQZLUADeleteFiles() = default;
    virtual ~CQZLUADeleteFiles() = default;

    // One status line per step; the base shows none.
    virtual void OnStatusText(const CString& /*text*/) {}
    // Called before each entry is handled, with its path shortened to the
    // progress text length; 0 stops the run.
    virtual int OnProgress(const CString& path, int done, int total);

    int Run(BOOL pumpMessages);
    BOOL ValidateSource();
    BOOL DeleteFiles();

    CString m_source;  // a file, or a folder followed by a wildcard mask
    BOOL m_bRecurse = FALSE;
    BOOL m_bContinueAfterFailure = FALSE;
    BOOL m_bIncludeHiddenSystem = TRUE;
    BOOL m_bRemoveEmptiedFolders = TRUE;
    int m_nProgressTextLength = 50;
    CFileInfoArray m_list;
    int m_nTotal = 0;
    int m_nDone = 0;
    BOOL m_bPumpMessages = TRUE;

private:
    void BuildList();
    // Handles one file entry; false when the run stops.
    bool DeleteFileEntry(const CFileInfo& entry, BOOL& result);
    void RemoveFolderAndEmptyParents(const CString& folder);
    bool ReportProgress(const CFileInfo& entry);
    // Nothing at or above the folder of the source is ever removed.
    bool IsBelowBase(const CString& path) const;

    CString m_baseFolder;  // the full path of the source's folder
};
