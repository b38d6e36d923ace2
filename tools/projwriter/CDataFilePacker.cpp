#include "tools/projwriter/CDataFilePacker.h"

#include "core/records/ProjectArchivePassword.h"
#include "platform/zipkit/ZipKit.h"

#include <cstdio>
#include <new>

namespace {

// The folder part of a path, with its trailing separator; empty for none.
CString FolderOf(const CString& strPath)
{
    const int nSlash = strPath.ReverseFind('\\');
    const int nForward = strPath.ReverseFind('/');
    return strPath.Left((nSlash > nForward ? nSlash : nForward) + 1);
}

// Deletes the files matching the pattern; a folder matching it stays.
void DeleteMatching(const CString& strPattern)
{
    WIN32_FIND_DATAA found;
    HANDLE hFind = FindFirstFileA(strPattern, &found);
    if (hFind == INVALID_HANDLE_VALUE)
        return;
    const CString strFolder = FolderOf(strPattern);
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            DeleteFileA(strFolder + found.cFileName);
    } while (FindNextFileA(hFind, &found));
    FindClose(hFind);
}

// What a packing leaves on its way: the parts folder, the new data file and
// the zip kit's own temporary file beside it. The packing removes them as it
// ends, and first whatever a packing that was killed left behind.
void RemoveLeftovers(const CString& strFolder, const CString& strNew)
{
    DeleteMatching(strFolder + "\\*");
    RemoveDirectoryA(strFolder);
    DeleteFileA(strNew);
    DeleteMatching(strNew + ".????????");
}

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
    const CString strFolder = CString(pszDataFile) + ".parts";
    const CString strNew = CString(pszDataFile) + ".new";
    RemoveLeftovers(strFolder, strNew);
    try {
        const BOOL bWritten = Pack(strFolder, strNew, pszDataFile, strError);
        RemoveLeftovers(strFolder, strNew);
        return bWritten;
    } catch (...) {
        // An allocation failed on the way (in the kit too, which tells of
        // its own as the writer's other steps do).
        RemoveLeftovers(strFolder, strNew);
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
