#include "support/zip/CQZUnzipFiles.h"

#include <cstring>

#ifdef _WIN32
namespace
{
constexpr UINT kProgressSetPos = 0x0402;  // the progress bar's set-position message
}
#endif

CQZUnzipFiles::CQZUnzipFiles() : m_names(10)
{
    memset(m_szZipFile, 0, sizeof m_szZipFile);
    memset(m_szDestination, 0, sizeof m_szDestination);
    memset(m_szPassword, 0, sizeof m_szPassword);
    memset(&m_cmd, 0, sizeof m_cmd);
    m_cmd.structSize = sizeof m_cmd;
    m_cmd.Function = UNZIP_EXTRACT;
    m_cmd.lpszZIPFile = m_szZipFile;
    m_cmd.lpszDestination = m_szDestination;
    m_cmd.quietFlag = 1;
    m_cmd.updateFlag = m_nOverwriteMode == 1 ? 1 : 0;
    m_cmd.overWriteFlag = m_nOverwriteMode == 2 ? 1 : 0;
    m_cmd.recurseFlag = m_bRecurse ? 1 : 0;
    m_cmd.lpMajorStatus = &CQZUnzipFiles::MajorStatus;
    m_cmd.lpMajorUserData = this;
    m_cmd.lpMinorStatus = &CQZUnzipFiles::MinorStatus;
    m_cmd.lpMinorUserData = this;
    m_cmd.lpRenameProc = &CQZUnzipFiles::Rename;
    m_cmd.lpRenameUserData = this;
    m_cmd.lpMessageDisplay = &CQZUnzipFiles::Message;
    m_cmd.lpMessageDisplayData = this;
}

BOOL CQZUnzipFiles::SetZipFile(CString path)
{
    const size_t length = strlen(path);
    if (length >= sizeof m_szZipFile)
    {
        m_szZipFile[0] = '\0';
        return FALSE;
    }
    memcpy(m_szZipFile, static_cast<LPCSTR>(path), length + 1);
    m_cmd.lpszZIPFile = m_szZipFile;
    return TRUE;
}

BOOL CQZUnzipFiles::SetPassword(CString password)
{
    const size_t length = strlen(password);
    m_bDecrypt = length < sizeof m_szPassword;
    m_szPassword[0] = '\0';
    if (m_bDecrypt)
        memcpy(m_szPassword, static_cast<LPCSTR>(password), length + 1);
    m_cmd.decryptFlag = m_bDecrypt ? 1 : 0;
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
    static_cast<CQZUnzipFiles*>(userData)->m_names.AddTail(CString(name));
    return 0;
}

int CQZUnzipFiles::Message(const char*, int kind, void* userData)
{
    const auto* self = static_cast<const CQZUnzipFiles*>(userData);
    return kind == ZIPKIT_MSG_ERROR && self->m_cmd.quietFlag ? 1 : 0;
}
