#include "platform/zipkit/ZipKitExtractor.h"

#include <cstring>
#include <vector>

#include "platform/afx/DeviceName.h"
#include "platform/zipkit/ZipKitFiles.h"
#include "platform/zipkit/ZipKitOutputFile.h"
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
    return WriteFile(reader, index, path, relative);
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

// A new target takes one look: the create that refuses an existing name.
// Only when something is there is it looked at, to keep it or to replace it
// through a temporary beside it.
int CZipKitExtractor::WriteFile(CZipKitReader& reader, uint64_t index, const std::string& path, const std::string& item)
{
    CZipKitOutputFile file;
    if (file.CreateNew(path))
        return Removed(Fill(reader, index, item, file), path);
    bool exists = false;
    if (KeepsExisting(path, reader.Modified(index), exists))
        return UNZIP_OK;
    const std::string written = exists ? path + ".~qz" : path;
    if (written.size() >= ZIPKIT_MAX_PATH || !file.CreateAlways(written))
        return UNZIP_ERR_CREATE;
    int code = Fill(reader, index, item, file);
    if (code == UNZIP_OK && exists && !ZipKitFiles::MoveOver(written, path))
        code = UNZIP_ERR_CREATE;
    return Removed(code, written);
}

// The entry into the open file, which is closed either way; it carries the
// stored time only when complete.
int CZipKitExtractor::Fill(CZipKitReader& reader, uint64_t index, const std::string& item, CZipKitOutputFile& file)
{
    const int code = Copy(reader, index, item, file);
    if (code != UNZIP_OK) {
        file.Abandon();
        return code;
    }
    return file.Close(reader.Modified(index)) ? UNZIP_OK : UNZIP_ERR_DISK_FULL;
}

int CZipKitExtractor::Copy(CZipKitReader& reader, uint64_t index, const std::string& item, CZipKitOutputFile& file)
{
    CZipKitEntryStream stream;
    const char* password = m_cmd.decryptFlag ? m_cmd.lpszDecryptCode : nullptr;
    if (const int code = reader.OpenEntry(index, password, stream))
        return code;
    // Never more than the directory declares: a stream that runs on is damaged.
    const uint64_t declared = reader.Size(index);
    m_chunk.resize(kChunk);
    for (uint64_t total = 0;;) {
        if (Cancelled(m_cmd.lpMinorStatus, m_cmd.lpMinorUserData, item, total, declared))
            return UNZIP_ERR_CANCELLED;
        const int64_t got = stream.Read(m_chunk.data(), m_chunk.size());
        if (got <= 0)
            return got < 0 ? stream.Error() : UNZIP_OK;
        total += uint64_t(got);
        if (total > declared)
            return UNZIP_ERR_STRUCTURE;
        if (!file.Write(m_chunk.data(), size_t(got)))
            return UNZIP_ERR_DISK_FULL;
    }
}

// A file that failed is taken away: nothing half written stays.
int CZipKitExtractor::Removed(int code, const std::string& path)
{
    if (code != UNZIP_OK)
        ZipKitFiles::RemoveFile(path);
    return code;
}

bool CZipKitExtractor::Cancelled(ZIPKIT_STATUSPROC proc, void* userData, const std::string& item, uint64_t done,
                                 uint64_t total) const
{
    return proc && proc(item.c_str(), Percent(done, total), userData) != 0;
}
