// The zip engine behind Zip.Add: a zip command record with ready defaults,
// the files to add, setters for the script's arguments and one Run of the
// kit. Progress reaches OnProgress, which the script side overrides.
//
// What a buffer cannot hold (a path of ZIPKIT_MAX_PATH characters or more, a
// password of kPasswordSize or more) and list items holding a double quote
// are never cut or passed on: Run then answers ZIP_ERR_PARAMETERS and does
// nothing.
#pragma once

#include "platform/afx/CStringList.h"
#include "support/zip/CQZZipKitEngine.h"

class CQZLUAZipFiles : public CQZZipKitEngine
{
public:
    CQZLUAZipFiles();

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

    ZIPCMDSTRUCT m_cmd;
    CStringList m_files;
    BOOL m_bEncrypt = FALSE;
    BOOL m_bStoreFolderNames = FALSE;
    int m_nCompressionLevel = 5;

private:
    CString m_itemList;  // what lpszItemList points at
};
