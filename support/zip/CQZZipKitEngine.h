// What the zip and unzip engines behind the script's Zip library share: the
// archive's path and the password in the buffers their command records point
// at, and the kit's status reports handed on to OnProgress.
//
// A path of ZIPKIT_MAX_PATH characters or more, or a password of
// kPasswordSize or more, is never cut: it is marked unfit, and the engine's
// Run refuses to start.
#pragma once

#include "platform/afx/Afx.h"
#include "platform/zipkit/ZipKit.h"

#include <cstdint>

class CQZZipKitEngine
{
public:
    virtual ~CQZZipKitEngine() = default;
    CQZZipKitEngine(const CQZZipKitEngine&) = delete;
    CQZZipKitEngine& operator=(const CQZZipKitEngine&) = delete;

    void SetZipFile(CString path);

    // The kit's report: text is the item, number a percentage; kind 0 for
    // the whole operation, 1 within the current item. 0 stops the run.
    virtual int OnProgress(const CString& text, UINT number, int kind);

    static const int kPasswordSize = 100;

    char m_szZipFile[ZIPKIT_MAX_PATH] = {};
    char m_szPassword[kPasswordSize] = {};

protected:
    CQZZipKitEngine() = default;

    // Copies the password into its buffer; the buffer, or null when the
    // record is to go without one.
    const char* StorePassword(BOOL use, const CString& password);
    // The user data of the status callbacks.
    void* StatusUserData() { return this; }
    static int MajorStatus(const char* item, uint32_t percent, void* userData);
    static int MinorStatus(const char* item, uint32_t percent, void* userData);

    BOOL m_bPathUnfit = FALSE;
    BOOL m_bPasswordUnfit = FALSE;
};
