/*
 * Adds a wildcard search for folders and gives the file search hooks that can stop it. File
 * searches go to the inherited walk, whose notes reach the hooks through NoteFolder and NoteFile;
 * a 0 from either sets m_bStop. Folder searches recurse on their own and keep the stop in a local
 * flag for each level.
 */
#include "support/files/CQZLUAFileInfoArray.h"

#include "support/files/AbbreviatePath.h"
#include "support/strings/Wildcard.h"

namespace {

const int kFolderHookPathLength = 47;

}  // namespace

int CQZLUAFileInfoArray::SearchFiles(const CString& folder, const CString& mask, BOOL recurse, int sortOrder,
                                     BOOL addFolders, volatile LONG* abortFlag, volatile LONG* counter)
{
    return SearchFilesIn(folder, mask, recurse, sortOrder, addFolders, abortFlag, counter);
}

int CQZLUAFileInfoArray::SearchFolders(const CString& folder, const CString& mask, BOOL recurse, int sortOrder,
                                       BOOL addFolders, volatile LONG* abortFlag, volatile LONG* counter)
{
    int count = 0;
    WIN32_FIND_DATAA data;
    // The folder has to end in a backslash. Everything is listed, not just the mask, so that
    // recursion also reaches matches below folders that do not match.
    HANDLE find = ::FindFirstFileA(folder + "*", &data);
    if (find == INVALID_HANDLE_VALUE)
        return count;
    bool stop = false;
    do {
        PumpUnlessSuppressed();
        // In this loop continue jumps to the condition below, which fetches the next entry.
        if (IsDotEntry(data) || (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
            continue;
        const CString path = folder + data.cFileName;
        // The answer is acted on at the end of the round, so the folder at hand is still matched
        // and searched.
        stop = OnSearchFolder(AbbreviateSearchPath(path, kFolderHookPathLength)) == 0;
        if (WildcardMatchString(data.cFileName, mask)) {
            CFileInfo info;
            info.SetFromFindData(data, folder, 0);
            count += AddCounted(info, sortOrder, counter);
        }
        // LeaveFolder must follow only a successful EnterFolder, or the trail would lose an outer
        // folder.
        if (recurse && EnterFolder(path + "\\")) {
            count += SearchFolders(path + "\\", mask, recurse, sortOrder, addFolders, abortFlag, counter);
            LeaveFolder();
        }
    } while (!IsAbortRequested(abortFlag) && !stop && ::FindNextFileA(find, &data));
    ::FindClose(find);
    return count;
}

int CQZLUAFileInfoArray::OnSearchFolder(const CString& /*path*/)
{
    return 1;
}

int CQZLUAFileInfoArray::OnFileFound(const CString& /*path*/)
{
    return 1;
}

// A stop is final: no later answer takes it back.
void CQZLUAFileInfoArray::NoteFolder(const CString& path)
{
    if (OnSearchFolder(path) == 0)
        m_bStop = TRUE;
}

void CQZLUAFileInfoArray::NoteFile(const CString& path)
{
    if (OnFileFound(path) == 0)
        m_bStop = TRUE;
}
