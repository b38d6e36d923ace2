#include "tools/projwriter/CDataFilePacker.h"

#include "core/records/ProjectArchivePassword.h"
#include "platform/afx/CodePage.h"
#include "platform/afx/ReplaceFile.h"
#include "platform/zipkit/ZipKit.h"
#include "tools/projwriter/FolderOf.h"

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <memory>
#include <new>
#include <string>

namespace {

// Whatever the writer makes beside a data file is named with this prefix
// and the data file's name, so that it removes only what it made, never a
// file of the author's.
const char kOwnPrefix[] = "~projwriter.";

// The longest path the system takes, in its \\?\ form, with its zero.
constexpr size_t kLongPath = 32768;

// The folder and the name joined into szPath; false where they do not fit,
// as a path cut short would name another file. It allocates nothing.
bool Joined(wchar_t (&szPath)[kLongPath], LPCWSTR pszFolder, LPCWSTR pszName)
{
    const size_t nFolder = wcslen(pszFolder);
    const size_t nName = wcslen(pszName);
    if (nFolder + 1 + nName >= kLongPath)
        return false;
    wmemcpy(szPath, pszFolder, nFolder);
    szPath[nFolder] = L'\\';
    wmemcpy(szPath + nFolder + 1, pszName, nName + 1);
    return true;
}

// Fails as operator new fails where memory runs out: its handler, where
// there is one, runs first, which may make room for the throw (the writer's
// frees its reserve) or throw itself.
[[noreturn]] void FailToAllocate()
{
    if (const std::new_handler handler = std::get_new_handler())
        handler();
    throw std::bad_alloc();
}

// The last part of a path, after its last backslash.
LPCWSTR LastPart(LPCWSTR pszPath)
{
    const wchar_t* pszSlash = wcsrchr(pszPath, L'\\');
    return pszSlash ? pszSlash + 1 : pszPath;
}

// What is at a path of the writer's names.
enum Found {
    foundNothing,
    // A file or folder of that name.
    foundOwn,
    // A link that the system removes by itself, never what it points to
    // (Windows' symbolic links and junctions).
    foundLink,
    // A link that the system follows even to remove it: what the writer
    // removed there would be what it points to. Wine shows a symbolic link
    // of the host as what it points to, named so, and removes that.
    foundFollowedLink,
};

// It allocates nothing, so that it can follow a failure to.
Found WhatIsAt(LPCWSTR pszPath)
{
    const HANDLE hFound =
        CreateFileW(pszPath, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                    FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (hFound == INVALID_HANDLE_VALUE)
        return foundNothing;
    FILE_ATTRIBUTE_TAG_INFO tag = {};
    const bool bLink = GetFileInformationByHandleEx(hFound, FileAttributeTagInfo, &tag, sizeof tag) &&
                       (tag.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT);
    wchar_t szFound[kLongPath];
    const DWORD nFound = bLink ? 0 : GetFinalPathNameByHandleW(hFound, szFound, kLongPath, FILE_NAME_NORMALIZED);
    CloseHandle(hFound);
    if (bLink)
        return foundLink;
    if (nFound == 0 || nFound >= kLongPath)
        return foundOwn;
    return CompareStringOrdinal(LastPart(szFound), -1, LastPart(pszPath), -1, TRUE) == CSTR_EQUAL ? foundOwn
                                                                                                  : foundFollowedLink;
}

// Removes a link that the system removes by itself, to a folder or a file.
void RemoveLink(LPCWSTR pszPath)
{
    if (!RemoveDirectoryW(pszPath))
        DeleteFileW(pszPath);
}

// Removes the files in the folder, then the folder, or the file of that
// name, or a link of that name alone; a link the system would follow to
// remove stays. It allocates nothing, so that it can follow a failure to.
void Remove(LPCWSTR pszPath)
{
    const Found what = WhatIsAt(pszPath);
    if (what == foundLink)
        RemoveLink(pszPath);
    if (what != foundOwn || DeleteFileW(pszPath))
        return;
    wchar_t szPath[kLongPath];
    WIN32_FIND_DATAW found;
    HANDLE hFind = Joined(szPath, pszPath, L"*") ? FindFirstFileW(szPath, &found) : INVALID_HANDLE_VALUE;
    if (hFind != INVALID_HANDLE_VALUE) {
        do {
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && Joined(szPath, pszPath, found.cFileName) &&
                WhatIsAt(szPath) != foundFollowedLink)
                DeleteFileW(szPath);
        } while (FindNextFileW(hFind, &found));
        FindClose(hFind);
    }
    RemoveDirectoryW(pszPath);
}

std::wstring Wide(const CString& strText)
{
    const std::u16string wide = CodePage::ToUtf16(strText, static_cast<size_t>(strText.GetLength()));
    return std::wstring(wide.begin(), wide.end());
}

// The full path in the form no length limit applies to: \\?\C:\... or
// \\?\UNC\server\share\... (empty where the system cannot make it full).
std::wstring LongForm(const std::wstring& path)
{
    const DWORD nSize = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    std::wstring full(nSize, L'\0');
    full.resize(nSize ? GetFullPathNameW(path.c_str(), nSize, &full[0], nullptr) : 0);
    if (full.empty() || full.compare(0, 4, L"\\\\?\\") == 0)
        return full;
    if (full.compare(0, 2, L"\\\\") == 0)
        return L"\\\\?\\UNC" + full.substr(1);
    return L"\\\\?\\" + full;
}

// The long form's path as the ANSI calls, and so the zip kit, take it.
CString ShortForm(const std::wstring& longForm)
{
    const std::wstring path = longForm.compare(0, 8, L"\\\\?\\UNC\\") == 0 ? L"\\" + longForm.substr(7)
                              : longForm.size() > 4                        ? longForm.substr(4)
                                                                           : std::wstring();
    return CodePage::FromUtf16(reinterpret_cast<const char16_t*>(path.data()), path.size()).c_str();
}

// The folder the kit packs in where its names beside the data file would
// pass the 259 characters it takes: one of the writer's in the system's
// temporary folder, named for the data file (its full path's FNV-1a hash,
// letter case aside, as Windows names), so that the next writing of the same
// data file finds what a killed writer left there.
std::wstring TemporaryWork(const std::wstring& dataFile)
{
    std::wstring upper = dataFile;
    CharUpperBuffW(&upper[0], static_cast<DWORD>(upper.size()));
    unsigned long long nHash = 14695981039346656037ull;
    for (const wchar_t c : upper)
        nHash = (nHash ^ static_cast<unsigned long long>(c)) * 1099511628211ull;
    std::wstring hex(16, L'0');
    for (size_t i = hex.size(); i-- > 0; nHash >>= 4)
        hex[i] = L"0123456789abcdef"[nHash & 15];
    wchar_t szTemp[MAX_PATH + 1];
    const DWORD nTemp = GetTempPathW(MAX_PATH + 1, szTemp);
    return LongForm(std::wstring(szTemp, nTemp <= MAX_PATH ? nTemp : 0) + Wide(kOwnPrefix) + hex + L".work");
}

// Whether the kit takes the names of the folder it packs in: its parts,
// "parts\<entry>", and the new data file, "new" and the name of eight hex
// digits after it that the kit writes it under until it is whole.
bool KitTakes(const std::wstring& work, size_t nLongestEntry)
{
    const size_t nLongest = std::max<size_t>(nLongestEntry + 7, 13);
    return static_cast<size_t>(ShortForm(work).GetLength()) + nLongest < ZIPKIT_MAX_PATH;
}

// Why the writer's file or folder of the path could not be made, with what
// is in the way where something of that name is.
CString CannotMake(const CString& strPath, const std::wstring& longForm, LPCSTR pszWhat)
{
    CString strError;
    strError.Format("%s: cannot create the writer's %s", static_cast<LPCSTR>(strPath), pszWhat);
    if (WhatIsAt(longForm.c_str()) == foundFollowedLink)
        return strError + ": a link of this name is in the way";
    const DWORD dwAttributes = GetFileAttributesW(longForm.c_str());
    if (dwAttributes == INVALID_FILE_ATTRIBUTES)
        return strError;
    const LPCSTR pszWay = (dwAttributes & FILE_ATTRIBUTE_DIRECTORY)  ? "a folder"
                          : (dwAttributes & FILE_ATTRIBUTE_READONLY) ? "a read-only file"
                                                                     : "a file";
    return strError + ": " + pszWay + " of this name is in the way";
}

}  // namespace

// The writer's own files beside the data file "t.cdd":
// "~projwriter.t.cdd.lock", held open without sharing while the writing
// lasts, so that a second writer of the data file cannot open it, and
// deleted as it closes (the system closes it where the writer is killed);
// and the folder "~projwriter.t.cdd.work", made anew by the writer that
// holds the lock as it packs, with the parts in "parts" and the new data file "new"
// that the kit packs them into. Where the kit's names there would be too
// long for it, it packs in the temporary folder (TemporaryWork) instead,
// and the new data file is moved beside the data file when whole. However
// the writing ends, a throw included, the folders go and the lock is
// released; what a killed writer left goes with the next writing. A link
// of one of these names goes by itself, never with what it points to, and
// one that the system would follow to remove stays, in the writing's way.
// The writer names its own files in their long form, as the engine and
// Windows take a data file's path of up to 259 characters, and the names
// it makes from it are longer.
class CDataFilePacker::WriterFiles
{
public:
    explicit WriterFiles(const CString& strDataFile)
        : m_strOwn(FolderOf(strDataFile) + kOwnPrefix + strDataFile.Mid(FolderOf(strDataFile).GetLength()) + "."),
          m_strLock(m_strOwn + "lock"), m_strWork(m_strOwn + "work"), m_dataFile(LongForm(Wide(strDataFile))),
          m_own(m_dataFile.substr(0, m_dataFile.find_last_of(L'\\') + 1) + Wide(kOwnPrefix) +
                m_dataFile.substr(m_dataFile.find_last_of(L'\\') + 1) + L"."),
          m_lock(m_own + L"lock"), m_work(m_own + L"work"), m_new(m_work + L"\\new")
    {}
    WriterFiles(const WriterFiles&) = delete;
    WriterFiles& operator=(const WriterFiles&) = delete;

    ~WriterFiles()
    {
        if (m_hLock == INVALID_HANDLE_VALUE)
            return;
        if (!m_kitWork.empty())
            RemoveWork();
        CloseHandle(m_hLock);
    }

    // Takes the lock: FALSE with the reason, and nothing touched where
    // another writer holds it.
    BOOL Lock(LPCSTR pszDataFile, CString& strError)
    {
        const Found what = WhatIsAt(m_lock.c_str());
        if (what == foundLink)
            RemoveLink(m_lock.c_str());
        if (what == foundFollowedLink) {
            strError = CannotMake(m_strLock, m_lock, "lock file");
            return FALSE;
        }
        m_hLock =
            CreateFileW(m_lock.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                        FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
        if (m_hLock != INVALID_HANDLE_VALUE)
            return TRUE;
        if (GetLastError() == ERROR_SHARING_VIOLATION)
            strError.Format("%s is being written by another writer", pszDataFile);
        else
            strError = CannotMake(m_strLock, m_lock, "lock file");
        return FALSE;
    }

    // Makes the folders the kit packs in, for entries of names up to
    // nLongestEntry characters: FALSE with the reason.
    BOOL MakeFolders(size_t nLongestEntry, CString& strError)
    {
        m_kitWork = KitTakes(m_work, nLongestEntry) ? m_work : TemporaryWork(m_dataFile);
        m_kitParts = m_kitWork + L"\\parts";
        m_strKitParts = ShortForm(m_kitParts);
        m_strKitNew = ShortForm(m_kitWork + L"\\new");
        RemoveWork();
        if (!CreateDirectoryW(m_work.c_str(), nullptr)) {
            strError = CannotMake(m_strWork, m_work, "folder");
            return FALSE;
        }
        if ((m_kitWork != m_work && !CreateDirectoryW(m_kitWork.c_str(), nullptr)) ||
            !CreateDirectoryW(m_kitParts.c_str(), nullptr)) {
            strError = CannotMake(m_strKitParts, m_kitParts, "folder");
            return FALSE;
        }
        return TRUE;
    }

    // The names the kit packs, and packs into, in the ANSI code page.
    const CString& Parts() const { return m_strKitParts; }
    const CString& Packed() const { return m_strKitNew; }

    // The packed file beside the data file, written through to the disk so
    // that a crash of the system right after it replaced the data file
    // cannot leave an empty one there, and in the data file's place.
    BOOL Replace(LPCSTR pszDataFile, CString& strError) const
    {
        if (m_kitWork != m_work && !MoveFileExW((m_kitWork + L"\\new").c_str(), m_new.c_str(),
                                                MOVEFILE_COPY_ALLOWED | MOVEFILE_WRITE_THROUGH)) {
            strError.Format("%s: cannot move the new data file beside it", pszDataFile);
            return FALSE;
        }
        if (const char* pszWhy = ReplaceFileWithNew(m_dataFile.c_str(), m_new.c_str())) {
            strError.Format("%s: %s", pszDataFile, pszWhy);
            return FALSE;
        }
        return TRUE;
    }

private:
    void RemoveWork() const
    {
        Remove(m_kitParts.c_str());
        Remove(m_kitWork.c_str());
        Remove(m_work.c_str());
    }

    const CString m_strOwn;
    const CString m_strLock;
    const CString m_strWork;
    const std::wstring m_dataFile;
    const std::wstring m_own;
    const std::wstring m_lock;
    const std::wstring m_work;
    const std::wstring m_new;
    // The folder the kit packs in, once the folders are made.
    std::wstring m_kitWork;
    std::wstring m_kitParts;
    CString m_strKitParts;
    CString m_strKitNew;
    HANDLE m_hLock = INVALID_HANDLE_VALUE;
};

CDataFilePacker::CDataFilePacker() = default;

CDataFilePacker::~CDataFilePacker() = default;

BOOL CDataFilePacker::Lock(LPCSTR pszDataFile, CString& strError)
{
    m_pFiles = std::make_unique<WriterFiles>(pszDataFile);
    if (m_pFiles->Lock(pszDataFile, strError))
        return TRUE;
    m_pFiles.reset();
    return FALSE;
}

void CDataFilePacker::Add(LPCSTR pszEntry, std::vector<BYTE> bytes)
{
    m_streams.emplace_back(pszEntry, std::move(bytes));
}

BOOL CDataFilePacker::Write(LPCSTR pszDataFile, CString& strError)
{
    // The kit packs files: the streams are written into the writer's own
    // folder under their entry names first, and packed into a new data file
    // that replaces the old one only once it is whole.
    if (!m_pFiles && !Lock(pszDataFile, strError))
        return FALSE;
    size_t nLongestEntry = 0;
    for (const auto& stream : m_streams)
        nLongestEntry = std::max(nLongestEntry, static_cast<size_t>(stream.first.GetLength()));
    return m_pFiles->MakeFolders(nLongestEntry, strError) &&
           Pack(m_pFiles->Parts(), m_pFiles->Packed(), pszDataFile, strError) &&
           m_pFiles->Replace(pszDataFile, strError);
}

BOOL CDataFilePacker::Pack(const CString& strParts, const CString& strNew, LPCSTR pszDataFile, CString& strError) const
{
    CString strItems;
    if (!WriteParts(strParts, strItems, strError))
        return FALSE;
    ZIPCMDSTRUCT cmd = {};
    cmd.structSize = sizeof cmd;
    cmd.Function = ZIP_ADD;
    cmd.lpszZIPFile = strNew;
    cmd.lpszItemList = strItems;
    cmd.compFactor = 9;
    cmd.noDirectoryNamesFlag = 1;
    cmd.noDirectoryEntriesFlag = 1;
    cmd.encryptFlag = 1;
    cmd.lpszEncryptCode = ProjectArchivePassword();
    const int nResult = ZipExecute(&cmd);
    if (nResult == ZIP_ERR_MEMORY)
        FailToAllocate();
    if (nResult != ZIP_OK) {
        strError.Format("%s: the zip kit failed with code %d", pszDataFile, nResult);
        return FALSE;
    }
    return TRUE;
}

BOOL CDataFilePacker::WriteParts(const CString& strParts, CString& strItems, CString& strError) const
{
    for (const auto& stream : m_streams) {
        const CString strPath = strParts + "\\" + stream.first;
        FILE* pFile = fopen(strPath, "wb");
        bool bOk = pFile && fwrite(stream.second.data(), 1, stream.second.size(), pFile) == stream.second.size();
        if (pFile && fclose(pFile) != 0)
            bOk = false;
        if (!bOk) {
            strError.Format("%s: cannot write the file", static_cast<LPCSTR>(strPath));
            return FALSE;
        }
        strItems += (strItems.IsEmpty() ? "\"" : " \"") + strPath + "\"";
    }
    return TRUE;
}
