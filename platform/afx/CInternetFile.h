// An open remote file or HTTP request, read in pieces.
#pragma once

#include "platform/afx/CString.h"

#include <windows.h>
#include <wininet.h>

class CInternetFile
{
public:
    CInternetFile(HINTERNET hFile, DWORD_PTR dwContext) : m_hFile(hFile), m_dwContext(dwContext) {}
    virtual ~CInternetFile();
    CInternetFile(const CInternetFile&) = delete;
    CInternetFile& operator=(const CInternetFile&) = delete;

    // Bytes read, 0 at the end of the data; throws CInternetException.
    UINT Read(void* lpBuf, UINT nCount);
    virtual void Close();
    operator HINTERNET() const { return m_hFile; }

protected:
    HINTERNET m_hFile;
    DWORD_PTR m_dwContext;
};
