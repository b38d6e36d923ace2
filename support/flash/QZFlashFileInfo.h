// Is a file a Flash movie, and how large is its frame? Reads only the
// beginning of the file; a compressed movie is inflated just far enough to
// reach the frame rectangle.
#pragma once

#include "platform/afx/Afx.h"

class CQZFlashFileInfo
{
public:
    // The first 21 bytes of an uncompressed movie, or the 8 header bytes of a
    // compressed one followed by the first 16 bytes of its inflated body.
    enum { kHeaderBufferSize = 24 };

    CQZFlashFileInfo();
    virtual ~CQZFlashFileInfo();

    BOOL ReadFile(LPCSTR path);
#ifdef _WIN32
    // 0 with a size of 0 x 0 when no Flash player is registered.
    BOOL GetMovieSize(int& height, int& width);
#endif
    // The frame rectangle from the header, in whole pixels; 0 when its
    // fields reach beyond the header bytes held.
    BOOL ReadFrameSize(int& height, int& width);

    BOOL ReadHeader();
    BOOL IsValidSignature() const;
    // Past the header bytes held, the missing bits read as 0 and the reader
    // remembers the overrun until the next ReadFrameSize.
    DWORD ReadBits(UINT count);
    LONG ReadSignedBits(UINT count);

private:
    BOOL ReadCompressedBody(CFile& file, DWORD movieLength);

    BYTE m_header[kHeaderBufferSize];
    UINT m_headerSize;  // bytes of m_header that came from the movie
    CString m_path;
    UINT m_bitsLeft;
    BYTE m_currentByte;
    UINT m_nextByte;
    bool m_overrun;
};
