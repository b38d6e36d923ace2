#include "platform/zipkit/ZipKitExtractor.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/zipkit/ZipKitFiles.h"
#include "platform/zipkit/ZipKitReader.h"
#include "platform/zipkit/ZipKitSpec.h"

namespace {

constexpr size_t kChunk = 64 * 1024;
// An extracted file's time may be rounded to the archive's two seconds.
constexpr time_t kTimeSlack = 2;

// Windows drops trailing dots and blanks from each part of a path, so any
// part made of dots and blanks alone (other than ".") may become "..".
bool IsParentReference(const std::string& part)
{
    return part.size() > 1 && part.find_first_not_of(". ") == std::string::npos;
}

// Windows opens a device for these names in any folder, with or without an
// extension and trailing blanks: "nul.txt" is NUL, never a file.
bool IsDeviceName(const std::string& part)
{
    std::string base = part.substr(0, part.find('.'));
    while (!base.empty() && base.back() == ' ')
        base.pop_back();
    for (char& c : base)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    static const char* const kDevices[] = {"CON", "PRN", "AUX", "NUL"};
    for (const char* device : kDevices)
        if (base == device)
            return true;
    return base.size() == 4 && (base.compare(0, 3, "COM") == 0 || base.compare(0, 3, "LPT") == 0) && base[3] >= '1' &&
           base[3] <= '9';
}

bool IsSafeRelative(const std::string& name)
{
    if (name.empty() || ZipKitFiles::IsSeparator(name[0]))
        return false;
    if (name.find(':') != std::string::npos)
        return false;
    size_t start = 0;
    for (;;) {
        const size_t end = name.find_first_of("/\\", start);
        const std::string part = name.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (IsParentReference(part) || IsDeviceName(part))
            return false;
        if (end == std::string::npos)
            return true;
        start = end + 1;
    }
}

std::string NativeSeparators(std::string name)
{
    for (char& c : name)
        if (ZipKitFiles::IsSeparator(c))
            c = ZipKitFiles::kSeparator;
    return name;
}

std::string ParentFolder(const std::string& path)
{
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

uint32_t Percent(uint64_t done, uint64_t total)
{
    return total == 0 ? 100u : uint32_t(done >= total ? 100u : done * 100u / total);
}

}  // namespace

int CZipKitExtractor::Run()
{
    const char* destination = m_cmd.lpszDestination;
    if (!destination || strlen(destination) >= ZIPKIT_MAX_PATH)
        return UNZIP_ERR_SYNTAX;
    CZipKitSpec spec;
    if (!spec.Parse(m_cmd.lpszFilespec))
        return UNZIP_ERR_SYNTAX;
    CZipKitReader reader;
    if (const int code = reader.Open(m_cmd.lpszZIPFile))
        return code;

    std::vector<uint64_t> matches;
    for (uint64_t i = 0, count = reader.Count(); i < count; ++i)
        if (spec.Matches(reader.Name(i), m_cmd.recurseFlag != 0))
            matches.push_back(i);
    if (matches.empty())
        return UNZIP_ERR_NO_FILES;

    int result = UNZIP_OK;
    for (size_t done = 0; done < matches.size(); ++done) {
        const std::string name = reader.Name(matches[done]);
        if (Cancelled(m_cmd.lpMajorStatus, m_cmd.lpMajorUserData, name, done, matches.size()))
            return UNZIP_ERR_CANCELLED;
        const int code = ExtractEntry(reader, matches[done]);
        if (code == UNZIP_OK)
            continue;
        if (code == UNZIP_ERR_CANCELLED)
            return code;
        if (result == UNZIP_OK)
            result = code;
        if (m_cmd.lpMessageDisplay) {
            const std::string text = name + ": cannot be extracted";
            if (!m_cmd.lpMessageDisplay(text.c_str(), ZIPKIT_MSG_ERROR, m_cmd.lpMessageDisplayData))
                return code;
        }
    }
    return result;
}

int CZipKitExtractor::ExtractEntry(CZipKitReader& reader, uint64_t index)
{
    const bool folder = reader.IsFolder(index);
    if (folder && m_cmd.noDirectoryNamesFlag)
        return UNZIP_OK;
    std::string relative;
    if (const int code = TargetName(reader.Name(index), relative))
        return code;

    std::string path = m_cmd.lpszDestination;
    if (!path.empty() && !ZipKitFiles::IsSeparator(path.back()))
        path += ZipKitFiles::kSeparator;
    path += relative;
    if (path.size() >= ZIPKIT_MAX_PATH)
        return UNZIP_ERR_CREATE;
    if (folder)
        return ZipKitFiles::MakeFolders(path) ? UNZIP_OK : UNZIP_ERR_CREATE;
    if (!MakeParent(path))
        return UNZIP_ERR_CREATE;
    bool exists = false;
    if (KeepsExisting(path, reader.Modified(index), exists))
        return UNZIP_OK;
    return WriteFile(reader, index, path, relative, exists);
}

// Entries of one folder mostly follow each other: its folder is made, or
// found, once for the run of them.
bool CZipKitExtractor::MakeParent(const std::string& path)
{
    const std::string parent = ParentFolder(path);
    if (parent.empty() || parent == m_lastFolder)
        return true;
    if (!ZipKitFiles::MakeFolders(parent))
        return false;
    m_lastFolder = parent;
    return true;
}

// The path below the destination, after the rename callback; both the stored
// and the renamed form must stay inside the destination.
int CZipKitExtractor::TargetName(const std::string& stored, std::string& relative) const
{
    if (!IsSafeRelative(stored))
        return UNZIP_ERR_CREATE;
    std::string name = stored;
    while (!name.empty() && ZipKitFiles::IsSeparator(name.back()))
        name.pop_back();
    if (m_cmd.noDirectoryNamesFlag)
        name = name.substr(name.find_last_of("/\\") + 1);
    name = NativeSeparators(name);
    if (name.size() >= ZIPKIT_MAX_PATH)
        return UNZIP_ERR_CREATE;
    if (m_cmd.lpRenameProc) {
        char buffer[ZIPKIT_MAX_PATH];
        memcpy(buffer, name.c_str(), name.size() + 1);
        if (m_cmd.lpRenameProc(buffer, m_cmd.lpRenameUserData)) {
            buffer[ZIPKIT_MAX_PATH - 1] = '\0';
            name = NativeSeparators(buffer);
            if (!IsSafeRelative(name))
                return UNZIP_ERR_CREATE;
        }
    }
    relative = name;
    return UNZIP_OK;
}

// Without the overwrite flag an existing file stays; with the update flag it
// is replaced only by a newer entry.
bool CZipKitExtractor::KeepsExisting(const std::string& target, time_t modified, bool& exists) const
{
    const ZipKitFiles::Status status = ZipKitFiles::GetStatus(target);
    exists = status.exists;
    if (!status.exists)
        return false;
    if (m_cmd.updateFlag)
        return modified <= status.modified + kTimeSlack;
    return !m_cmd.overWriteFlag;
}

int CZipKitExtractor::WriteFile(CZipKitReader& reader, uint64_t index, const std::string& path, const std::string& item,
                                bool replacing)
{
    CZipKitEntryStream stream;
    const char* password = m_cmd.decryptFlag ? m_cmd.lpszDecryptCode : nullptr;
    if (const int code = reader.OpenEntry(index, password, stream))
        return code;
    const std::string written = replacing ? path + ".~qz" : path;
    if (written.size() >= ZIPKIT_MAX_PATH)
        return UNZIP_ERR_CREATE;
    FILE* file = fopen(written.c_str(), "wb");
    if (!file)
        return UNZIP_ERR_CREATE;

    // Never more than the directory declares: a stream that runs on is damaged.
    const uint64_t declared = reader.Size(index);
    std::vector<char> chunk(kChunk);
    uint64_t total = 0;
    int code = UNZIP_OK;
    for (;;) {
        if (Cancelled(m_cmd.lpMinorStatus, m_cmd.lpMinorUserData, item, total, declared)) {
            code = UNZIP_ERR_CANCELLED;
            break;
        }
        const int64_t got = stream.Read(chunk.data(), chunk.size());
        if (got <= 0) {
            code = got < 0 ? stream.Error() : UNZIP_OK;
            break;
        }
        total += uint64_t(got);
        if (total > declared) {
            code = UNZIP_ERR_STRUCTURE;
            break;
        }
        if (fwrite(chunk.data(), 1, size_t(got), file) != size_t(got)) {
            code = UNZIP_ERR_DISK_FULL;
            break;
        }
    }
    // The time goes on through the open file: setting it by name would open
    // the file a second time. A file system without times keeps the file.
    if (code == UNZIP_OK)
        ZipKitFiles::SetModified(file, reader.Modified(index));
    if (fclose(file) != 0 && code == UNZIP_OK)
        code = UNZIP_ERR_DISK_FULL;
    if (code == UNZIP_OK && replacing && !ZipKitFiles::MoveOver(written, path))
        code = UNZIP_ERR_CREATE;
    if (code != UNZIP_OK) {
        ZipKitFiles::RemoveFile(written);
        return code;
    }
    return UNZIP_OK;
}

bool CZipKitExtractor::Cancelled(ZIPKIT_STATUSPROC proc, void* userData, const std::string& item, uint64_t done,
                                 uint64_t total) const
{
    return proc && proc(item.c_str(), Percent(done, total), userData) != 0;
}
