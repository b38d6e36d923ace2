// An unzip command record with ready defaults and callbacks, for callers that
// drive the kit themselves: they set Function, zInfo and quietFlag in
// m_cmd and call UnzipExecute(&m_cmd).
#pragma once

#include "platform/afx/Afx.h"
#include "platform/afx/CStringList.h"
#include "platform/zipkit/ZipKit.h"

class CQZUnzipFiles
{
public:
    CQZUnzipFiles();
    virtual ~CQZUnzipFiles() = default;
    CQZUnzipFiles(const CQZUnzipFiles&) = delete;
    CQZUnzipFiles& operator=(const CQZUnzipFiles&) = delete;

    // False for a path of ZIPKIT_MAX_PATH characters or more: the buffer is
    // then left empty, so the kit answers UNZIP_ERR_SYNTAX rather than work
    // on a cut path.
    BOOL SetZipFile(CString path);
    // Gives the record the password of a protected archive. False for one of
    // kPasswordSize characters or more: the record is then left without one.
    BOOL SetPassword(CString password);

    static const int kPasswordSize = 100;

    CStringList m_names;       // names the kit reported through the rename callback
    int* m_pCancel = nullptr;  // when set and non-zero, the status callbacks stop the kit
    UNZIPCMDSTRUCT m_cmd;
    char m_szZipFile[ZIPKIT_MAX_PATH];
    char m_szDestination[ZIPKIT_MAX_PATH];
    BOOL m_bRecurse = FALSE;
    int m_nOverwriteMode = 1;        // 1 update, 2 overwrite
    void* m_hProgressWnd = nullptr;  // HWND of a progress bar, or null
    void* m_hStatusWnd = nullptr;    // HWND of a status text, or null
    BOOL m_bDecrypt = FALSE;
    char m_szPassword[kPasswordSize];

private:
    static int MajorStatus(const char* item, uint32_t percent, void* userData);
    static int MinorStatus(const char* item, uint32_t percent, void* userData);
    static int Rename(char* name, void* userData);
    static int Message(const char* text, int kind, void* userData);
    BOOL Cancelled() const { return m_pCancel && *m_pCancel; }
};
