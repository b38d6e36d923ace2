/*
 * Implements a file over one block of memory, with the block's size, the file's length and the
 * position kept apart. Write and SetLength call GrowFile when the block is too small, and a growth
 * step of zero forbids that. Attach and Detach change who owns the block, which decides whether
 * Close frees it.
 */
#include "platform/afx/CMemFile.h"

#include "platform/afx/CMemoryException.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>

IMPLEMENT_DYNAMIC(CMemFile, CFile)

CMemFile::CMemFile(UINT nGrowBytes) : m_nGrowBytes(nGrowBytes) {}

CMemFile::CMemFile(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes)
{
    Attach(lpBuffer, nBufferSize, nGrowBytes);
}

CMemFile::~CMemFile()
{
    Close();
}

void CMemFile::Attach(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes)
{
    // Releases the current buffer first, if the file owns it.
    Close();
    m_lpBuffer = lpBuffer;
    m_nBufferSize = lpBuffer ? nBufferSize : 0;
    // A fixed buffer counts as existing content, while a growable one is only space to write into.
    m_nFileSize = nGrowBytes == 0 ? m_nBufferSize : 0;
    m_nGrowBytes = nGrowBytes;
    // The buffer remains the caller's even after growing. Since realloc may move it, Detach is the
    // way to get its current address.
    m_bAutoDelete = false;
}

BYTE* CMemFile::Detach()
{
    BYTE* lpBuffer = m_lpBuffer;
    // Cleared first, so that Close resets the file without freeing the buffer being handed over.
    m_lpBuffer = nullptr;
    m_bAutoDelete = true;
    Close();
    return lpBuffer;
}

ULONGLONG CMemFile::Seek(LONGLONG lOff, UINT nFrom)
{
    LONGLONG base = nFrom == begin     ? 0
                    : nFrom == current ? static_cast<LONGLONG>(m_nPosition)
                                       : static_cast<LONGLONG>(m_nFileSize);
    // The sum cannot overflow: base is a memory size, far below LLONG_MAX / 2.
    if (nFrom > end || lOff < -base || lOff > LLONG_MAX / 2)
        AfxThrowFileException(CFileException::badSeek);
    ULONGLONG position = static_cast<ULONGLONG>(base + lOff);
    if (position > SIZE_MAX)
        AfxThrowFileException(CFileException::badSeek);
    // A position past the end is accepted and leaves the length alone. With a length of 100, an
    // offset of -100 from the end gives 0 and -101 throws.
    m_nPosition = static_cast<size_t>(position);
    return position;
}

void CMemFile::SetLength(ULONGLONG dwNewLen)
{
    if (dwNewLen > SIZE_MAX)
        AfxThrowMemoryException();
    size_t length = static_cast<size_t>(dwNewLen);
    if (length > m_nBufferSize)
        GrowFile(length);
    if (length > m_nFileSize)
        std::memset(m_lpBuffer + m_nFileSize, 0, length - m_nFileSize);  // never expose old heap bytes
    // Shortening the file pulls a position beyond the new end back to it.
    m_nPosition = std::min(m_nPosition, length);
    m_nFileSize = length;
}

UINT CMemFile::Read(void* lpBuf, UINT nCount)
{
    // Also covers a position past the end, where the unsigned subtraction below would wrap.
    if (m_nPosition >= m_nFileSize)
        return 0;
    size_t count = std::min<size_t>(nCount, m_nFileSize - m_nPosition);
    std::memcpy(lpBuf, m_lpBuffer + m_nPosition, count);
    m_nPosition += count;
    return static_cast<UINT>(count);
}

void CMemFile::Write(const void* lpBuf, UINT nCount)
{
    if (nCount == 0)
        return;
    // Checked by subtraction because the sum itself could wrap.
    if (nCount > SIZE_MAX - m_nPosition)
        AfxThrowMemoryException();
    size_t end = m_nPosition + nCount;
    if (end > m_nBufferSize)
        GrowFile(end);
    // A write after a seek past the end leaves zeros in the gap.
    if (m_nPosition > m_nFileSize)
        std::memset(m_lpBuffer + m_nFileSize, 0, m_nPosition - m_nFileSize);
    std::memcpy(m_lpBuffer + m_nPosition, lpBuf, nCount);
    m_nPosition = end;
    m_nFileSize = std::max(m_nFileSize, end);
}

void CMemFile::Close()
{
    if (m_bAutoDelete)
        std::free(m_lpBuffer);
    m_lpBuffer = nullptr;
    m_nBufferSize = m_nFileSize = m_nPosition = 0;
    m_bAutoDelete = true;
}

void CMemFile::GrowFile(size_t nNewSize)
{
    if (m_nGrowBytes == 0)
        AfxThrowMemoryException();
    // At least half as much again, so that a file written a piece at a time
    // is copied a bounded number of times in all, not once per block.
    if (m_nBufferSize <= SIZE_MAX / 3)
        nNewSize = std::max(nNewSize, m_nBufferSize + m_nBufferSize / 2);
    // Rounds up to whole blocks. With 1024-byte steps, writing 1500 bytes to an empty file gives 2
    // blocks, or 2048 bytes; one byte more than that asks for 3072, which is 3 blocks.
    size_t blocks = nNewSize / m_nGrowBytes + (nNewSize % m_nGrowBytes != 0);
    if (blocks > SIZE_MAX / m_nGrowBytes)
        AfxThrowMemoryException();
    size_t size = blocks * m_nGrowBytes;
    // Kept in a separate pointer because a failed realloc leaves the old block allocated, and the
    // file goes on using it.
    void* grown = std::realloc(m_lpBuffer, size);
    if (!grown)
        AfxThrowMemoryException();
    m_lpBuffer = static_cast<BYTE*>(grown);
    m_nBufferSize = size;
}
