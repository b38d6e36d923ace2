#include "platform/zipkit/ZipKitReader.h"

#include <zip.h>

#include <cstdio>
#include <cstring>

#include "platform/zipkit/ZipKitFileSource.h"

namespace {

// libzip's codes for a damaged or unreadable archive, the kit's numbers.
int UnzipCode(int libzipError)
{
    switch (libzipError) {
    case ZIP_ER_OK: return UNZIP_OK;
    case ZIP_ER_NOENT: return UNZIP_ERR_NOT_FOUND;
    case ZIP_ER_OPEN:
    case ZIP_ER_READ:
    case ZIP_ER_SEEK: return UNZIP_ERR_OPEN;
    case ZIP_ER_MEMORY: return UNZIP_ERR_MEMORY;
    case ZIP_ER_MULTIDISK: return UNZIP_ERR_MULTIDISK;
    case ZIP_ER_EOF: return UNZIP_ERR_EOF;
    case ZIP_ER_CRC: return UNZIP_ERR_CRC;
    case ZIP_ER_NOPASSWD:
    case ZIP_ER_WRONGPASSWD: return UNZIP_ERR_BAD_KEY;
    case ZIP_ER_ENCRNOTSUPP: return UNZIP_ERR_ENCRYPTED;
    case ZIP_ER_COMPNOTSUPP: return UNZIP_ERR_METHOD;
    default: return UNZIP_ERR_STRUCTURE;
    }
}

// A traditional cipher lets one wrong password in 256 pass its check byte;
// the data then fails to inflate or to match its CRC. For an encrypted entry
// such failures mean the key was wrong.
int EntryCode(int libzipError, bool encrypted)
{
    const int code = UnzipCode(libzipError);
    if (encrypted && (code == UNZIP_ERR_CRC || code == UNZIP_ERR_STRUCTURE))
        return UNZIP_ERR_BAD_KEY;
    return code;
}

uint32_t Saturated32(uint64_t value)
{
    return value > 0xFFFFFFFFu ? 0xFFFFFFFFu : uint32_t(value);
}

bool IsShortComponent(const char* begin, const char* end)
{
    const char* dot = static_cast<const char*>(memchr(begin, '.', size_t(end - begin)));
    const char* baseEnd = dot ? dot : end;
    if (baseEnd == begin || baseEnd - begin > 8)
        return false;
    if (dot && (end - dot - 1 > 3 || memchr(dot + 1, '.', size_t(end - dot - 1))))
        return false;
    for (const char* p = begin; p != end; ++p)
        if (strchr(" +,;=[]", *p))
            return false;
    return true;
}

bool IsShortName(const char* name)
{
    const char* begin = name;
    for (const char* p = name;; ++p) {
        if (*p != '/' && *p != '\0')
            continue;
        const bool trailingSlash = (*p == '/' && p[1] == '\0');
        if (p != begin || !trailingSlash) {
            if (!IsShortComponent(begin, p))
                return false;
        }
        if (*p == '\0' || trailingSlash)
            return true;
        begin = p + 1;
    }
}

void FormatTime(time_t modified, UNZIPENTRYINFO& info)
{
    struct tm local = {};
#ifdef _WIN32
    if (localtime_s(&local, &modified) != 0)
        return;
#else
    if (!localtime_r(&modified, &local))
        return;
#endif
    snprintf(info.szDateTime, sizeof info.szDateTime, "%02u/%02u/%02u  %02u:%02u", unsigned(local.tm_mon + 1) % 100u,
             unsigned(local.tm_mday) % 100u, unsigned(local.tm_year) % 100u, unsigned(local.tm_hour) % 100u,
             unsigned(local.tm_min) % 100u);
    info.dwSeconds = uint32_t(local.tm_sec);
}

}  // namespace

CZipKitReader::~CZipKitReader()
{
    if (m_archive)
        zip_discard(m_archive);
}

int CZipKitReader::Open(const char* path)
{
    int code = UNZIP_OK;
    zip_source_t* source = ZipKitFileSource::Open(path, &code);
    if (!source)
        return code;
    zip_error_t error;
    zip_error_init(&error);
    m_archive = zip_open_from_source(source, ZIP_RDONLY, &error);
    code = m_archive ? UNZIP_OK : UnzipCode(zip_error_code_zip(&error));
    zip_error_fini(&error);
    if (!m_archive)
        zip_source_free(source);
    return code;
}

uint64_t CZipKitReader::Count() const
{
    const zip_int64_t count = zip_get_num_entries(m_archive, 0);
    return count < 0 ? 0 : uint64_t(count);
}

std::string CZipKitReader::Name(uint64_t index) const
{
    const char* name = zip_get_name(m_archive, index, ZIP_FL_ENC_RAW);
    return name ? name : "";
}

bool CZipKitReader::IsFolder(uint64_t index) const
{
    const std::string name = Name(index);
    return !name.empty() && (name.back() == '/' || name.back() == '\\');
}

bool CZipKitReader::IsEncrypted(uint64_t index) const
{
    zip_stat_t st;
    return zip_stat_index(m_archive, index, ZIP_FL_ENC_RAW, &st) == 0 && (st.valid & ZIP_STAT_ENCRYPTION_METHOD) &&
           st.encryption_method != ZIP_EM_NONE;
}

uint64_t CZipKitReader::Size(uint64_t index) const
{
    zip_stat_t st;
    if (zip_stat_index(m_archive, index, ZIP_FL_ENC_RAW, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
        return 0;
    return st.size;
}

time_t CZipKitReader::Modified(uint64_t index) const
{
    zip_stat_t st;
    if (zip_stat_index(m_archive, index, ZIP_FL_ENC_RAW, &st) != 0 || !(st.valid & ZIP_STAT_MTIME))
        return 0;
    return st.mtime;
}

int CZipKitReader::FillInfo(uint64_t index, UNZIPENTRYINFO& info) const
{
    memset(&info, 0, sizeof info);
    zip_stat_t st;
    if (zip_stat_index(m_archive, index, ZIP_FL_ENC_RAW, &st) != 0)
        return UNZIP_ERR_STRUCTURE;
    const size_t length = strlen(st.name);
    if (length >= sizeof info.szName)
        return UNZIP_ERR_STRUCTURE;
    memcpy(info.szName, st.name, length + 1);
    info.dwSize = Saturated32(st.size);
    info.dwCompressedSize = Saturated32(st.comp_size);
    info.wMethod = uint16_t(st.comp_method);
    const bool encrypted = st.encryption_method != ZIP_EM_NONE;
    info.wFlags = encrypted ? 1 : 0;
    info.wInFolder = strchr(st.name, '/') ? 1 : 0;
    info.dwCrc = st.crc;
    FormatTime(st.mtime, info);

    zip_uint8_t system = 0;
    zip_uint32_t external = 0;
    zip_file_get_external_attributes(m_archive, index, 0, &system, &external);
    info.dwAttributes = external & 0x7FFF;
    if (IsFolder(index))
        info.dwAttributes |= ZIPKIT_ATTR_FOLDER;
    if (encrypted)
        info.dwAttributes |= ZIPKIT_ATTR_ENCRYPTED;
    if (!IsShortName(st.name))
        info.dwAttributes |= ZIPKIT_ATTR_LONG_NAME;
    return UNZIP_OK;
}

int CZipKitReader::OpenEntry(uint64_t index, const char* password, CZipKitEntryStream& stream)
{
    // libzip 1.7.3 leaks its reading layers when it refuses an entry's cipher
    // or method, so unsupported ones are refused here first.
    zip_stat_t st;
    if (zip_stat_index(m_archive, index, ZIP_FL_ENC_RAW, &st) != 0)
        return UNZIP_ERR_STRUCTURE;
    if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && !zip_encryption_method_supported(st.encryption_method, 0))
        return stream.m_error = UNZIP_ERR_ENCRYPTED;
    if ((st.valid & ZIP_STAT_COMP_METHOD) && !zip_compression_method_supported(st.comp_method, 0))
        return stream.m_error = UNZIP_ERR_METHOD;
    stream.m_encrypted = IsEncrypted(index);
    stream.m_file = zip_fopen_index_encrypted(m_archive, index, 0, password);
    if (stream.m_file)
        return UNZIP_OK;
    stream.m_error = EntryCode(zip_error_code_zip(zip_get_error(m_archive)), stream.m_encrypted);
    return stream.m_error;
}

CZipKitEntryStream::~CZipKitEntryStream()
{
    if (m_file)
        zip_fclose(m_file);
}

int64_t CZipKitEntryStream::Read(void* buffer, uint64_t size)
{
    const zip_int64_t got = zip_fread(m_file, buffer, size);
    if (got < 0)
        m_error = EntryCode(zip_error_code_zip(zip_file_get_error(m_file)), m_encrypted);
    return got;
}
