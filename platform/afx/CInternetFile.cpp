/*
 * Reads a WinINet handle in pieces and closes it when told to or on destruction.
 */
#include "platform/afx/CInternetFile.h"

#include "platform/afx/CInternetException.h"

CInternetFile::~CInternetFile()
{
    CInternetFile::Close();
}

UINT CInternetFile::Read(void* lpBuf, UINT nCount)
{
    DWORD read = 0;
    if (!::InternetReadFile(m_hFile, lpBuf, nCount, &read))
        AfxThrowInternetException(m_dwContext);
    return read;
}

void CInternetFile::Close()
{
    if (m_hFile != nullptr)
        ::InternetCloseHandle(m_hFile);
    // Nulling the handle turns a later Close, such as the destructor's, into a no-op.
    m_hFile = nullptr;
}
