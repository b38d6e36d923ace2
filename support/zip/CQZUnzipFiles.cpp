/*
 * Prepares an unzip command record for callers that run the kit themselves. The constructor ties
 * the record to this object's buffers and callbacks, with the object as user data, so it must
 * outlive any use of m_cmd. During extraction the status callbacks update the two windows, where
 * set, and stop the kit on a cancel, while Rename gathers names in m_names.
 */
#include "support/zip/CQZUnzipFiles.h"

#include "support/zip/ZipEngineCommon.h"

#include <cstring>

#ifdef _WIN32
namespace {
constexpr UINT kProgressSetPos = 0x0402;  // the progress bar's set-position message
}
#endif

CQZUnzipFiles::CQZUnzipFiles() : m_names(10)
{
    memset(m_szZipFile, 0, sizeof m_szZipFile);
    memset(m_szDestination, 0, sizeof m_szDestination);
    memset(m_szPassword, 0, sizeof m_szPassword);
    InitExtractRecord(
        m_cmd, m_szZipFile, m_szDestination,
        {&CQZUnzipFiles::MajorStatus, &CQZUnzipFiles::MinorStatus, &CQZUnzipFiles::Rename, &CQZUnzipFiles::Message},
        this);
    // Taken from the members once, giving 1, 0 and 0 with their initial values. A later change of
    // m_nOverwriteMode or m_bRecurse does not reach the record.
    m_cmd.updateFlag = m_nOverwriteMode == 1 ? 1 : 0;
    m_cmd.overWriteFlag = m_nOverwriteMode == 2 ? 1 : 0;
    m_cmd.recurseFlag = m_bRecurse ? 1 : 0;
}

BOOL CQZUnzipFiles::SetZipFile(CString path)
{
    // The record already points at this buffer, so it needs no update.
    return CopyToBuffer(m_szZipFile, sizeof m_szZipFile, path);
}

BOOL CQZUnzipFiles::SetPassword(CString password)
{
    m_bDecrypt = CopyToBuffer(m_szPassword, sizeof m_szPassword, password);
    m_cmd.decryptFlag = m_bDecrypt ? 1 : 0;
    // A password that does not fit also withdraws an earlier one, flag and pointer alike.
    m_cmd.lpszDecryptCode = m_bDecrypt ? m_szPassword : nullptr;
    return m_bDecrypt;
}

int CQZUnzipFiles::MajorStatus(const char*, uint32_t percent, void* userData)
{
    const auto* self = static_cast<const CQZUnzipFiles*>(userData);
    if (self->Cancelled())
        return 1;
#ifdef _WIN32
    if (self->m_hProgressWnd)
        SendMessageA(static_cast<HWND>(self->m_hProgressWnd), kProgressSetPos, percent, 0);
#else
    (void)percent;
#endif
    return 0;
}

int CQZUnzipFiles::MinorStatus(const char* item, uint32_t, void* userData)
{
    const auto* self = static_cast<const CQZUnzipFiles*>(userData);
    if (self->Cancelled())
        return 1;
#ifdef _WIN32
    if (self->m_hStatusWnd)
        SetWindowTextA(static_cast<HWND>(self->m_hStatusWnd), item);
#else
    (void)item;
#endif
    return 0;
}

int CQZUnzipFiles::Rename(char* name, void* userData)
{
    return CollectReportedName(static_cast<CQZUnzipFiles*>(userData)->m_names, name);
}

int CQZUnzipFiles::Message(const char*, int kind, void* userData)
{
    return AnswerMessage(static_cast<const CQZUnzipFiles*>(userData)->m_cmd, kind);
}
