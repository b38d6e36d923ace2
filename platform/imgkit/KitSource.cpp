#include "platform/imgkit/KitSource.h"

#include <cstdio>
#include <memory>

namespace imgkit {

namespace {
struct FileCloser {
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
    m_owned.resize(static_cast<size_t>(size));
    if (std::fread(m_owned.data(), 1, m_owned.size(), file.get()) != m_owned.size()) {
        Close();
        return kErrOpen;
    }
    m_span = ByteSpan{m_owned.data(), m_owned.size()};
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

void KitSource::Close()
{
    std::vector<uint8_t>().swap(m_owned);
    m_span = ByteSpan{};
}

}  // namespace imgkit
