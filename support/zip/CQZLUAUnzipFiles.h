// The unzip engine behind Zip.Extract: an unzip command record with ready
// defaults, the entry names or specs to extract, setters for the script's
// arguments and one Run of the kit. Progress reaches OnProgress, which the
// script side overrides; the names the kit reports while extracting are
// collected per Run.
//
// What a buffer cannot hold (paths of ZIPKIT_MAX_PATH characters or more, a
// password of kPasswordSize or more) and list items holding a double quote
// are never cut or passed on: Run then answers UNZIP_ERR_SYNTAX and does
// nothing.
#pragma once

#include "platform/afx/CStringList.h"
#include "support/zip/CQZZipKitEngine.h"

class CQZLUAUnzipFiles : public CQZZipKitEngine
{
public:
    CQZLUAUnzipFiles();

    void AddFileList(const CStringList& names);
    // Held with exactly one trailing backslash.
    void SetDestination(CString folder);
    void SetRecurse(BOOL recurse);
    void SetUseFolderNames(BOOL use);
    void SetPassword(BOOL decrypt, CString password);
    // 0 keeps existing files, 1 replaces them by newer entries, 2 always.
    void SetOverwriteMode(int mode);
    // 0, or the kit's unzip result code, unchanged.
    int Run();

    CStringList m_reportedNames;
    UNZIPCMDSTRUCT m_cmd;
    char m_szDestination[ZIPKIT_MAX_PATH];
    BOOL m_bUseFolderNames = TRUE;
    BOOL m_bRecurse = FALSE;
    int m_nOverwriteMode = 1;
    CStringList m_names;
    BOOL m_bDecrypt = FALSE;

private:
    static int Rename(char* name, void* userData);
    static int Message(const char* text, int kind, void* userData);

    CString m_fileSpec;  // what lpszFilespec points at
    BOOL m_bDestinationUnfit = FALSE;
};
