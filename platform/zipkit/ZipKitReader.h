// An archive opened for reading, with libzip's errors turned into the kit's
// unzip result codes.
#pragma once

#include <cstdint>
#include <string>

#include "platform/zipkit/ZipKit.h"

struct zip;
struct zip_file;

class CZipKitEntryStream;

class CZipKitReader
{
public:
    CZipKitReader() = default;
    ~CZipKitReader();
    CZipKitReader(const CZipKitReader&) = delete;
    CZipKitReader& operator=(const CZipKitReader&) = delete;

    int Open(const char* path);
    uint64_t Count() const;
    std::string Name(uint64_t index) const;  // as stored, raw bytes
    // UNZIP_ERR_STRUCTURE when the stored name does not fit the record.
    int FillInfo(uint64_t index, UNZIPENTRYINFO& info) const;
    bool IsFolder(uint64_t index) const;
    bool IsEncrypted(uint64_t index) const;
    uint64_t Size(uint64_t index) const;
    time_t Modified(uint64_t index) const;

    int OpenEntry(uint64_t index, const char* password, CZipKitEntryStream& stream);

private:
    zip* m_archive = nullptr;
};

// One entry being read; closed on destruction.
class CZipKitEntryStream
{
public:
    CZipKitEntryStream() = default;
    ~CZipKitEntryStream();
    CZipKitEntryStream(const CZipKitEntryStream&) = delete;
    CZipKitEntryStream& operator=(const CZipKitEntryStream&) = delete;

    // Bytes read (0 at the end, the CRC checked), or -1 with the code in Error().
    int64_t Read(void* buffer, uint64_t size);
    int Error() const { return m_error; }

private:
    friend class CZipKitReader;
    zip_file* m_file = nullptr;
    bool m_encrypted = false;
    int m_error = UNZIP_OK;
};
