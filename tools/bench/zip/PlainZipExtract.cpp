/*
 * Unpacks a zip archive by its central directory: the whole directory becomes a list of entries,
 * then each entry is read, decompressed if need be, checked and written before the next begins.
 * Sizes, method, checksum and offset come from the directory; the local header gives only the
 * lengths needed to find the data. All reads share one handle, and each sets its own position
 * first. The first failure ends the run and leaves the files already written in place.
 */
#include "tools/bench/zip/PlainZipExtract.h"

#include <zlib.h>

#include <windows.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

const uint32_t kDirectoryEnd = 0x06054b50;
const uint32_t kDirectoryEntry = 0x02014b50;
const size_t kLocalHeader = 30;

uint16_t Read16(const unsigned char* p)
{
    return uint16_t(p[0] | p[1] << 8);
}

uint32_t Read32(const unsigned char* p)
{
    // Each byte is widened before its shift, since a byte promoted to int could reach the sign bit
    // at 24.
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

struct Entry
{
    std::string name;
    uint16_t method, time, date;
    uint32_t crc, compressed, size, offset;
};

// A read that ends early counts as failure, because ReadFile reports success at the end of the
// file with fewer bytes.
bool ReadAt(HANDLE file, uint64_t offset, void* data, DWORD length)
{
    LARGE_INTEGER at;
    at.QuadPart = LONGLONG(offset);
    DWORD read = 0;
    return ::SetFilePointerEx(file, at, nullptr, FILE_BEGIN) && ::ReadFile(file, data, length, &read, nullptr) &&
           read == length;
}

bool ReadDirectory(HANDLE file, std::vector<Entry>& entries)
{
    LARGE_INTEGER size;
    if (!::GetFileSizeEx(file, &size) || size.QuadPart < 22)
        return false;
    unsigned char end[22];
    // The end record is looked for only in the last 22 bytes, so an archive with a trailing
    // comment is refused.
    if (!ReadAt(file, uint64_t(size.QuadPart) - 22, end, sizeof end) || Read32(end) != kDirectoryEnd)
        return false;
    std::vector<unsigned char> directory(Read32(end + 12));
    if (!ReadAt(file, Read32(end + 16), directory.data(), DWORD(directory.size())))
        return false;
    for (size_t at = 0; at + 46 <= directory.size() && Read32(&directory[at]) == kDirectoryEntry;) {
        const unsigned char* p = &directory[at];
        const uint16_t nameLength = Read16(p + 28);
        entries.push_back({std::string(reinterpret_cast<const char*>(p + 46), nameLength), Read16(p + 10),
                           Read16(p + 12), Read16(p + 14), Read32(p + 16), Read32(p + 20), Read32(p + 24),
                           Read32(p + 42)});
        // Name, extra field and comment follow the 46 fixed bytes: a 9-byte name with neither of
        // the others puts the next record 55 bytes on.
        at += 46 + nameLength + Read16(p + 30) + Read16(p + 32);
    }
    return !entries.empty();
}

bool Inflate(const std::vector<unsigned char>& in, std::vector<unsigned char>& out)
{
    z_stream zs;
    memset(&zs, 0, sizeof zs);
    // Negative window bits select raw deflate, as zip data carries no zlib header.
    if (inflateInit2(&zs, -MAX_WBITS) != Z_OK)
        return false;
    zs.next_in = const_cast<Bytef*>(in.data());
    zs.avail_in = uInt(in.size());
    zs.next_out = out.data();
    zs.avail_out = uInt(out.size());
    // One call is enough because the output already has the entry's full size.
    const int result = inflate(&zs, Z_FINISH);
    inflateEnd(&zs);
    return result == Z_STREAM_END && zs.total_out == out.size();
}

bool WriteWithTime(const std::string& path, const std::vector<unsigned char>& data, uint16_t date, uint16_t time)
{
    HANDLE file = ::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    bool done = data.empty() ||
                (::WriteFile(file, data.data(), DWORD(data.size()), &written, nullptr) && written == data.size());
    FILETIME local, utc;
    // Zip times are local, so they are converted to UTC. This follows the write, which would
    // itself change the time; a failure here doesn't fail the entry.
    if (done && ::DosDateTimeToFileTime(date, time, &local) && ::LocalFileTimeToFileTime(&local, &utc))
        ::SetFileTime(file, nullptr, nullptr, &utc);
    return ::CloseHandle(file) && done;
}

// Each level of the entry's folders below the destination.
void MakeFolders(const std::string& folder, const std::string& name)
{
    // Outer folders come first: "a\b\" makes "a", then "a\b". Failures are ignored, since the
    // folder may already exist.
    for (size_t slash = name.find('\\'); slash != std::string::npos; slash = name.find('\\', slash + 1))
        ::CreateDirectoryA((folder + "\\" + name.substr(0, slash)).c_str(), nullptr);
}

bool ExtractEntry(HANDLE archive, const Entry& entry, const std::string& folder, std::string& lastFolder)
{
    std::string name = entry.name;
    for (char& c : name)
        c = c == '/' ? '\\' : c;
    // Without a backslash, npos + 1 wraps to 0 and the parent is empty.
    const std::string parent = name.substr(0, name.find_last_of('\\') + 1);
    if (parent != lastFolder)
        MakeFolders(folder, parent);
    lastFolder = parent;
    if (name.empty() || name.back() == '\\')
        return true;
    const std::string path = folder + "\\" + name;
    unsigned char header[kLocalHeader];
    if (!ReadAt(archive, entry.offset, header, sizeof header))
        return false;
    std::vector<unsigned char> packed(entry.compressed);
    // The local name and extra lengths are used, as the local extra field may differ from the
    // directory's.
    const uint64_t start = uint64_t(entry.offset) + kLocalHeader + Read16(header + 26) + Read16(header + 28);
    if (!packed.empty() && !ReadAt(archive, start, packed.data(), DWORD(packed.size())))
        return false;
    std::vector<unsigned char> data;
    if (entry.method == 0) {
        data.swap(packed);
    } else {
        data.resize(entry.size);
        if (entry.method != 8 || !Inflate(packed, data))
            return false;
    }
    // Checked before writing, so a mismatch creates no file.
    if (crc32(0, data.data(), uInt(data.size())) != entry.crc)
        return false;
    return WriteWithTime(path, data, entry.date, entry.time);
}

}  // namespace

bool PlainZipExtract(const std::string& archive, const std::string& folder)
{
    HANDLE file = ::CreateFileA(archive.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    std::vector<Entry> entries;
    bool done = ReadDirectory(file, entries);
    std::string lastFolder;
    for (size_t i = 0; done && i < entries.size(); ++i)
        done = ExtractEntry(file, entries[i], folder, lastFolder);
    ::CloseHandle(file);
    return done;
}
