/*
 * Gives decoders one seekable byte reader over a stdio file or a caller's memory block. Both kinds
 * pass each seek through TargetOf, which keeps the position between 0 and the size, and Read
 * advances it by the bytes really delivered. A file's size is taken once, at opening.
 */
#include "platform/soundkit/SoundSource.h"

#include <string.h>
#include <sys/stat.h>

namespace {

// With size 100 and position 40, SEEK_CUR by -50 gives -10 and is refused, while SEEK_END by 0
// gives 100 and is accepted. A refusal leaves target untouched; MemorySource relies on that, as it
// passes its own position as target.
bool TargetOf(int64_t offset, int origin, int64_t position, int64_t size, int64_t& target)
{
    const int64_t base = origin == SEEK_SET ? 0 : origin == SEEK_CUR ? position : size;
    // The base is never negative, so only a positive offset could overflow the sum; that is tested
    // before adding.
    if ((offset > 0 && base > INT64_MAX - offset) || base + offset < 0 || base + offset > size)
        return false;
    target = base + offset;
    return true;
}

class FileSource : public SoundSource
{
public:
    FileSource(FILE* file, int64_t size) : m_file(file), m_size(size) {}
    ~FileSource() override { fclose(m_file); }

    size_t Read(void* buffer, size_t count) override
    {
        const size_t got = fread(buffer, 1, count, m_file);
        m_position += static_cast<int64_t>(got);
        return got;
    }

    bool Seek(int64_t offset, int origin) override
    {
        int64_t target = 0;
        if (!TargetOf(offset, origin, m_position, m_size, target) || fseeko64(m_file, target, SEEK_SET) != 0)
            return false;
        m_position = target;
        return true;
    }

    int64_t Tell() const override { return m_position; }
    int64_t Size() const override { return m_size; }

private:
    FILE* m_file;
    int64_t m_size;
    int64_t m_position = 0;
};

class MemorySource : public SoundSource
{
public:
    MemorySource(const void* data, size_t size) : m_data(static_cast<const uint8_t*>(data)), m_size(size) {}

    size_t Read(void* buffer, size_t count) override
    {
        // Cannot wrap, because m_position never passes m_size.
        const size_t left = m_size - static_cast<size_t>(m_position);
        const size_t got = count < left ? count : left;
        if (got > 0)
            memcpy(buffer, m_data + m_position, got);
        m_position += static_cast<int64_t>(got);
        return got;
    }

    bool Seek(int64_t offset, int origin) override
    {
        return TargetOf(offset, origin, m_position, static_cast<int64_t>(m_size), m_position);
    }

    int64_t Tell() const override { return m_position; }
    int64_t Size() const override { return static_cast<int64_t>(m_size); }

private:
    const uint8_t* m_data;
    size_t m_size;
    int64_t m_position = 0;
};

}  // namespace

std::unique_ptr<SoundSource> SoundSource::OpenFile(const std::string& path)
{
    struct stat64 info;
    // fopen can succeed on a folder on some systems, so the file type is checked first.
    if (stat64(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return nullptr;
    FILE* file = fopen64(path.c_str(), "rb");
    if (file == nullptr)
        return nullptr;
    return std::make_unique<FileSource>(file, static_cast<int64_t>(info.st_size));
}

std::unique_ptr<SoundSource> SoundSource::FromMemory(const void* data, size_t size)
{
    return std::make_unique<MemorySource>(data, size);
}
