/*
 * Supplies the bytes that readers decode, either from a file copied into a buffer the source owns
 * or from a caller's block that it merely points at. Both ways of opening first close what was
 * open and set the span last, so a failed open leaves an empty span.
 */
#include "platform/imgkit/KitSource.h"

#include "platform/imgkit/KitBitmap.h"

#include <cstdio>
#include <memory>

namespace imgkit {

namespace {
struct FileCloser
{
    void operator()(std::FILE* file) const { std::fclose(file); }
};
}  // namespace

int KitSource::OpenFile(const char* path)
{
    Close();
    if (!path || !*path)
        return kErrParam;
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path, "rb"));
    if (!file || std::fseek(file.get(), 0, SEEK_END) != 0)
        return kErrOpen;
    long size = std::ftell(file.get());  // -1 beyond 2 GiB on Windows: refused too
    if (size < 0 || std::fseek(file.get(), 0, SEEK_SET) != 0)
        return kErrOpen;
    if (static_cast<uint64_t>(size) > kMaxFileBytes)
        return kErrTooLarge;
    const size_t count = static_cast<size_t>(size);
    // An empty file still asks for one byte, so a null result means a failed allocation.
    m_owned.reset(AllocBuffer(count ? count : 1));
    if (!m_owned)
        return kErrNoMemory;
    if (std::fread(m_owned.get(), 1, count, file.get()) != count) {
        Close();
        return kErrOpen;
    }
    m_span = ByteSpan{m_owned.get(), count};
    return kOk;
}

int KitSource::OpenMemory(const void* data, size_t size)
{
    Close();
    if (!data && size)
        return kErrParam;
    m_span = ByteSpan{static_cast<const uint8_t*>(data), size};
    return kOk;
}

void KitSource::BufferFreer::operator()(uint8_t* buffer) const
{
    FreeBuffer(buffer);
}

// Buffer and span go together; otherwise the span would point at freed memory.
void KitSource::Close()
{
    m_owned.reset();
    m_span = ByteSpan{};
}

}  // namespace imgkit
