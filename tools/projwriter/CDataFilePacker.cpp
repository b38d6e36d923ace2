#include "tools/projwriter/CDataFilePacker.h"

#include "core/records/ProjectArchivePassword.h"
#include "platform/zipkit/ZipKit.h"
#include "tools/projwriter/FolderOf.h"

#include <cstdio>
#include <new>

namespace {

// Deletes the files matching the pattern in the folder; a folder matching
// it stays. It allocates nothing, so that it can follow a failure to.
void DeleteMatching(const CString& strFolder, LPCSTR pszPattern)
{
    char szPath[MAX_PATH];
    snprintf(szPath, sizeof szPath, "%s%s", static_cast<LPCSTR>(strFolder), pszPattern);
    WIN32_FIND_DATAA found;
    HANDLE hFind = FindFirstFileA(szPath, &found);
    if (hFind == INVALID_HANDLE_VALUE)
        return;
    do {
        snprintf(szPath, sizeof szPath, "%s%s", static_cast<LPCSTR>(strFolder), found.cFileName);
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            DeleteFileA(szPath);
    } while (FindNextFileA(hFind, &found));
    FindClose(hFind);
}

// What a packing leaves on its way: the parts folder, the new data file and
// the zip kit's own temporary file beside it ("<new>.<8 hex digits>"). The
// packing removes them as it ends, and first whatever a packing that was
// killed left behind.
struct Leftovers
{
    explicit Leftovers(const CString& strDataFile)
        : strParts(strDataFile + ".parts"), strPartsFolder(strParts + "\\"), strNew(strDataFile + ".new"),
          strBeside(FolderOf(strNew)), strTemporary(strNew.Mid(strBeside.GetLength()) + ".????????")
    {}

    void Remove() const
    {
        DeleteMatching(strPartsFolder, "*");
        RemoveDirectoryA(strParts);
        DeleteFileA(strNew);
        DeleteMatching(strBeside, strTemporary);
    }

    const CString strParts;
    const CString strPartsFolder;
    const CString strNew;
    const CString strBeside;
    const CString strTemporary;
};

}  // namespace

void CDataFilePacker::Add(LPCSTR pszEntry, std::vector<BYTE> bytes)
{
    m_streams.emplace_back(pszEntry, std::move(bytes));
}

BOOL CDataFilePacker::Write(LPCSTR pszDataFile, CString& strError) const
{
    // The kit packs files: the streams are written beside the data file
    // under their entry names first, and packed into a new data file that
    // replaces the old one only once it is whole.
    const Leftovers leftovers(pszDataFile);
    leftovers.Remove();
    try {
        const BOOL bWritten = Pack(leftovers.strParts, leftovers.strNew, pszDataFile, strError);
        leftovers.Remove();
        return bWritten;
    } catch (...) {
        // An allocation failed on the way (in the kit too, which tells of
        // its own as the writer's other steps do).
        leftovers.Remove();
        throw;
    }
}

BOOL CDataFilePacker::Pack(const CString& strFolder, const CString& strNew, LPCSTR pszDataFile, CString& strError) const
{
    CString strItems;
    if (!WriteParts(strFolder, strItems, strError))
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
    if (!MoveFileExA(strNew, pszDataFile, MOVEFILE_REPLACE_EXISTING)) {
        strError.Format("%s: cannot replace the file", pszDataFile);
        return FALSE;
    }
    return TRUE;
}

BOOL CDataFilePacker::WriteParts(const CString& strFolder, CString& strItems, CString& strError) const
{
    if (!CreateDirectoryA(strFolder, nullptr)) {
        strError.Format("%s: cannot create the folder", static_cast<LPCSTR>(strFolder));
        return FALSE;
    }
    for (const auto& stream : m_streams) {
        const CString strPath = strFolder + "\\" + stream.first;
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
