/*
 * Inflates one memory block into another by giving the kit a callback through which it pulls input
 * and pushes output. Inflate stores both blocks in the object and passes the object as user data;
 * MemoryCallback casts it back and sends reads to Read and writes to Write. Each request names its
 * own position, so no cursor is kept between calls. A null block counts as zero bytes long.
 */
#include "support/zip/CQZUnzipMemToMem.h"

#include <cstring>

#include "platform/zipkit/ZipKit.h"

int CQZUnzipMemToMem::Inflate(const void* source, DWORD sourceSize, void* destination, DWORD destinationSize)
{
    m_pSource = static_cast<const BYTE*>(source);
    m_dwSourceSize = source ? sourceSize : 0;
    m_pDestination = static_cast<BYTE*>(destination);
    m_dwDestinationSize = destination ? destinationSize : 0;

    UNZIPMEMCALLBACK callback;
    memset(&callback, 0, sizeof callback);
    callback.structSize = sizeof callback;
    callback.lpMemProc = &CQZUnzipMemToMem::MemoryCallback;
    callback.lpUserData = this;

    UNZIPCMDSTRUCT cmd;
    memset(&cmd, 0, sizeof cmd);
    cmd.structSize = sizeof cmd;
    cmd.Function = UNZIP_MEMTOMEM;
    cmd.lpCallbackStruct = &callback;
    return UnzipExecute(&cmd);
}

void CQZUnzipMemToMem::MemoryCallback(int operation, void* data, uint32_t* count, uint32_t position, void* userData,
                                      int* status)
{
    const auto* self = static_cast<const CQZUnzipMemToMem*>(userData);
    if (operation == ZIPKIT_MEM_READ)
        self->Read(data, count, position, status);
    else if (operation == ZIPKIT_MEM_WRITE)
        self->Write(data, count, position, status);
}

void CQZUnzipMemToMem::Read(void* data, uint32_t* count, uint32_t position, int* status) const
{
    // Widened to 64 bits so that the sum cannot wrap. With a 10-byte source, position 6 and count
    // 4 give 10, which is not below 10, so the last 4 bytes go out below with ZIPKIT_MEM_END.
    const uint64_t end = uint64_t(position) + *count;
    if (end < m_dwSourceSize) {
        memcpy(data, m_pSource + position, *count);
        *status = ZIPKIT_MEM_MORE;
        return;
    }
    *count = position < m_dwSourceSize ? m_dwSourceSize - position : 0;
    if (*count > 0)
        memcpy(data, m_pSource + position, *count);
    *status = ZIPKIT_MEM_END;
}

void CQZUnzipMemToMem::Write(const void* data, uint32_t* count, uint32_t position, int* status) const
{
    // For a 10-byte destination, 8 bytes at position 6 find room for 4: count becomes 4 and the
    // status END. The status must be set before count is cut, or the overflow would go unseen.
    const uint32_t room = position < m_dwDestinationSize ? m_dwDestinationSize - position : 0;
    *status = *count <= room ? ZIPKIT_MEM_MORE : ZIPKIT_MEM_END;
    if (*count > room)
        *count = room;
    if (*count > 0)
        memcpy(m_pDestination + position, data, *count);
}
