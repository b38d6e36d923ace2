/*
 * Lists what the source names and deletes it in two passes: files first, then folder records,
 * because a folder can go only once it is empty. BuildList has to run before DeleteFiles, as it
 * fills m_list and sets m_baseFolder, the limit below which folders may be removed. Both passes
 * share m_nDone and m_nTotal for the progress hook, whose 0 ends the run with a failure.
 */
#include "support/files/CQZLUADeleteFiles.h"

#include "support/files/AbbreviatePath.h"
#include "support/files/PumpWaitingMessages.h"

namespace {

const DWORD kHiddenOrSystem = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;

CString FullPath(const CString& path)
{
    char buffer[MAX_PATH];
    const DWORD length = ::GetFullPathNameA(path, MAX_PATH, buffer, nullptr);
    // When the call fails or the result does not fit the buffer, the path is used as given.
    CString full = length > 0 && length < MAX_PATH ? CString(buffer) : path;
    full.TrimRight('\\');
    return full;
}

CString ParentOf(const CString& path)
{
    const int backslash = path.ReverseFind('\\');
    // A path without a parent gives an empty string, which IsBelowBase refuses; that ends the
    // climb in RemoveFolderAndEmptyParents.
    return backslash > 0 ? path.Left(backslash) : CString();
}

}  // namespace

int CQZLUADeleteFiles::OnProgress(const CString& /*path*/, int /*done*/, int /*total*/)
{
    return 1;
}

int CQZLUADeleteFiles::Run(BOOL pumpMessages)
{
    m_bPumpMessages = pumpMessages;
    m_list.m_bNoMessagePumping = !pumpMessages;
    OnStatusText("Start deleting files");
    int result = resultDone;
    if (!ValidateSource()) {
        OnStatusText("Invalid source");
        result = resultInvalidSource;
    } else {
        BuildList();
        if (!DeleteFiles()) {
            OnStatusText("Failed to delete one or more files");
            result = resultFailed;
        }
    }
    OnStatusText("End deleting files");
    return result;
}

BOOL CQZLUADeleteFiles::ValidateSource()
{
    const char* failure = nullptr;
    if (m_source.IsEmpty())
        failure = "Source was empty";
    else if (m_source.GetLength() < 4)
        failure = "Source was less than 4 characters";
    else if (m_source.Right(1) == "\\")
        failure = "Source ends with a slash";
    else if (m_source[1] != ':' && m_source.Left(2) != "\\\\")
        failure = "Source did not have drive specifier";
    else if (m_source.FindOneOf("/\"<>|") >= 0)
        failure = "Source contains invalid character";
    if (failure == nullptr)
        return TRUE;
    OnStatusText(failure);
    return FALSE;
}

void CQZLUADeleteFiles::BuildList()
{
    m_list.RemoveAll();
    const int lastBackslash = m_source.ReverseFind('\\');
    const CString folder = m_source.Left(lastBackslash < 0 ? 0 : lastBackslash);
    const CString name = m_source.Mid(lastBackslash + 1);
    m_baseFolder = FullPath(folder);
    if (folder.IsEmpty() || name.IsEmpty())
        return;
    // Folder records are asked for only when recursing. The search enters sub-folders whatever
    // their names, so the second pass also tries folders in which no file matched, and removes
    // those that are empty.
    if (m_source.FindOneOf("*?") >= 0)
        m_list.SearchFolder(folder + "\\", name, m_bRecurse, sortAsFound, m_bRecurse, nullptr, nullptr);
    else
        m_list.AddFile(m_source, sortAsFound);
}

BOOL CQZLUADeleteFiles::DeleteFiles()
{
    BOOL result = TRUE;
    m_nTotal = static_cast<int>(m_list.GetSize());
    m_nDone = 0;
    for (INT_PTR index = 0; index < m_list.GetSize(); ++index) {
        const CFileInfo& entry = m_list[index];
        // A failure reaches the caller through result even when the loop goes on, so a later
        // success cannot hide it.
        if (!entry.IsFolder() && !DeleteFileEntry(entry, result))
            return result;
    }
    // A folder comes before its contents in the list: its own removal fails
    // at first and succeeds on the way up from its last emptied sub-folder.
    for (INT_PTR index = 0; index < m_list.GetSize(); ++index) {
        const CFileInfo& entry = m_list[index];
        if (!entry.IsFolder())
            continue;
        if (!ReportProgress(entry))
            return FALSE;
        RemoveFolderAndEmptyParents(entry.m_path);
    }
    return result;
}

bool CQZLUADeleteFiles::ReportProgress(const CFileInfo& entry)
{
    // Counting comes first, so the hook sees 1 for the first entry.
    ++m_nDone;
    return OnProgress(AbbreviateStatusPath(entry.m_path, m_nProgressTextLength), m_nDone, m_nTotal) != 0;
}

bool CQZLUADeleteFiles::DeleteFileEntry(const CFileInfo& entry, BOOL& result)
{
    OnStatusText(entry.m_path);
    const bool goOn = ReportProgress(entry);
    if (m_bPumpMessages)
        PumpWaitingMessages();
    if (!goOn) {
        result = FALSE;
        return false;
    }
    const DWORD attributes = ::GetFileAttributesA(entry.m_path);
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        OnStatusText("Delete failed");
        result = FALSE;
        return false;
    }
    if ((attributes & kHiddenOrSystem) != 0 && !m_bIncludeHiddenSystem) {
        --m_nTotal;
        return true;
    }
    // Read-only files cannot be deleted, so the attributes are cleared first; if that fails, no
    // deletion is tried.
    if (!::SetFileAttributesA(entry.m_path, FILE_ATTRIBUTE_NORMAL) || !::DeleteFileA(entry.m_path)) {
        OnStatusText("Delete failed");
        result = FALSE;
        // Only a failure at this step heeds m_bContinueAfterFailure; a stop by the hook or a file
        // that is already gone ends the run regardless.
        return m_bContinueAfterFailure != FALSE;
    }
    OnStatusText("Delete successful");
    // This is tried after each deleted file and fails without effect while the folder still holds
    // entries, so it takes hold with the last one.
    const CString folder = ParentOf(entry.m_path);
    if (m_bRemoveEmptiedFolders && IsBelowBase(folder))
        ::RemoveDirectoryA(folder);
    return true;
}

void CQZLUADeleteFiles::RemoveFolderAndEmptyParents(const CString& folder)
{
    if (!IsBelowBase(folder))
        return;
    ::RemoveDirectoryA(folder);
    // The system removes only empty folders: those that still hold entries
    // stay.
    for (CString parent = ParentOf(folder); IsBelowBase(parent); parent = ParentOf(parent))
        ::RemoveDirectoryA(parent);
}

bool CQZLUADeleteFiles::IsBelowBase(const CString& path) const
{
    if (path.IsEmpty() || m_baseFolder.IsEmpty())
        return false;
    // With the base "C:\in" the prefix is "C:\in\": "C:\in\sub" passes, "C:\in2\sub" does not
    // match, and "C:\in" itself is too short. Resolving the path first keeps "C:\in\..\other" from
    // passing as a folder below the base.
    const CString full = FullPath(path);
    const CString prefix = m_baseFolder + "\\";
    return full.GetLength() > prefix.GetLength() && full.Left(prefix.GetLength()).CompareNoCase(prefix) == 0;
}
