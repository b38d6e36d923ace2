/*
 * Walks an FTP listing one entry ahead of the caller, so that each step can tell whether another
 * entry follows.
 */
#include "platform/afx/CFtpFileFind.h"

#include "platform/afx/CFtpConnection.h"

CFtpFileFind::CFtpFileFind(CFtpConnection* pConnection, DWORD_PTR dwContext)
    : m_pConnection(pConnection), m_dwContext(dwContext)
{}

CFtpFileFind::~CFtpFileFind()
{
    Close();
}

BOOL CFtpFileFind::FindFile(LPCTSTR pstrName, DWORD dwFlags)
{
    Close();
    m_hFind = ::FtpFindFirstFileA(*m_pConnection, pstrName, &m_next, dwFlags, m_dwContext);
    m_bHasNext = m_hFind != nullptr;
    return m_bHasNext;
}

BOOL CFtpFileFind::FindNextFile()
{
    if (!m_bHasNext)
        return FALSE;
    // The entry fetched earlier becomes current before the next is requested. With two matches the
    // calls return TRUE, then FALSE, and the second file is still valid after that FALSE.
    m_current = m_next;
    m_bHasNext = ::InternetFindNextFileA(m_hFind, &m_next);
    return m_bHasNext;
}

ULONGLONG CFtpFileFind::GetLength() const
{
    return (static_cast<ULONGLONG>(m_current.nFileSizeHigh) << 32) | m_current.nFileSizeLow;
}

void CFtpFileFind::Close()
{
    if (m_hFind != nullptr)
        ::InternetCloseHandle(m_hFind);
    m_hFind = nullptr;
    m_bHasNext = FALSE;
}
