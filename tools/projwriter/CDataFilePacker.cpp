#include "tools/projwriter/CDataFilePacker.h"

#include "core/records/ProjectArchivePassword.h"
#include "platform/afx/ReplaceFile.h"
#include "platform/zipkit/ZipKit.h"
#include "tools/projwriter/FolderOf.h"

#include <cstdio>
#include <new>

namespace {

// Whatever the writer makes beside a data file is named with this prefix
// and the data file's name, so that it removes only what it made, never a
// file of the author's.
const char kOwnPrefix[] = "~projwriter.";

// The folder and the name joined into szPath; false where they do not fit,
// as a path cut short would name another file. It allocates nothing.
bool Joined(char (&szPath)[MAX_PATH], LPCSTR pszFolder, LPCSTR pszName)
{
    const int nLength = snprintf(szPath, sizeof szPath, "%s\\%s", pszFolder, pszName);
    return nLength > 0 && nLength < static_cast<int>(sizeof szPath);
}

// Removes the files in the folder, then the folder, or the file of that
// name. It allocates nothing, so that it can follow a failure to.
void Remove(LPCSTR pszPath)
{
    if (DeleteFileA(pszPath))
        return;
    char szPath[MAX_PATH];
    WIN32_FIND_DATAA found;
    HANDLE hFind = Joined(szPath, pszPath, "*") ? FindFirstFileA(szPath, &found) : INVALID_HANDLE_VALUE;
    if (hFind != INVALID_HANDLE_VALUE) {
        do {
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && Joined(szPath, pszPath, found.cFileName))
                DeleteFileA(szPath);
        } while (FindNextFileA(hFind, &found));
        FindClose(hFind);
    }
    RemoveDirectoryA(pszPath);
}

// Why the writer's file or folder of the path could not be made, with what
// is in the way where something of that name is.
CString CannotMake(const CString& strPath, LPCSTR pszWhat)
{
    CString strError;
    strError.Format("%s: cannot create the writer's %s", static_cast<LPCSTR>(strPath), pszWhat);
    const DWORD dwAttributes = GetFileAttributesA(strPath);
    if (dwAttributes == INVALID_FILE_ATTRIBUTES)
        return strError;
    const LPCSTR pszWay = (dwAttributes & FILE_ATTRIBUTE_DIRECTORY)  ? "a folder"
                          : (dwAttributes & FILE_ATTRIBUTE_READONLY) ? "a read-only file"
                                                                     : "a file";
    return strError + ": " + pszWay + " of this name is in the way";
}

// The writer's own files beside the data file "t.cdd":
// "~projwriter.t.cdd.lock", held open without sharing while the writing
// lasts, so that a second writer of the data file cannot open it, and
// deleted as it closes (the system closes it where the writer is killed);
// and the folder "~projwriter.t.cdd.work", made anew by the writer that
// holds the lock, with the parts in "parts" and the new data file "new"
// that the kit packs them into. However the writing ends, a throw included,
// the folder goes and the lock is released; what a killed writer left goes
// with the next writing.
class WriterFiles
{
public:
    explicit WriterFiles(const CString& strDataFile)
        : m_strOwn(FolderOf(strDataFile) + kOwnPrefix + strDataFile.Mid(FolderOf(strDataFile).GetLength()) + "."),
          m_strLock(m_strOwn + "lock"), m_strWork(m_strOwn + "work"), m_strParts(m_strWork + "\\parts"),
          m_strNew(m_strWork + "\\new")
    {}
    WriterFiles(const WriterFiles&) = delete;
    WriterFiles& operator=(const WriterFiles&) = delete;

    ~WriterFiles()
    {
        if (m_hLock == INVALID_HANDLE_VALUE)
            return;
        RemoveWork();
        CloseHandle(m_hLock);
    }

    // Takes the lock and makes the folder: FALSE with the reason, and
    // nothing touched where another writer holds the lock.
    BOOL Open(LPCSTR pszDataFile, CString& strError)
    {
        m_hLock = CreateFileA(m_strLock, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
        if (m_hLock == INVALID_HANDLE_VALUE) {
            if (GetLastError() == ERROR_SHARING_VIOLATION)
                strError.Format("%s is being written by another writer", pszDataFile);
            else
                strError = CannotMake(m_strLock, "lock file");
            return FALSE;
        }
        RemoveWork();
        for (const CString* pFolder : {&m_strWork, &m_strParts}) {
            if (!CreateDirectoryA(*pFolder, nullptr)) {
                strError = CannotMake(*pFolder, "folder");
                return FALSE;
            }
        }
        return TRUE;
    }

    const CString& Parts() const { return m_strParts; }
    const CString& New() const { return m_strNew; }

private:
    void RemoveWork() const
    {
        Remove(m_strParts);
        Remove(m_strWork);
    }

    const CString m_strOwn;
    const CString m_strLock;
    const CString m_strWork;
    const CString m_strParts;
    const CString m_strNew;
    HANDLE m_hLock = INVALID_HANDLE_VALUE;
};

}  // namespace

void CDataFilePacker::Add(LPCSTR pszEntry, std::vector<BYTE> bytes)
{
    m_streams.emplace_back(pszEntry, std::move(bytes));
}

BOOL CDataFilePacker::Write(LPCSTR pszDataFile, CString& strError) const
{
    // The kit packs files: the streams are written into the writer's own
    // folder under their entry names first, and packed into a new data file
    // that replaces the old one only once it is whole.
    WriterFiles files(pszDataFile);
    return files.Open(pszDataFile, strError) && Pack(files.Parts(), files.New(), pszDataFile, strError);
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
        throw std::bad_alloc();
    if (nResult != ZIP_OK) {
        strError.Format("%s: the zip kit failed with code %d", pszDataFile, nResult);
        return FALSE;
    }
    if (const char* pszWhy = ReplaceFileWithNew(pszDataFile, strNew)) {
        strError.Format("%s: %s", pszDataFile, pszWhy);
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
