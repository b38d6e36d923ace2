// A file in memory: either its own growing buffer, or a caller's buffer
// attached for reading (growBytes 0) or for writing into (growBytes > 0,
// the buffer must then come from malloc, as it is grown with realloc).
#pragma once

#include "platform/afx/CFile.h"

class CMemFile : public CFile
{
    DECLARE_DYNAMIC(CMemFile)

public:
    // Construction
    explicit CMemFile(UINT nGrowBytes = 1024);
    CMemFile(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes = 0);
    ~CMemFile() override;

    // Attach: growBytes 0 reads the buffer's nBufferSize bytes and never
    // grows; otherwise the file starts empty and the buffer grows as needed.
    void Attach(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes = 0);
    // Hands the buffer to the caller (free() it when the file allocated it).
    BYTE* Detach();

    // CFile
    ULONGLONG GetPosition() const override { return m_nPosition; }
    ULONGLONG GetLength() const override { return m_nFileSize; }
    CString GetFilePath() const override { return CString(); }
    ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
    void SetLength(ULONGLONG dwNewLen) override;
    UINT Read(void* lpBuf, UINT nCount) override;
    void Write(const void* lpBuf, UINT nCount) override;
    void Flush() override {}
    void Close() override;
    void Abort() override { Close(); }

private:
    void GrowFile(size_t nNewSize);

    BYTE* m_lpBuffer = nullptr;
    size_t m_nBufferSize = 0;
    size_t m_nFileSize = 0;
    size_t m_nPosition = 0;
    size_t m_nGrowBytes = 0;
    bool m_bAutoDelete = true;
};
