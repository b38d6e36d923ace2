// Inflates a one-entry zip image in memory into another memory block: a zip
// local header ("PK\3\4") or the 44-byte image header ("PK\1\2", method at
// offset 10) followed by the data; deflated data may carry a zlib wrapper.
// The Flash movie reader uses it for compressed movie bodies.
#pragma once

#include "platform/afx/Afx.h"

class CQZUnzipMemToMem
{
public:
    CQZUnzipMemToMem() = default;
    virtual ~CQZUnzipMemToMem() = default;
    CQZUnzipMemToMem(const CQZUnzipMemToMem&) = delete;
    CQZUnzipMemToMem& operator=(const CQZUnzipMemToMem&) = delete;

    // 0 when the whole entry fitted; UNZIP_ERR_DISK_FULL when the inflated
    // data is larger than the destination (which then holds its first
    // destinationSize bytes; nothing is written past it); UNZIP_ERR_EOF for a
    // source that ends early, UNZIP_ERR_STRUCTURE for damaged data.
    int Inflate(const void* source, DWORD sourceSize, void* destination, DWORD destinationSize);

private:
    static void MemoryCallback(int operation, void* data, uint32_t* count, uint32_t position, void* userData,
                               int* status);
    void Read(void* data, uint32_t* count, uint32_t position, int* status) const;
    void Write(const void* data, uint32_t* count, uint32_t position, int* status) const;

    const BYTE* m_pSource = nullptr;
    DWORD m_dwSourceSize = 0;
    BYTE* m_pDestination = nullptr;
    DWORD m_dwDestinationSize = 0;
};
