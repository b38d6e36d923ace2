#include "platform/zipkit/ZipKitMemInflate.h"

#include <zlib.h>

#include <cstring>
#include <vector>

namespace {

constexpr uint32_t kChunk = 64 * 1024;
constexpr size_t kImageHeaderSize = 44;
constexpr size_t kLocalHeaderSize = 30;
constexpr uint16_t kMethodStored = 0;
constexpr uint16_t kMethodDeflated = 8;

uint16_t Word(const unsigned char* p)
{
    return uint16_t(p[0] | (p[1] << 8));
}

// Both directions through the caller's callback, with positions kept in
// 64 bits so that a source or destination of 4 GB ends cleanly.
class CMemChannel
{
public:
    explicit CMemChannel(const UNZIPMEMCALLBACK& callback) : m_callback(callback) {}

    // Up to size bytes; fewer only at the end of the source.
    uint32_t Read(unsigned char* data, uint32_t size)
    {
        uint32_t total = 0;
        while (total < size && !m_inputEnded) {
            if (m_readPosition > 0xFFFFFFFFu - (size - total)) {
                m_inputEnded = true;
                break;
            }
            uint32_t count = size - total;
            int status = ZIPKIT_MEM_END;
            m_callback.lpMemProc(ZIPKIT_MEM_READ, data + total, &count, uint32_t(m_readPosition), m_callback.lpUserData,
                                 &status);
            if (count > size - total)
                count = size - total;
            total += count;
            m_readPosition += count;
            if (status != ZIPKIT_MEM_MORE || count == 0)
                m_inputEnded = true;
        }
        return total;
    }

    bool InputEnded() const { return m_inputEnded; }

    bool Write(const unsigned char* data, uint32_t size)
    {
        if (m_writePosition + size > 0xFFFFFFFFu)
            return false;
        uint32_t count = size;
        int status = ZIPKIT_MEM_END;
        m_callback.lpMemProc(ZIPKIT_MEM_WRITE, const_cast<unsigned char*>(data), &count, uint32_t(m_writePosition),
                             m_callback.lpUserData, &status);
        m_writePosition += count < size ? count : size;
        return status == ZIPKIT_MEM_MORE && count == size;
    }

private:
    const UNZIPMEMCALLBACK& m_callback;
    uint64_t m_readPosition = 0;
    uint64_t m_writePosition = 0;
    bool m_inputEnded = false;
};

struct EntryHeader
{
    uint16_t flags = 0;
    uint16_t method = 0;
    uint64_t storedSize = UINT64_MAX;  // unknown for the image header
};

int ReadHeader(CMemChannel& channel, EntryHeader& header)
{
    unsigned char fixed[kImageHeaderSize];
    if (channel.Read(fixed, 4) != 4)
        return UNZIP_ERR_EOF;
    if (memcmp(fixed, "PK\1\2", 4) == 0) {
        if (channel.Read(fixed + 4, kImageHeaderSize - 4) != kImageHeaderSize - 4)
            return UNZIP_ERR_EOF;
        header.flags = Word(fixed + 8);
        header.method = Word(fixed + 10);
        return UNZIP_OK;
    }
    if (memcmp(fixed, "PK\3\4", 4) != 0)
        return UNZIP_ERR_STRUCTURE;
    if (channel.Read(fixed + 4, kLocalHeaderSize - 4) != kLocalHeaderSize - 4)
        return UNZIP_ERR_EOF;
    header.flags = Word(fixed + 6);
    header.method = Word(fixed + 8);
    const uint32_t compressed = uint32_t(Word(fixed + 18) | (uint32_t(Word(fixed + 20)) << 16));
    if (header.method == kMethodStored && !(header.flags & 8))
        header.storedSize = compressed;
    uint32_t skip = uint32_t(Word(fixed + 26)) + Word(fixed + 28);
    unsigned char scratch[256];
    while (skip > 0) {
        const uint32_t part = skip < sizeof scratch ? skip : uint32_t(sizeof scratch);
        if (channel.Read(scratch, part) != part)
            return UNZIP_ERR_EOF;
        skip -= part;
    }
    return UNZIP_OK;
}

int CopyStored(CMemChannel& channel, uint64_t size)
{
    std::vector<unsigned char> chunk(kChunk);
    while (size > 0) {
        const uint32_t want = size < kChunk ? uint32_t(size) : kChunk;
        const uint32_t got = channel.Read(chunk.data(), want);
        if (got > 0 && !channel.Write(chunk.data(), got))
            return UNZIP_ERR_DISK_FULL;
        if (got < want)
            return size == UINT64_MAX ? UNZIP_OK : UNZIP_ERR_EOF;
        if (size != UINT64_MAX)
            size -= got;
    }
    return UNZIP_OK;
}

bool HasZlibWrapper(const unsigned char* data, uint32_t size)
{
    return size >= 2 && (data[0] & 0x0F) == Z_DEFLATED && (data[0] >> 4) <= 7 && ((data[0] << 8) | data[1]) % 31 == 0;
}

int InflateCode(int zlibResult)
{
    return zlibResult == Z_MEM_ERROR ? UNZIP_ERR_MEMORY : UNZIP_ERR_STRUCTURE;
}

int Inflate(CMemChannel& channel)
{
    std::vector<unsigned char> input(kChunk), output(kChunk);
    z_stream zs = {};
    zs.avail_in = channel.Read(input.data(), kChunk);
    zs.next_in = input.data();
    const int windowBits = HasZlibWrapper(input.data(), zs.avail_in) ? MAX_WBITS : -MAX_WBITS;
    if (inflateInit2(&zs, windowBits) != Z_OK)
        return UNZIP_ERR_MEMORY;
    int code = UNZIP_OK;
    for (;;) {
        if (zs.avail_in == 0 && !channel.InputEnded()) {
            zs.avail_in = channel.Read(input.data(), kChunk);
            zs.next_in = input.data();
        }
        zs.next_out = output.data();
        zs.avail_out = kChunk;
        const int result = inflate(&zs, Z_NO_FLUSH);
        const uint32_t produced = kChunk - zs.avail_out;
        if (produced > 0 && !channel.Write(output.data(), produced)) {
            code = UNZIP_ERR_DISK_FULL;
            break;
        }
        if (result == Z_STREAM_END)
            break;
        if (result == Z_BUF_ERROR && zs.avail_in == 0) {
            if (!channel.InputEnded())
                continue;
            code = UNZIP_ERR_EOF;
            break;
        }
        if (result != Z_OK) {
            code = InflateCode(result);
            break;
        }
    }
    inflateEnd(&zs);
    return code;
}

}  // namespace

namespace ZipKitMemInflate {

int Run(const UNZIPMEMCALLBACK* callback)
{
    if (!callback || callback->structSize != int32_t(sizeof(UNZIPMEMCALLBACK)) || !callback->lpMemProc)
        return UNZIP_ERR_SYNTAX;
    CMemChannel channel(*callback);
    EntryHeader header;
    if (const int code = ReadHeader(channel, header))
        return code;
    if (header.flags & 1)
        return UNZIP_ERR_ENCRYPTED;
    if (header.method == kMethodStored)
        return CopyStored(channel, header.storedSize);
    if (header.method == kMethodDeflated)
        return Inflate(channel);
    return UNZIP_ERR_METHOD;
}

}  // namespace ZipKitMemInflate
