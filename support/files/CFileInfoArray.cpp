/*
 * Collects file records from a folder tree, inserting each at its sorted place. SearchFolder
 * normalises the folder and SearchFilesIn walks it twice: first all entries, to find and descend
 * into subfolders, then the entries matching the mask, to add files. Files of deeper folders are
 * therefore added before the folder's own. The abort flag and the stop request are checked between
 * entries, and the count so far is returned.
 */
#include "support/files/CFileInfoArray.h"

#include "support/files/PumpWaitingMessages.h"

#include <algorithm>
#include <cstring>

namespace {

// The test of a sort order: true when the new record goes before the
// existing one.
bool GoesBefore(const CFileInfo& added, const CFileInfo& existing, int sortOrder)
{
    // The comparisons include equality, so a new record goes in front of existing equal ones. An
    // unknown order never goes before, which appends the record.
    switch (sortOrder) {
    case sortSizeAscending: return existing.m_size >= added.m_size;
    case sortSizeDescending: return existing.m_size <= added.m_size;
    case sortPathAscending: return std::strcmp(existing.m_path, added.m_path) >= 0;
    case sortPathDescending: return std::strcmp(existing.m_path, added.m_path) <= 0;
    default: return false;
    }
}

// The file system's identity of a folder: volume serial and file index.
bool ReadFolderIdentity(const CString& folder, std::pair<DWORD, ULONGLONG>& identity)
{
    // Windows opens a folder handle only with FILE_FLAG_BACKUP_SEMANTICS; access 0 is enough to
    // query its information.
    HANDLE handle = ::CreateFileA(folder, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    BY_HANDLE_FILE_INFORMATION information;
    const bool read = ::GetFileInformationByHandle(handle, &information) != FALSE;
    ::CloseHandle(handle);
    if (!read)
        return false;
    identity = {information.dwVolumeSerialNumber,
                (ULONGLONG(information.nFileIndexHigh) << 32) | information.nFileIndexLow};
    return true;
}

}  // namespace

bool IsDotEntry(const WIN32_FIND_DATAA& data)
{
    // Following these two would lead the search back into the same folder or up to its parent.
    return std::strcmp(data.cFileName, ".") == 0 || std::strcmp(data.cFileName, "..") == 0;
}

bool IsAbortRequested(volatile LONG* abortFlag)
{
    return abortFlag != nullptr && *abortFlag != 0;
}

int CFileInfoArray::SearchFolder(CString folder, const CString& mask, BOOL recurse, int sortOrder, BOOL addFolders,
                                 volatile LONG* abortFlag, volatile LONG* counter)
{
    // Trimmed and given one backslash again, so "C:\" and "C:" both search "C:\".
    folder.TrimRight('\\');
    return SearchFilesIn(folder + "\\", mask, recurse, sortOrder, addFolders, abortFlag, counter);
}

int CFileInfoArray::SearchFilesIn(const CString& folder, const CString& mask, BOOL recurse, int sortOrder,
                                  BOOL addFolders, volatile LONG* abortFlag, volatile LONG* counter)
{
    int count = 0;
    WIN32_FIND_DATAA data;
    // Uses "*" and not the mask, since a mask such as "*.txt" would hide the subfolders to descend
    // into.
    HANDLE find = ::FindFirstFileA(folder + "*", &data);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            PumpUnlessSuppressed();
            // In a do-while loop, continue jumps to the condition, so the search still advances to
            // the next entry.
            if (IsDotEntry(data) || (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
                continue;
            NoteFolder(folder + data.cFileName);
            if (addFolders) {
                CFileInfo info;
                info.SetFromFindData(data, folder, 0);
                count += AddCounted(info, sortOrder, counter);
            }
            const CString subFolder = folder + data.cFileName + "\\";
            if (recurse && !IsStopRequested() && EnterFolder(subFolder)) {
                count += SearchFilesIn(subFolder, mask, recurse, sortOrder, addFolders, abortFlag, counter);
                // Paired with a successful EnterFolder only; a refused folder left nothing on the
                // trail to remove.
                LeaveFolder();
            }
        } while (!IsAbortRequested(abortFlag) && !IsStopRequested() && ::FindNextFileA(find, &data));
        ::FindClose(find);
    }
    // An abort may have come inside a subfolder, so it is tested again before the second pass.
    if (IsAbortRequested(abortFlag) || IsStopRequested())
        return count;
    find = ::FindFirstFileA(folder + mask, &data);
    if (find == INVALID_HANDLE_VALUE)
        return count;
    do {
        // Folders that match the mask were dealt with in the first pass and would otherwise be
        // added twice.
        if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
            continue;
        NoteFile(folder + data.cFileName);
        CFileInfo info;
        info.SetFromFindData(data, folder, 0);
        count += AddCounted(info, sortOrder, counter);
    } while (!IsAbortRequested(abortFlag) && !IsStopRequested() && ::FindNextFileA(find, &data));
    ::FindClose(find);
    return count;
}

INT_PTR CFileInfoArray::AddFile(const CString& path, int sortOrder)
{
    CFileInfo info;
    // A path that is not found still adds a record, with the default values.
    info.ReadFile(path, 0);
    return AddFileInfo(info, sortOrder);
}

INT_PTR CFileInfoArray::AddFileInfo(const CFileInfo& info, int sortOrder)
{
    // The position is right only if the existing records were added with the same order. With
    // sizes 10 and 30 ascending, a new 30 goes to index 1.
    for (INT_PTR index = 0; index < GetSize(); ++index) {
        if (GoesBefore(info, GetAt(index), sortOrder)) {
            InsertAt(index, info);
            return index;
        }
    }
    return Add(info);
}

void CFileInfoArray::PumpUnlessSuppressed() const
{
    if (!m_bNoMessagePumping)
        PumpWaitingMessages();
}

int CFileInfoArray::AddCounted(const CFileInfo& info, int sortOrder, volatile LONG* counter)
{
    AddFileInfo(info, sortOrder);
    // The increment is atomic, so another thread may read the counter while the search runs.
    if (counter != nullptr)
        ::InterlockedIncrement(counter);
    return 1;
}

bool CFileInfoArray::EnterFolder(const CString& folder)
{
    std::pair<DWORD, ULONGLONG> identity{0, 0};
    // A folder already on the trail, reached again through a link, is refused, which would
    // otherwise recurse without end. If the identity cannot be read the folder is entered anyway,
    // and the zero pair is pushed so that each true result adds one entry.
    if (ReadFolderIdentity(folder, identity) && std::find(m_trail.begin(), m_trail.end(), identity) != m_trail.end())
        return false;
    m_trail.push_back(identity);
    return true;
}
