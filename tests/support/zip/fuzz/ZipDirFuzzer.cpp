// Fuzz target over the zip directory reader and extraction to memory: the
// input is taken as an archive file (listed, every entry unzipped into a
// block sized from its directory record, capped) and as a memory image for
// the memory-to-memory inflate.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <unistd.h>

#include "support/zip/CQZUnzipMemToMem.h"
#include "support/zip/CQZUnzipToMemory.h"
#include "support/zip/CQZZipDir.h"

namespace {

constexpr uint32_t kMaxBlock = 1u << 20;

// One scratch file per process, removed when the process ends.
char g_archivePath[64];

void RemoveArchive()
{
    unlink(g_archivePath);
}

void ListAndExtract(const uint8_t* data, size_t size)
{
    const char* path = g_archivePath;
    FILE* file = fopen(path, "wb");
    if (!file)
        return;
    fwrite(data, 1, size, file);
    fclose(file);

    CQZZipDir dir;
    if (dir.ReadDirectory(path, "*.*", TRUE) != 0)
        return;
    const CObList& entries = dir.GetEntries();
    for (POSITION pos = entries.GetHeadPosition(); pos;) {
        const auto* entry = static_cast<const CQZZipEntryInfo*>(entries.GetNext(pos));
        const uint32_t declared = entry->m_info.dwSize;
        std::vector<char> block(declared < kMaxBlock ? declared : kMaxBlock);
        CQZUnzipToMemory unzip;
        const bool encrypted = (entry->m_info.wFlags & 1) != 0;
        unzip.Extract(path, entry->m_info.szName, block.data(), DWORD(block.size()), encrypted ? "secret" : nullptr);
    }
}

void InflateImage(const uint8_t* data, size_t size)
{
    std::vector<char> destination(64 * 1024);
    CQZUnzipMemToMem inflater;
    inflater.Inflate(data, DWORD(size), destination.data(), DWORD(destination.size()));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    const char* folder = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    snprintf(g_archivePath, sizeof g_archivePath, "%s/zipdir-fuzz-%d.zip", folder, int(getpid()));
    atexit(RemoveArchive);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ListAndExtract(data, size);
    InflateImage(data, size);
    return 0;
}
