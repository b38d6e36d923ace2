#include "platform/zipkit/ZipKitAdder.h"

#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <unordered_map>

#include "platform/afx/CodePage.h"
#include "platform/zipkit/ZipKitFiles.h"
#include "platform/zipkit/ZipKitSpec.h"

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <wincrypt.h>
#endif

namespace {

constexpr uint32_t kDosArchive = 0x20;
constexpr uint32_t kDosFolder = 0x10;

std::string NativeSeparators(std::string path)
{
    for (char& c : path)
        if (ZipKitFiles::IsSeparator(c))
            c = ZipKitFiles::kSeparator;
    return path;
}

// The name an item keeps in the archive: no drive, share or root, and no "."
// or ".." parts, so that the archive never points outside its extraction
// folder (".." is resolved against the parts before it).
std::string StoredForm(const std::string& path)
{
    size_t start = 0;
    if (path.size() >= 2 && path[1] == ':')
        start = 2;
    if (path.size() >= 2 && ZipKitFiles::IsSeparator(path[0]) && ZipKitFiles::IsSeparator(path[1])) {
        const size_t server = path.find_first_of("/\\", 2);
        const size_t share = server == std::string::npos ? server : path.find_first_of("/\\", server + 1);
        start = share == std::string::npos ? path.size() : share;
    }
    std::vector<std::string> parts;
    while (start < path.size()) {
        size_t end = path.find_first_of("/\\", start);
        if (end == std::string::npos)
            end = path.size();
        const std::string part = path.substr(start, end - start);
        if (part == "..") {
            if (!parts.empty())
                parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    std::string stored;
    for (const std::string& part : parts)
        stored += (stored.empty() ? "" : "/") + part;
    return stored;
}

std::string Joined(const std::string& folder, const std::string& name)
{
    if (folder.empty())
        return name;
    return folder + (ZipKitFiles::IsSeparator(folder.back()) ? "" : std::string(1, ZipKitFiles::kSeparator)) + name;
}

std::string StoredJoined(const std::string& folder, const std::string& name)
{
    return folder.empty() ? name : folder + "/" + name;
}

bool SamePath(const std::string& a, const std::string& b)
{
#ifdef _WIN32
    return _stricmp(a.c_str(), b.c_str()) == 0;
#else
    return a == b;
#endif
}

int ZipCode(int libzipError)
{
    switch (libzipError) {
    case ZIP_ER_MEMORY: return ZIP_ERR_MEMORY;
    case ZIP_ER_NOZIP:
    case ZIP_ER_INCONS:
    case ZIP_ER_EOF: return ZIP_ERR_STRUCTURE;
    case ZIP_ER_TMPOPEN: return ZIP_ERR_TEMP;
    case ZIP_ER_OPEN: return ZIP_ERR_CREATE;
    case ZIP_ER_READ: return ZIP_ERR_READ;
    default: return ZIP_ERR_WRITE;
    }
}

// What went wrong in the archive: deflate's own want of memory is told as
// the kit's out of memory, not as a failed write.
int ZipCode(const zip_error_t* error)
{
    if (zip_error_code_zip(error) == ZIP_ER_ZLIB && zip_error_code_system(error) == Z_MEM_ERROR)
        return ZIP_ERR_MEMORY;
    return ZipCode(zip_error_code_zip(error));
}

// libzip's cipher takes each entry's header from the system's random
// source, whose provider the system loads for each call and unloads after:
// where memory runs short while the archive is written, one of those loads
// fails, and the write with it as an internal error. Held from before the
// write to its end, the provider stays loaded; one that cannot be loaded
// at all is the kit's out of memory (the system tells no other cause).
class CRandomSourceHold
{
public:
#ifdef _WIN32
    explicit CRandomSourceHold(bool needed)
    {
        if (needed &&
            !CryptAcquireContextA(&m_provider, nullptr, nullptr, PROV_RSA_AES, CRYPT_VERIFYCONTEXT | CRYPT_SILENT))
            m_failed = true;
    }
    ~CRandomSourceHold()
    {
        if (m_provider)
            CryptReleaseContext(m_provider, 0);
    }
#else
    explicit CRandomSourceHold(bool) {}
#endif
    CRandomSourceHold(const CRandomSourceHold&) = delete;
    CRandomSourceHold& operator=(const CRandomSourceHold&) = delete;

    bool Failed() const
    {
        return m_failed;
    }

private:
#ifdef _WIN32
    HCRYPTPROV m_provider = 0;
#endif
    bool m_failed = false;
};

// libzip takes a narrow name on Windows as UTF-8, where the kit's callers
// and every other file the kit opens name it in the ANSI code page: the
// archive is named to libzip in UTF-16.
zip_t* OpenForWriting(const std::string& path, int* error)
{
    zip_error_t failure;
    zip_error_init(&failure);
#ifdef _WIN32
    const std::u16string wide = CodePage::ToUtf16(path.data(), path.size());
    zip_source_t* source = zip_source_win32w_create(reinterpret_cast<const wchar_t*>(wide.c_str()), 0, -1, &failure);
#else
    zip_source_t* source = zip_source_file_create(path.c_str(), 0, -1, &failure);
#endif
    zip_t* archive = source ? zip_open_from_source(source, ZIP_CREATE, &failure) : nullptr;
    if (!archive && source)
        zip_source_free(source);
    *error = zip_error_code_zip(&failure);
    zip_error_fini(&failure);
    return archive;
}

// Names are the callers' bytes (the ANSI code page on Windows), stored as
// they are: libzip is told no encoding, as it refuses a name said to be
// CP437 whose bytes read as UTF-8 too (such a name is then marked UTF-8).
// An entry to replace is the one of the same bytes (index), never one libzip
// finds by the UTF-8 it converts names it read to.
zip_int64_t PutFile(zip_t* archive, zip_int64_t index, const std::string& name, zip_source_t* source)
{
    if (index < 0)
        return zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_GUESS);
    return zip_file_replace(archive, zip_uint64_t(index), source, 0) == 0 ? index : -1;
}

// The entries of an archive by the bytes of their names.
std::unordered_map<std::string, zip_int64_t> EntriesByName(zip_t* archive)
{
    std::unordered_map<std::string, zip_int64_t> entries;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        if (const char* name = zip_get_name(archive, zip_uint64_t(i), ZIP_FL_ENC_RAW))
            entries.emplace(name, i);
    }
    return entries;
}

uint32_t Percent(uint64_t done, uint64_t total)
{
    return total == 0 ? 100u : uint32_t(done >= total ? 100u : done * 100u / total);
}

// A file on disk as a libzip source that reports its progress to the adder
// and stops when a status callback asks so.
class CFileSource
{
public:
    CFileSource(CZipKitAdder& adder, std::string path, std::string stored, size_t ordinal, uint64_t size,
                time_t modified)
        : m_adder(adder), m_path(std::move(path)), m_stored(std::move(stored)), m_ordinal(ordinal), m_size(size),
          m_modified(modified)
    {
        zip_error_init(&m_error);
    }
    ~CFileSource()
    {
        if (m_file)
            fclose(m_file);
        zip_error_fini(&m_error);
    }

    static zip_int64_t Callback(void* user, void* data, zip_uint64_t length, zip_source_cmd_t cmd)
    {
        return static_cast<CFileSource*>(user)->Handle(data, length, cmd);
    }

private:
    zip_int64_t Fail(int code)
    {
        zip_error_set(&m_error, code, 0);
        return -1;
    }

    zip_int64_t Handle(void* data, zip_uint64_t length, zip_source_cmd_t cmd)
    {
        switch (cmd) {
        case ZIP_SOURCE_SUPPORTS: return ZIP_SOURCE_SUPPORTS_READABLE;
        case ZIP_SOURCE_STAT: {
            zip_stat_t* st = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, length, &m_error);
            if (!st)
                return -1;
            zip_stat_init(st);
            st->valid = ZIP_STAT_SIZE | ZIP_STAT_MTIME;
            st->size = m_size;
            st->mtime = m_modified;
            return sizeof(zip_stat_t);
        }
        case ZIP_SOURCE_OPEN:
            if (!m_adder.ReportItem(m_stored, m_ordinal))
                return Fail(ZIP_ER_CANCELLED);
            m_file = fopen(m_path.c_str(), "rb");
            m_done = 0;
            if (!m_file) {
                m_adder.NoteReadFailure();
                return Fail(ZIP_ER_OPEN);
            }
            return 0;
        case ZIP_SOURCE_READ: {
            const size_t got = fread(data, 1, size_t(length), m_file);
            if (got < length && ferror(m_file)) {
                m_adder.NoteReadFailure();
                return Fail(ZIP_ER_READ);
            }
            m_done += got;
            if (!m_adder.ReportBytes(m_stored, m_done, m_size))
                return Fail(ZIP_ER_CANCELLED);
            return zip_int64_t(got);
        }
        case ZIP_SOURCE_CLOSE:
            if (m_file)
                fclose(m_file);
            m_file = nullptr;
            return 0;
        case ZIP_SOURCE_ERROR: return zip_error_to_data(&m_error, data, length);
        case ZIP_SOURCE_FREE: delete this; return 0;
        default: return Fail(ZIP_ER_OPNOTSUPP);
        }
    }

    CZipKitAdder& m_adder;
    const std::string m_path;
    const std::string m_stored;
    const size_t m_ordinal;
    const uint64_t m_size;
    const time_t m_modified;
    FILE* m_file = nullptr;
    uint64_t m_done = 0;
    zip_error_t m_error;
};

}  // namespace

int CZipKitAdder::Run()
{
    if (m_cmd.compFactor < 0 || m_cmd.compFactor > 9)
        return ZIP_ERR_PARAMETERS;
    CZipKitSpec list;
    if (!list.Parse(m_cmd.lpszItemList))
        return ZIP_ERR_PARAMETERS;
    m_archiveFullPath = ZipKitFiles::FullPath(m_cmd.lpszZIPFile);
    bool missing = false;
    for (const std::string& item : list.Items()) {
        const int code = Collect(item);
        if (code == ZIP_ERR_NOT_FOUND)
            missing = true;
        else if (code)
            return code;
    }
    if (missing)
        return ZIP_ERR_NOT_FOUND;
    if (m_items.empty())
        return ZIP_ERR_NOTHING;
    return Write();
}

int CZipKitAdder::Collect(const std::string& text)
{
    if (text.size() >= ZIPKIT_MAX_PATH)
        return ZIP_ERR_PARAMETERS;
    const std::string path = NativeSeparators(text);
    const size_t slash = path.find_last_of(ZipKitFiles::kSeparator);
    const std::string last = slash == std::string::npos ? path : path.substr(slash + 1);
    if (CZipKitSpec::HasWildcards(last)) {
        const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
        return Walk(folder, StoredForm(folder), last.c_str(), false);
    }
    const ZipKitFiles::Status status = ZipKitFiles::GetStatus(path);
    if (!status.exists)
        return ZIP_ERR_NOT_FOUND;
    if (!status.folder)
        return AddFile(path, StoredForm(path));
    AddFolderEntry(path, StoredForm(path));
    return m_cmd.recurseFlag ? Walk(path, StoredForm(path), "*", true) : ZIP_OK;
}

// Files matching the pattern in the folder, and with recursion in every
// folder below it. Folder items also bring entries for their subfolders.
int CZipKitAdder::Walk(const std::string& folder, const std::string& storedFolder, const char* pattern,
                       bool folderEntries)
{
    if (!folder.empty() && !ZipKitFiles::GetStatus(folder).folder)
        return ZIP_ERR_NOT_FOUND;
    std::vector<ZipKitFiles::FolderItem> found;
    if (!ZipKitFiles::ListFolder(folder, found))
        return ZIP_ERR_READ;
    // Name order, so that the same files always make the same archive.
    std::sort(found.begin(), found.end(),
              [](const ZipKitFiles::FolderItem& a, const ZipKitFiles::FolderItem& b) { return a.name < b.name; });
    for (const ZipKitFiles::FolderItem& entry : found) {
        const std::string path = Joined(folder, entry.name);
        const std::string stored = StoredJoined(storedFolder, entry.name);
        if (!entry.folder) {
            if (!CZipKitSpec::MatchComponent(pattern, entry.name.c_str()))
                continue;
            if (const int code = AddFile(path, stored))
                return code;
            continue;
        }
        if (!m_cmd.recurseFlag)
            continue;
        if (path.size() >= ZIPKIT_MAX_PATH)
            return ZIP_ERR_PARAMETERS;
        if (folderEntries)
            AddFolderEntry(path, stored);
        if (const int code = Walk(path, stored, pattern, folderEntries))
            return code;
    }
    return ZIP_OK;
}

int CZipKitAdder::AddFile(const std::string& path, const std::string& stored)
{
    if (path.size() >= ZIPKIT_MAX_PATH)
        return ZIP_ERR_PARAMETERS;
    if (SamePath(ZipKitFiles::FullPath(path), m_archiveFullPath))
        return ZIP_OK;
    const ZipKitFiles::Status status = ZipKitFiles::GetStatus(path);
    if (!status.exists)
        return ZIP_ERR_NOT_FOUND;
    std::string name = stored;
    if (m_cmd.noDirectoryNamesFlag)
        name = name.substr(name.find_last_of('/') + 1);
    if (name.empty())
        return ZIP_ERR_NOT_FOUND;
    m_items.push_back({path, name, false, status.size, status.modified});
    return ZIP_OK;
}

void CZipKitAdder::AddFolderEntry(const std::string& path, const std::string& stored)
{
    if (m_cmd.noDirectoryNamesFlag || m_cmd.noDirectoryEntriesFlag || stored.empty())
        return;
    m_items.push_back({path, stored + "/", true, 0, ZipKitFiles::GetStatus(path).modified});
}

int CZipKitAdder::Write()
{
    const char* password = m_cmd.encryptFlag ? m_cmd.lpszEncryptCode : nullptr;
    const CRandomSourceHold random(password != nullptr);
    if (random.Failed())
        return ZIP_ERR_MEMORY;
    int error = ZIP_ER_OK;
    zip_t* archive = OpenForWriting(m_cmd.lpszZIPFile, &error);
    if (!archive)
        return ZipCode(error);
    // Discarded on every way out but a close that wrote it, an allocation
    // that fails on the way too, with the sources it holds.
    std::unique_ptr<zip_t, void (*)(zip_t*)> owner(archive, zip_discard);
    std::unordered_map<std::string, zip_int64_t> entries = EntriesByName(archive);
    for (size_t i = 0; i < m_items.size(); ++i) {
        const Item& item = m_items[i];
        const auto found = entries.find(item.stored);
        zip_int64_t index = found == entries.end() ? -1 : found->second;
        if (item.folder) {
            if (index < 0)
                index = zip_dir_add(archive, item.stored.c_str(), ZIP_FL_ENC_GUESS);
        } else {
            auto file = std::make_unique<CFileSource>(*this, item.path, item.stored, i, item.size, item.modified);
            zip_source_t* source = zip_source_function(archive, &CFileSource::Callback, file.get());
            if (source)
                file.release();  // the source frees it
            index = source ? PutFile(archive, index, item.stored, source) : -1;
            if (index < 0 && source)
                zip_source_free(source);
        }
        // A file's time comes from its source: libzip 1.7.3 takes the cipher's
        // check byte from there, so setting the time apart would break it.
        const bool ok = index >= 0 &&
                        zip_file_set_external_attributes(archive, zip_uint64_t(index), 0, ZIP_OPSYS_DOS,
                                                         item.folder ? kDosFolder : kDosArchive) == 0 &&
                        (!item.folder || zip_file_set_mtime(archive, zip_uint64_t(index), item.modified, 0) == 0) &&
                        (item.folder || zip_set_file_compression(archive, zip_uint64_t(index),
                                                                 m_cmd.compFactor ? ZIP_CM_DEFLATE : ZIP_CM_STORE,
                                                                 zip_uint32_t(m_cmd.compFactor)) == 0) &&
                        (item.folder || !password ||
                         zip_file_set_encryption(archive, zip_uint64_t(index), ZIP_EM_TRAD_PKWARE, password) == 0);
        if (!ok)
            return ZipCode(zip_get_error(archive));
        entries.emplace(item.stored, index);
    }
    if (zip_close(archive) == 0) {
        owner.release();  // closed and freed
        return ZIP_OK;
    }
    return m_cancelled ? ZIP_ERR_INTERRUPTED : m_readFailed ? ZIP_ERR_READ : ZipCode(zip_get_error(archive));
}

bool CZipKitAdder::ReportItem(const std::string& stored, size_t ordinal)
{
    if (m_cancelled)
        return false;
    if (m_cmd.lpMajorStatus &&
        m_cmd.lpMajorStatus(stored.c_str(), Percent(ordinal, m_items.size()), m_cmd.lpMajorUserData))
        m_cancelled = true;
    return !m_cancelled;
}

bool CZipKitAdder::ReportBytes(const std::string& stored, uint64_t done, uint64_t total)
{
    if (m_cancelled)
        return false;
    if (m_cmd.lpMinorStatus && m_cmd.lpMinorStatus(stored.c_str(), Percent(done, total), m_cmd.lpMinorUserData))
        m_cancelled = true;
    return !m_cancelled;
}
