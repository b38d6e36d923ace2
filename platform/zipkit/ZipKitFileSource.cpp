#include "platform/zipkit/ZipKitFileSource.h"

#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/zipkit/ZipKit.h"

namespace {

constexpr size_t kCacheSize = 256 * 1024;

bool SeekTo(FILE* file, uint64_t offset)
{
#ifdef _WIN32
    return _fseeki64(file, int64_t(offset), SEEK_SET) == 0;
#else
    return fseeko(file, off_t(offset), SEEK_SET) == 0;
#endif
}

bool FileSize(FILE* file, uint64_t& size)
{
#ifdef _WIN32
    if (_fseeki64(file, 0, SEEK_END) != 0)
        return false;
    const int64_t end = _ftelli64(file);
#else
    if (fseeko(file, 0, SEEK_END) != 0)
        return false;
    const int64_t end = ftello(file);
#endif
    if (end < 0)
        return false;
    size = uint64_t(end);
    return true;
}

class CCachedFile
{
public:
    CCachedFile(FILE* file, uint64_t size)
        : m_file(file), m_size(size), m_cache(size_t(std::min<uint64_t>(kCacheSize, size)))
    {
        zip_error_init(&m_error);
    }
    ~CCachedFile()
    {
        fclose(m_file);
        zip_error_fini(&m_error);
    }

    static zip_int64_t Callback(void* user, void* data, zip_uint64_t length, zip_source_cmd_t cmd)
    {
        return static_cast<CCachedFile*>(user)->Handle(data, length, cmd);
    }

private:
    zip_int64_t Handle(void* data, zip_uint64_t length, zip_source_cmd_t cmd)
    {
        switch (cmd) {
        case ZIP_SOURCE_SUPPORTS: return ZIP_SOURCE_SUPPORTS_SEEKABLE;
        case ZIP_SOURCE_OPEN: m_position = 0; return 0;
        case ZIP_SOURCE_CLOSE: return 0;
        case ZIP_SOURCE_READ: return Read(static_cast<char*>(data), length);
        case ZIP_SOURCE_SEEK: {
            const zip_int64_t target = zip_source_seek_compute_offset(m_position, m_size, data, length, &m_error);
            if (target < 0)
                return -1;
            m_position = uint64_t(target);
            return 0;
        }
        case ZIP_SOURCE_TELL: return zip_int64_t(m_position);
        case ZIP_SOURCE_STAT: {
            zip_stat_t* st = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, length, &m_error);
            if (!st)
                return -1;
            zip_stat_init(st);
            st->valid = ZIP_STAT_SIZE;
            st->size = m_size;
            return sizeof(zip_stat_t);
        }
        case ZIP_SOURCE_ERROR: return zip_error_to_data(&m_error, data, length);
        case ZIP_SOURCE_FREE: delete this; return 0;
        default: zip_error_set(&m_error, ZIP_ER_OPNOTSUPP, 0); return -1;
        }
    }

    zip_int64_t Read(char* data, uint64_t length)
    {
        uint64_t done = 0;
        while (done < length && m_position < m_size) {
            if (m_position < m_cacheStart || m_position >= m_cacheStart + m_cacheLength) {
                if (!Fill(m_position))
                    return -1;
            }
            const uint64_t offset = m_position - m_cacheStart;
            const uint64_t part = std::min<uint64_t>(length - done, m_cacheLength - offset);
            memcpy(data + done, m_cache.data() + offset, size_t(part));
            done += part;
            m_position += part;
        }
        return zip_int64_t(done);
    }

    bool Fill(uint64_t offset)
    {
        m_cacheStart = offset;
        m_cacheLength = 0;
        const size_t want = size_t(std::min<uint64_t>(m_cache.size(), m_size - offset));
        if (!SeekTo(m_file, offset) || fread(m_cache.data(), 1, want, m_file) != want) {
            zip_error_set(&m_error, ZIP_ER_READ, errno);
            return false;
        }
        m_cacheLength = want;
        return true;
    }

    FILE* const m_file;
    const uint64_t m_size;
    std::vector<char> m_cache;
    uint64_t m_cacheStart = 0;
    uint64_t m_cacheLength = 0;
    uint64_t m_position = 0;
    zip_error_t m_error;
};

}  // namespace

namespace ZipKitFileSource {

zip_source* Open(const char* path, int* code)
{
    FILE* file = fopen(path, "rb");
    if (!file) {
        *code = errno == ENOENT ? UNZIP_ERR_NOT_FOUND : UNZIP_ERR_OPEN;
        return nullptr;
    }
    setvbuf(file, nullptr, _IONBF, 0);
    uint64_t size = 0;
    if (!FileSize(file, size)) {
        fclose(file);
        *code = UNZIP_ERR_OPEN;
        return nullptr;
    }
    CCachedFile* cached = new CCachedFile(file, size);
    zip_source_t* source = zip_source_function_create(&CCachedFile::Callback, cached, nullptr);
    if (!source) {
        delete cached;
        *code = UNZIP_ERR_MEMORY;
    }
    return source;
}

}  // namespace ZipKitFileSource
