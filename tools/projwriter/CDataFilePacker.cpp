#include "tools/projwriter/CDataFilePacker.h"

#include "core/records/ProjectArchivePassword.h"
#include "platform/zipkit/ZipKit.h"

#include <cstdio>
#include <new>

void CDataFilePacker::Add(LPCSTR pszEntry, std::vector<BYTE> bytes)
{
    m_streams.emplace_back(pszEntry, std::move(bytes));
}

BOOL CDataFilePacker::Write(LPCSTR pszDataFile, CString& strError) const
{
    // The kit packs files: the streams are written beside the data file
    // under their entry names first.
    const CString strFolder = CString(pszDataFile) + ".parts";
    bool bReplacing = false;
    try {
        const BOOL bWritten = Pack(strFolder, pszDataFile, bReplacing, strError);
        RemoveParts(strFolder);
        return bWritten;
    } catch (...) {
        // An allocation failed on the way (in the kit too, which tells of
        // its own as the writer's other steps do): neither the parts nor a
        // part-packed data file stay; a data file not yet replaced does.
        if (bReplacing)
            DeleteFileA(pszDataFile);
        RemoveParts(strFolder);
        throw;
    }
}

BOOL CDataFilePacker::Pack(const CString& strFolder, LPCSTR pszDataFile, bool& bReplacing, CString& strError) const
{
    CString strItems;
    if (!WriteParts(strFolder, strItems, strError))
        return FALSE;
    bReplacing = true;
    DeleteFileA(pszDataFile);
    ZIPCMDSTRUCT cmd = {};
    cmd.structSize = sizeof cmd;
    cmd.Function = ZIP_ADD;
    cmd.lpszZIPFile = pszDataFile;
    cmd.lpszItemList = strItems;
    cmd.compFactor = 9;
    cmd.noDirectoryNamesFlag = 1;
    cmd.noDirectoryEntriesFlag = 1;
    cmd.encryptFlag = 1;
    cmd.lpszEncryptCode = ProjectArchivePassword();
    const int nResult = ZipExecute(&cmd);
    if (nResult == ZIP_ERR_MEMORY)
        throw std::bad_alloc();
    if (nResult == ZIP_OK)
        return TRUE;
    DeleteFileA(pszDataFile);
    strError.Format("%s: the zip kit failed with code %d", pszDataFile, nResult);
    return FALSE;
}

BOOL CDataFilePacker::WriteParts(const CString& strFolder, CString& strItems, CString& strError) const
{
    if (!CreateDirectoryA(strFolder, nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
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

void CDataFilePacker::RemoveParts(const CString& strFolder) const
{
    for (const auto& stream : m_streams)
        DeleteFileA(strFolder + "\\" + stream.first);
    RemoveDirectoryA(strFolder);
}
