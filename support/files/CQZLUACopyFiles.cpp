/*
 * Runs one copy or move in a fixed order: the source is checked, the destination examined and
 * checked, the list built, and only then is data touched; a step that fails ends the run with its
 * own result code. CopyFiles relies on what the earlier steps left in m_list and
 * m_bDestinationIsFile. A file goes through CopyOneFile, which chooses between skipping and
 * copying, then CopyData, which fills a temporary file and renames it over the target. The byte
 * counters are fields shared by these steps and shown to the progress hook block by block. A move
 * is a copy followed by deletion of the source.
 */
#include "support/files/CQZLUACopyFiles.h"

#include "support/files/CQZFolder.h"
#include "support/files/CreateFolderPath.h"
#include "support/files/FileIdentity.h"

#include <vector>

namespace {

const DWORD kHiddenOrSystem = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;

bool Exists(const CString& path)
{
    return CQZFolder().PathExists(path) != FALSE;
}

bool IsFolder(const CString& path)
{
    return CQZFolder().DoesExist(path) != FALSE;
}

bool HasWildcards(const CString& path)
{
    return path.FindOneOf("*?") >= 0;
}

bool HasDriveOrShare(const CString& path)
{
    // Both validators test the length before calling this, so index 1 lies within the string.
    return path[1] == ':' || path.Left(2) == "\\\\";
}

CString WithoutTrailingBackslashes(const CString& path)
{
    CString trimmed = path;
    trimmed.TrimRight('\\');
    return trimmed;
}

// The part before the last backslash; empty without one.
CString FolderOf(const CString& path)
{
    const int backslash = path.ReverseFind('\\');
    return backslash < 0 ? CString() : path.Left(backslash);
}

bool EnsureFolderOf(const CString& target)
{
    const CString folder = FolderOf(target);
    if (folder.IsEmpty())
        return false;
    return IsFolder(folder) || CreateFolderPath(folder);
}

// An empty file of a unique name in the target's folder.
CString TemporaryNameBeside(const CString& target)
{
    char name[MAX_PATH];
    CString folder = FolderOf(target);
    // The backslash is put back because the folder of "C:\a.txt" comes out as "C:", which Windows
    // reads as the current folder of that drive, not its root.
    if (folder.IsEmpty() || !::GetTempFileNameA(folder + "\\", "qzc", 0, name))
        return CString();
    return name;
}

// The complete copy takes the target's name; an old file there is replaced
// only now, and keeps its attributes when that fails.
bool ReplaceTarget(const CString& temporary, const CString& target)
{
    const DWORD oldAttributes = ::GetFileAttributesA(target);
    // MoveFileExA does not replace a read-only file, so the old file's attributes have to be
    // cleared before the move.
    if (oldAttributes != INVALID_FILE_ATTRIBUTES)
        ::SetFileAttributesA(target, FILE_ATTRIBUTE_NORMAL);
    if (::MoveFileExA(temporary, target, MOVEFILE_REPLACE_EXISTING))
        return true;
    if (oldAttributes != INVALID_FILE_ATTRIBUTES)
        ::SetFileAttributesA(target, oldAttributes);
    return false;
}

}  // namespace

int CQZLUACopyFiles::OnProgress(const CString& /*source*/, const CString& /*destination*/, ULONGLONG /*bytesDone*/,
                                ULONGLONG /*totalBytes*/, ULONGLONG /*fileBytesDone*/, ULONGLONG /*fileSize*/)
{
    return 1;
}

int CQZLUACopyFiles::Run()
{
    OnStatusText(m_bMove ? "Start moving files" : "Start copying files");
    const int result = RunSteps();
    OnStatusText(m_bMove ? "End moving files" : "End copying files");
    return result;
}

int CQZLUACopyFiles::RunSteps()
{
    if (!ValidateSource()) {
        OnStatusText("Invalid source");
        return resultInvalidSource;
    }
    BOOL destinationIsFile = FALSE;
    // This comes before ValidateDestination because that check needs to know whether the
    // destination is a file. An empty destination or a missing folder therefore ends the run here,
    // with resultNoDestinationFolder.
    if (!ExamineDestination(destinationIsFile)) {
        OnStatusText("The destination directory doesn't exist");
        return resultNoDestinationFolder;
    }
    m_bDestinationIsFile = destinationIsFile;
    if (!ValidateDestination(destinationIsFile)) {
        OnStatusText("Invalid destination");
        return resultInvalidDestination;
    }
    BuildList();
    if (!HasSourceFile()) {
        OnStatusText("The source file(s) doesn't exist");
        return resultNoSourceFile;
    }
    return CopyFiles() ? resultDone : resultFailed;
}

BOOL CQZLUACopyFiles::ValidateSource()
{
    const char* failure = nullptr;
    if (m_source.IsEmpty())
        failure = "Source was empty";
    else if (m_source.GetLength() < 4)
        failure = "Source was less than 4 characters";
    else if (!HasDriveOrShare(m_source))
        failure = "Source did not have drive specifier";
    else if (m_source.Right(1) == "\\")
        failure = "Source ends with a slash";
    else if (m_source.FindOneOf("/\"<>|") >= 0)
        failure = "Source contains invalid character";
    if (failure == nullptr)
        return TRUE;
    OnStatusText(failure);
    return FALSE;
}

BOOL CQZLUACopyFiles::ValidateDestination(BOOL destinationIsFile)
{
    const char* failure = nullptr;
    if (m_destination.IsEmpty())
        failure = "Destination was empty";
    else if (m_destination.GetLength() < 2)
        failure = "Destination was less than 2 characters";
    else if (!HasDriveOrShare(m_destination))
        failure = "Destination did not have drive specifier";
    else if (m_destination.FindOneOf("/*?<>|") >= 0)
        failure = "Destination contains invalid character";
    else if (HasWildcards(m_source) && destinationIsFile)
        failure = "Source includes wildcards but destination has a file name at the end";
    if (failure == nullptr)
        return TRUE;
    OnStatusText(failure);
    return FALSE;
}

bool CQZLUACopyFiles::ExamineDestination(BOOL& destinationIsFile) const
{
    destinationIsFile = FALSE;
    if (m_destination.IsEmpty())
        return false;
    // A trailing backslash asks for a folder, so the path has to exist already and is not taken as
    // a new file name.
    if (m_destination.Right(1) == "\\")
        return Exists(m_destination);
    const DWORD attributes = ::GetFileAttributesA(m_destination);
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        destinationIsFile = (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
        return true;
    }
    // Nothing exists under this name, so it is taken as a file to be created, provided its folder
    // exists: "D:\out\new" becomes a file when "D:\out\" is there. The backslash stays in the
    // tested path so that "D:\new" tests the root "D:\".
    destinationIsFile = TRUE;
    const int backslash = m_destination.ReverseFind('\\');
    return backslash >= 0 && IsFolder(m_destination.Left(backslash + 1));
}

void CQZLUACopyFiles::BuildList()
{
    m_list.RemoveAll();
    // "C:\in\*.txt" splits into the folder "C:\in" and the name "*.txt". With either part empty
    // the list stays empty, which RunSteps reports as a missing source file.
    const int backslash = m_source.ReverseFind('\\');
    const CString folder = m_source.Left(backslash < 0 ? 0 : backslash);
    const CString name = m_source.Mid(backslash + 1);
    if (folder.IsEmpty() || name.IsEmpty())
        return;
    // Folder records are left out: CopyEntries makes target folders from the paths of the files,
    // so a sub-folder without a matching file is not recreated.
    if (HasWildcards(m_source))
        m_list.SearchFolder(folder + "\\", name, m_bRecurse, sortAsFound, FALSE, nullptr, nullptr);
    else
        m_list.AddFile(m_source, sortAsFound);
}

bool CQZLUACopyFiles::HasSourceFile() const
{
    for (INT_PTR index = 0; index < m_list.GetSize(); ++index)
        if (!m_list[index].IsFolder())
            return true;
    return false;
}

CString CQZLUACopyFiles::SourceFolder() const
{
    // A source written as "C:\in\\*.txt" leaves "C:\in\" after the split. Trimming gives the plain
    // "C:\in" that CopyEntries cuts off as a prefix and RemoveMovedSource compares with.
    return WithoutTrailingBackslashes(FolderOf(m_source));
}

BOOL CQZLUACopyFiles::CopyFiles()
{
    const bool succeeded = m_bDestinationIsFile ? CopySingleFile() : CopyEntries();
    // The total is passed as the bytes done too, so the last report shows a full count even after
    // a failure. Its answer is ignored because no file is at hand to cancel.
    OnProgress(CString(), CString(), m_totalBytes, m_totalBytes, 0, 0);
    return succeeded;
}

bool CQZLUACopyFiles::CopySingleFile()
{
    CString line;
    line.Format("Copying \"%s\"", static_cast<LPCTSTR>(m_source));
    OnStatusText(line);
    // Record 0 is the source itself: ValidateDestination refuses wildcards with a file
    // destination, and HasSourceFile has shown that the list is not empty. A direct call of
    // CopyFiles needs the same conditions.
    m_totalBytes = m_list[0].m_size;
    const bool copied = CopyOneFile(m_source, m_destination, m_list[0].m_size);
    OnStatusText(copied ? "Copy successful" : "Copy failed");
    return copied;
}

bool CQZLUACopyFiles::CopyEntries()
{
    // The sum is complete before the first copy, so the hook sees a total for the whole set from
    // the first block on.
    m_totalBytes = 0;
    for (INT_PTR index = 0; index < m_list.GetSize(); ++index)
        m_totalBytes += m_list[index].m_size;
    const CString sourceFolder = SourceFolder();
    const CString destinationFolder = WithoutTrailingBackslashes(m_destination);
    bool succeeded = true;
    for (INT_PTR index = 0; index < m_list.GetSize(); ++index) {
        const CFileInfo& entry = m_list[index];
        CString line;
        line.Format("Copying \"%s\"", static_cast<LPCTSTR>(entry.m_path));
        OnStatusText(line);
        CString relative = entry.m_path;
        // The part below the source folder is kept to rebuild the tree: with the source
        // "C:\in\*.txt" and the destination "D:\out", "C:\in\sub\a.txt" becomes "sub\a.txt" and
        // goes to "D:\out\sub\a.txt".
        if (relative.Left(sourceFolder.GetLength()).CompareNoCase(sourceFolder) == 0) {
            relative = relative.Mid(sourceFolder.GetLength());
            relative.TrimLeft('\\');
        }
        const CString target = destinationFolder + "\\" + relative;
        const bool copied =
            EnsureFolderOf(target) ? CopyOneFile(entry.m_path, target, entry.m_size) : Skip(entry.m_size, false);
        OnStatusText(copied ? "Copy successful" : "Copy failed");
        if (copied)
            continue;
        // One failure settles the result even if later files succeed. A cancel by the hook arrives
        // here as a failure too, so with m_bContinueAfterFailure it gives up only the file at hand
        // and the loop takes the next one.
        succeeded = false;
        if (!m_bContinueAfterFailure)
            break;
    }
    return succeeded;
}

bool CQZLUACopyFiles::Skip(ULONGLONG size, bool succeeded)
{
    // The total is unsigned, so the subtraction stops at zero: 100 less 30 gives 70, but 100 less
    // 300 gives 0 and does not wrap to a huge number.
    m_totalBytes -= size < m_totalBytes ? size : m_totalBytes;
    return succeeded;
}

bool CQZLUACopyFiles::CopyOneFile(const CString& source, const CString& target, ULONGLONG size)
{
    const DWORD attributes = ::GetFileAttributesA(source);
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return Skip(size, false);
    // Either attribute is enough to skip the file, and the skip counts as a success, so it does
    // not end the run.
    if ((attributes & kHiddenOrSystem) != 0 && !m_bIncludeHiddenSystem)
        return Skip(size, true);
    // A file copied onto itself, in whatever spelling, is already there.
    if (Exists(target) && (!m_bOverwrite || IsSameFile(source, target)))
        return Skip(size, true);
    if (!CopyData(source, target))
        return false;
    // The source is deleted only after a complete copy. Skipped files have returned above, which
    // matters most for a file moved onto itself: deleting it here would destroy the sole copy. If
    // the deletion fails the file counts as failed, though its target is complete.
    return !m_bMove || RemoveMovedSource(source);
}

bool CQZLUACopyFiles::CopyData(const CString& source, const CString& target)
{
    // This count starts again for each file, while m_bytesDone runs on across the set.
    m_fileBytesDone = 0;
    HANDLE from = ::CreateFileA(source, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (from == INVALID_HANDLE_VALUE)
        return false;
    // The size serves the progress hook only; it stays 0 if the query fails, and the copy still
    // finds the end of the file by reading.
    LARGE_INTEGER size = {};
    ::GetFileSizeEx(from, &size);
    m_fileSize = static_cast<ULONGLONG>(size.QuadPart);
    const CString temporary = TemporaryNameBeside(target);
    HANDLE to = temporary.IsEmpty() ? INVALID_HANDLE_VALUE
                                    : ::CreateFileA(temporary, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    bool copied = to != INVALID_HANDLE_VALUE && CopyChunks(from, to, source, target);
    if (copied) {
        // The times are set after the last write, since writing would change them again, and while
        // both handles are still open.
        FILETIME creation, access, write;
        if (::GetFileTime(from, &creation, &access, &write))
            ::SetFileTime(to, &creation, &access, &write);
    }
    if (to != INVALID_HANDLE_VALUE)
        ::CloseHandle(to);
    ::CloseHandle(from);
    // Both handles are closed by now; the temporary file was opened without sharing, so an open
    // handle would block the rename.
    copied = copied && ReplaceTarget(temporary, target);
    if (copied)
        ::SetFileAttributesA(target, ::GetFileAttributesA(source) & 0xFF);
    else if (!temporary.IsEmpty())
        ::DeleteFileA(temporary);
    return copied;
}

// The hook sees the same blocks as if the data moved block by block: a file
// whose length is a whole number of blocks ends with one empty block.
bool CQZLUACopyFiles::CopyChunks(HANDLE from, HANDLE to, const CString& source, const CString& target)
{
    // A file of 20000 bytes arrives in one read and is reported as 8192, 8192 and 3616; the short
    // block sets complete, and the loop ends after the write. A file of 16384 bytes gives two
    // whole blocks, so a second read returns 0 bytes and the empty block ends the loop.
    std::vector<char> chunk(kChunkSize);
    for (bool complete = false; !complete;) {
        DWORD read = 0;
        if (!::ReadFile(from, chunk.data(), kChunkSize, &read, nullptr))
            return false;
        if (!ReportBlocks(read, source, target, complete))
            return false;
        DWORD written = 0;
        if (read > 0 && (!::WriteFile(to, chunk.data(), read, &written, nullptr) || written != read))
            return false;
    }
    return true;
}

bool CQZLUACopyFiles::ReportBlocks(DWORD chunkLength, const CString& source, const CString& target, bool& complete)
{
    DWORD offset = 0;
    // The body runs at least once, so a read of 0 bytes still yields its one empty block and sets
    // complete.
    do {
        const DWORD length = chunkLength - offset < DWORD(kBlockSize) ? chunkLength - offset : DWORD(kBlockSize);
        offset += length;
        m_bytesDone += length;
        m_fileBytesDone += length;
        if (OnProgress(source, target, m_bytesDone, m_totalBytes, m_fileBytesDone, m_fileSize) == 0)
            return false;
        m_pump.Poll();
        // This relies on kChunkSize being a whole multiple of kBlockSize, here 128 blocks.
        // Otherwise a full chunk would end in a short block and the copy would stop before the end
        // of the file.
        complete = length < DWORD(kBlockSize);
    } while (offset < chunkLength);
    return true;
}

bool CQZLUACopyFiles::RemoveMovedSource(const CString& source)
{
    // DeleteFileA refuses read-only files, so the attributes are cleared first.
    if (!::SetFileAttributesA(source, FILE_ATTRIBUTE_NORMAL)) {
        OnStatusText("Failed to set source file attribute to normal durign move");
        return false;
    }
    if (!::DeleteFileA(source)) {
        OnStatusText("Failed to delete file after copy");
        return false;
    }
    // Only the one level, and only when the deletion emptied it: the
    // system removes no folder that still holds entries.
    const CString folder = FolderOf(source);
    // For "C:\in\*.txt" an emptied "C:\in\sub" goes, but "C:\in" itself stays. The outcome is not
    // checked, as the file has already been moved.
    if (folder.CompareNoCase(SourceFolder()) != 0)
        ::RemoveDirectoryA(folder);
    return true;
}
