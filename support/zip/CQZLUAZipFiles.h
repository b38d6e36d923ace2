// The zip engine behind Zip.Add: a zip command record with ready defaults,
// the files to add, setters for the script's arguments and one Run of the
// kit. Progress reaches OnProgress, which the script side overrides.
//
// What a buffer cannot hold (a path of ZIPKIT_MAX_PATH characters or more, a
// password of kPasswordSize or more) and list items holding a double quote
// are never cut or passed on: Run then answers ZIP_ERR_PARAMETERS and does
// nothing.
#pragma once

#include "platform/afx/Afx.h"
#include "platform/afx/CStringList.h"
#include "platform/zipkit/ZipKit.h"

class CQZLUAZipFiles
{
public:
    CQZLUAZipFiles();
    virtual ~CQZLUAZipFiles() = default;
    CQZLUAZipFiles(const CQZLUAZipFiles&) = delete;
    CQZLUAZipFiles& operator=(const CQZLUAZipFiles&) = delete;

    void SetZipFile(CString path);
    void AddFileList(const CStringList& files);
    void ClearFileList();
    // Also sets bit 0x0001 of wZipSubOptions when true; false leaves it.
    void SetStoreFolderNames(BOOL store);
    void SetPassword(BOOL encrypt, CString password);
    // Clamped to 0 (store) .. 9.
    void SetCompressionLevel(int level);
    void SetRecurse(BOOL recurse);
    // 0, or the kit's zip result code, unchanged.
    int Run();

    // The kit's report: text is the item, number a percentage; kind 0 for
    // the whole operation, 1 within the current item. 0 stops the run.
    virtual int OnProgress(const CString& text, UINT number, int kind);

    static const int kPasswordSize = 100;

    ZIPCMDSTRUCT m_cmd;
    CStringList m_files;
    char m_szZipFile[ZIPKIT_MAX_PATH];
    BOOL m_bEncrypt = FALSE;
    char m_szPassword[kPasswordSize];
    BOOL m_bStoreFolderNames = FALSE;
    int m_nCompressionLevel = 5;

private:
    static int MajorStatus(const char* item, uint32_t percent, void* userData);
    static int MinorStatus(const char* item, uint32_t percent, void* userData);

    CString m_itemList;  // what lpszItemList points at
    BOOL m_bPathUnfit = FALSE;
    BOOL m_bPasswordUnfit = FALSE;
};
