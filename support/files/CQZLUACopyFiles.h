// Copies, or moves, one file or a wildcard set of files to a folder or a
// file name, optionally through the whole sub-folder tree, reporting every
// step as a status line and every block copied to a hook that can cancel.
// Made on the caller's stack, configured through its fields and run once.
//
// A file is written under a temporary name beside its target and takes the
// target's name only once complete, so a stopped or failed copy leaves no
// truncated file and an old file of that name unchanged.
#pragma once

#include "support/files/CFileInfoArray.h"
#include "support/files/CTimedMessagePump.h"

class CQZLUACopyFiles
{
public:
    enum Result {
        resultDone = 0,
        resultInvalidSource = 1,
        resultInvalidDestination = 2,
        resultNoSourceFile = 3,
        resultNoDestinationFolder = 4,
        resultFailed = 5  // a file failed or was cancelled
    };

    // The hook sees the data in blocks of this size, in order; the data
    // itself moves in chunks of many blocks.
    static const int kBlockSize = 8192;
    static const int kChunkSize = 1024 * 1024;

    CQZLUACopyFiles() = default;
    virtual ~CQZLUACopyFiles() = default;

    // One status line per step; the base shows none.
    virtual void OnStatusText(const CString& /*text*/) {}
    // After each block read, before it is written, and once more with empty
    // paths at the end; 0 cancels the file at hand, which then leaves nothing.
    virtual int OnProgress(const CString& source, const CString& destination, ULONGLONG bytesDone, ULONGLONG totalBytes,
                           ULONGLONG fileBytesDone, ULONGLONG fileSize);

    int Run();
    BOOL ValidateSource();
    BOOL ValidateDestination(BOOL destinationIsFile);
    BOOL CopyFiles();

    CString m_source;       // a file, or a folder followed by a wildcard mask
    CString m_destination;  // a folder or a file name
    BOOL m_bRecurse = FALSE;
    BOOL m_bOverwrite = FALSE;
    BOOL m_bMove = FALSE;
    BOOL m_bContinueAfterFailure = FALSE;
    BOOL m_bIncludeHiddenSystem = TRUE;
    CFileInfoArray m_list;
    BOOL m_bDestinationIsFile = FALSE;
    ULONGLONG m_totalBytes = 0;
    ULONGLONG m_bytesDone = 0;
    ULONGLONG m_fileBytesDone = 0;
    ULONGLONG m_fileSize = 0;

private:
    CTimedMessagePump m_pump;
    int RunSteps();
    // Whether the destination's folder exists, and whether it names a file.
    bool ExamineDestination(BOOL& destinationIsFile) const;
    void BuildList();
    bool HasSourceFile() const;
    bool CopySingleFile();
    bool CopyEntries();
    // The per-file step; size is the file's size when the list was made.
    bool CopyOneFile(const CString& source, const CString& target, ULONGLONG size);
    bool CopyData(const CString& source, const CString& target);
    bool CopyChunks(HANDLE from, HANDLE to, const CString& source, const CString& target);
    // Reports the chunk block by block; false when the hook stopped the copy.
    // complete is set when a block shorter than a whole one ends the file.
    bool ReportBlocks(DWORD chunkLength, const CString& source, const CString& target, bool& complete);
    bool RemoveMovedSource(const CString& source);
    bool Skip(ULONGLONG size, bool succeeded);
    CString SourceFolder() const;
};
