// Installs one file the way an installer does: compares it with the file
// already there (by version, else by date), leaves files the system
// protects alone, follows an overwrite mode that may ask the user or the
// caller, keeps a numbered backup when asked, copies through the copy
// engine with progress and counts the file in the shared-DLL counts.
//
// The old file is replaced only by a complete copy: a failed or cancelled
// installation leaves it in place.
#pragma once

#include "platform/afx/Afx.h"

class CQZInstallFile
{
public:
    enum Result {
        resultNotInstalled = -1,  // protected, or the mode, the user or the caller said no
        resultInstalled = 0,
        resultNoSource = 1,
        resultFolderFailed = 2,
        resultSourceHasNoFolder = 3,
        resultDeleteFailed = 4,
        resultCopyFailed = 5,
        resultBackupFailed = 6
    };

    CQZInstallFile();
    virtual ~CQZInstallFile() = default;

    // After each block copied; 0 cancels the copy.
    virtual int OnProgress(const CString& source, const CString& destination, ULONGLONG bytesDone,
                           ULONGLONG totalBytes);
    // Modes 5 and 6: whether the existing file is replaced; 0 means no.
    virtual int OnInstallStep(const CString& source, const CString& destination);

    void SetInstallParameters(LPCTSTR pszSource, LPCTSTR pszDestination, int overwriteMode, BOOL backup,
                              BOOL sharedCount);
    void SetPromptTexts(LPCTSTR pszTitle, LPCTSTR pszQuestion, LPCTSTR pszSameNameMessage, LPCTSTR pszNewerMessage);
    int Install();

    // Whether the system file checker protects the path.
    static bool IsProtectedFile(const CString& path);
    // Adds one to the path's count under SharedDLLs; nothing when the key
    // cannot be opened.
    static void IncrementSharedCount(const CString& path);
    static const char kSharedDllsKey[];

    CString m_source;
    CString m_destination;
    int m_nOverwriteMode = 0;
    BOOL m_bBackup = FALSE;
    BOOL m_bSharedCount = FALSE;
    CString m_title;
    CString m_question;
    CString m_sameNameMessage;
    CString m_newerMessage;

private:
    // Versions decide when they differ; the last-write time only tells newer.
    void Compare(bool& decided, bool& sourceNewer) const;
    bool ShouldReplace();
    bool AskUser(const CString& message) const;
    int BackUp(const CString& sourceName) const;
    bool CanReplaceDestination() const;
};
