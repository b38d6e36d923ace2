/*
 * Carries out one file installation from the stored parameters. Install checks the source, makes
 * the destination folder, and for an existing destination decides whether to replace it, backs it
 * up if asked and tests that it can be deleted; only then does the copy engine run, and the shared
 * count follows a successful copy. Compare supplies the version and date verdict that
 * ShouldReplace weighs against the overwrite mode. Derived classes steer the run through
 * OnProgress and OnInstallStep.
 */
#include "support/system/CQZInstallFile.h"

#include "platform/afxwin/CWinApp.h"
#include "platform/afxwin/CWnd.h"
#include "support/files/CQZFolder.h"
#include "support/files/CreateFolderPath.h"
#include "support/files/FileIdentity.h"
#include "support/files/GetFileStatus.h"
#include "support/strings/VersionStrings.h"
#include "support/system/CInstallFileCopy.h"
#include "support/system/CQZGetFileVersionInfo.h"

#include <windows.h>

#include <vector>

const char CQZInstallFile::kSharedDllsKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs";

namespace {

const int kMaxBackupNumber = 2000;

bool Exists(const CString& path)
{
    return CQZFolder().PathExists(path) != FALSE;
}

// C:\App\a.dll gives C:\App, and a bare file name gives an empty folder; trailing backslashes go
// too, so callers add their own separator.
CString FolderOf(const CString& path)
{
    const int backslash = path.ReverseFind('\\');
    CString folder = backslash < 0 ? CString() : path.Left(backslash);
    folder.TrimRight('\\');
    return folder;
}

// 1 when the first is the higher version, -1 when the second is; 0 leaves
// the question open.
int CompareVersions(const CString& first, const CString& second, bool& decided, bool& firstNewer)
{
    const int comparison = CompareVersionStrings(first, second);
    decided = comparison != 0;
    firstNewer = comparison > 0;
    return comparison;
}

// A file whose status cannot be read gets 0 and so ranks as the oldest.
LONGLONG LastWriteTime(const CString& path)
{
    CFileStatus status;
    return GetFileStatus(path, status) ? static_cast<LONGLONG>(status.m_mtime.GetTime()) : 0;
}

}  // namespace

CQZInstallFile::CQZInstallFile()
    : m_title("Notice"), m_question("Do you want to overwrite the following file?"),
      m_sameNameMessage("The application would like to install a file, however a file with the same name already "
                        "exists on your system."),
      m_newerMessage("The application would like to install a file, however a NEWER file with the same name "
                     "already exists on your system.")
{}

int CQZInstallFile::OnProgress(const CString& /*source*/, const CString& /*destination*/, ULONGLONG /*bytesDone*/,
                               ULONGLONG /*totalBytes*/)
{
    return 1;
}

int CQZInstallFile::OnInstallStep(const CString& /*source*/, const CString& /*destination*/)
{
    return 1;
}

void CQZInstallFile::SetInstallParameters(LPCTSTR pszSource, LPCTSTR pszDestination, int overwriteMode, BOOL backup,
                                          BOOL sharedCount)
{
    m_source = pszSource;
    m_destination = pszDestination;
    m_nOverwriteMode = overwriteMode;
    m_bBackup = backup;
    m_bSharedCount = sharedCount;
}

void CQZInstallFile::SetPromptTexts(LPCTSTR pszTitle, LPCTSTR pszQuestion, LPCTSTR pszSameNameMessage,
                                    LPCTSTR pszNewerMessage)
{
    m_title = pszTitle;
    m_question = pszQuestion;
    m_sameNameMessage = pszSameNameMessage;
    m_newerMessage = pszNewerMessage;
}

int CQZInstallFile::Install()
{
    const int backslash = m_source.ReverseFind('\\');
    if (backslash < 0)
        return resultSourceHasNoFolder;
    if (!Exists(m_source))
        return resultNoSource;
    const CString folder = FolderOf(m_destination);
    if (m_destination.Find('\\') >= 0 && !CQZFolder().DoesExist(folder) && !CreateFolderPath(folder))
        return resultFolderFailed;
    if (Exists(m_destination)) {
        // Installed onto itself, in whatever spelling: the file stays.
        if (IsSameFile(m_source, m_destination) || IsProtectedFile(m_destination) || !ShouldReplace())
            return resultNotInstalled;
        if (m_bBackup) {
            const int backup = BackUp(m_source.Mid(backslash + 1));
            if (backup != resultInstalled)
                return backup;
        }
        // Tested after the backup, so a backup may remain although the installation stops here.
        if (!CanReplaceDestination())
            return resultDeleteFailed;
    }
    CInstallFileCopy copy(this);
    copy.m_source = m_source;
    copy.m_destination = m_destination;
    // Whether to overwrite was settled above, so the engine need not refuse an existing file.
    copy.m_bOverwrite = TRUE;
    if (copy.Run() != CQZLUACopyFiles::resultDone)
        return resultCopyFailed;
    if (m_bSharedCount)
        IncrementSharedCount(m_destination);
    return resultInstalled;
}

void CQZInstallFile::Compare(bool& decided, bool& sourceNewer) const
{
    CQZGetFileVersionInfo versions;
    const CString sourceProduct = versions.GetProductVersion(m_source);
    // An empty destination product version compares as zeros, so a source at 1.0 counts as newer
    // than a file without one. The file versions below are compared only if both exist.
    if (!sourceProduct.IsEmpty() &&
        CompareVersions(sourceProduct, versions.GetProductVersion(m_destination), decided, sourceNewer) != 0)
        return;
    const CString sourceFile = versions.GetFileVersion(m_source);
    const CString destinationFile = versions.GetFileVersion(m_destination);
    if (!sourceFile.IsEmpty() && !destinationFile.IsEmpty() &&
        CompareVersions(sourceFile, destinationFile, decided, sourceNewer) != 0)
        return;
    // Dates leave decided false, so a mode can tell a version verdict from a date verdict.
    decided = false;
    const LONGLONG sourceTime = LastWriteTime(m_source);
    LONGLONG destinationTime = LastWriteTime(m_destination);
    // File systems that keep two-second times round: one second later is
    // the same time.
    if (destinationTime == sourceTime + 1)
        destinationTime = sourceTime;
    sourceNewer = sourceTime > destinationTime;
}

bool CQZInstallFile::ShouldReplace()
{
    bool decided = false;
    bool sourceNewer = false;
    Compare(decided, sourceNewer);
    switch (m_nOverwriteMode) {
    // Only a version verdict against the source stops mode 0: equal versions with an older date
    // still replace, while mode 1 refuses them.
    case 0: return !decided || sourceNewer;
    case 1: return sourceNewer;
    case 2: return true;
    case 4: return AskUser(m_sameNameMessage);
    case 5:
        // A newer source skips the question, but OnInstallStep has the last word even after a yes.
        if (!sourceNewer && !AskUser(m_newerMessage))
            return false;
        return OnInstallStep(m_source, m_destination) != 0;
    case 6: return OnInstallStep(m_source, m_destination) != 0;
    // Mode 3 ends up here like any other unlisted mode: the existing file is kept.
    default: return false;
    }
}

bool CQZInstallFile::AskUser(const CString& message) const
{
    CString text;
    text.Format("%s\n\n%s\n\n%s", static_cast<LPCTSTR>(message), static_cast<LPCTSTR>(m_question),
                static_cast<LPCTSTR>(m_destination));
    CWnd* mainWindow = AfxGetMainWnd();
    // Only Yes agrees; No, or a box that could not be shown, keeps the existing file.
    return ::MessageBoxA(mainWindow != nullptr ? mainWindow->m_hWnd : nullptr, text, m_title,
                         MB_YESNO | MB_ICONQUESTION) == IDYES;
}

int CQZInstallFile::BackUp(const CString& sourceName) const
{
    const CString folder = FolderOf(m_destination);
    const CString prefix = folder.IsEmpty() ? CString() : folder + "\\";
    CString backup = prefix + sourceName + ".bak";
    for (int number = 1; number <= kMaxBackupNumber && Exists(backup); ++number)
        backup.Format("%s%s.bak%d", static_cast<LPCTSTR>(prefix), static_cast<LPCTSTR>(sourceName), number);
    // TRUE refuses to overwrite: if even .bak2000 is taken the copy fails, and no earlier backup
    // is lost.
    return ::CopyFileA(m_destination, backup, TRUE) ? resultInstalled : resultBackupFailed;
}

// The old file goes only when its complete replacement takes its name; here
// it is only asked whether it could go at all.
bool CQZInstallFile::CanReplaceDestination() const
{
    // Asking for DELETE access and closing again removes nothing; the open fails when, say,
    // another program holds the file without sharing deletion.
    HANDLE handle = ::CreateFileA(m_destination, DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, 0, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    ::CloseHandle(handle);
    return true;
}

bool CQZInstallFile::IsProtectedFile(const CString& path)
{
    using IsFileProtected = BOOL(WINAPI*)(HANDLE, LPCWSTR);
    // Looked up at run time, so a system without the library or the function simply reports the
    // path as unprotected.
    HMODULE library = ::LoadLibraryA("Sfc.dll");
    if (library == nullptr)
        return false;
    IsFileProtected isProtected =
        reinterpret_cast<IsFileProtected>(reinterpret_cast<void*>(::GetProcAddress(library, "SfcIsFileProtected")));
    bool result = false;
    // This first call only measures; with -1 as input length the result includes the terminator.
    const int length = ::MultiByteToWideChar(CP_ACP, 0, path, -1, nullptr, 0);
    if (isProtected != nullptr && length > 0) {
        std::vector<WCHAR> wide(length);
        if (::MultiByteToWideChar(CP_ACP, 0, path, -1, wide.data(), length) > 0)
            result = isProtected(nullptr, wide.data()) != FALSE;
    }
    ::FreeLibrary(library);
    return result;
}

void CQZInstallFile::IncrementSharedCount(const CString& path)
{
    HKEY key = nullptr;
    if (::RegOpenKeyExA(HKEY_LOCAL_MACHINE, kSharedDllsKey, 0, KEY_READ | KEY_WRITE, &key) != ERROR_SUCCESS)
        return;
    DWORD count = 0;
    DWORD type = 0;
    DWORD size = sizeof(count);
    // A missing value or one of another type counts as 0, so the path starts at 1; a stored 2
    // becomes 3.
    if (::RegQueryValueExA(key, path, nullptr, &type, reinterpret_cast<BYTE*>(&count), &size) != ERROR_SUCCESS ||
        type != REG_DWORD)
        count = 0;
    ++count;
    ::RegSetValueExA(key, path, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&count), sizeof(count));
    ::RegCloseKey(key);
}
