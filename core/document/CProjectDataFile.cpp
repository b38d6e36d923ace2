/*
 * Unzips one entry of the data file into a byte vector and turns a failure into a result code or a
 * start-up message. Extract reads the directory, finds the entry, checks its size and only then
 * allocates and unzips.
 */
#include "core/document/CProjectDataFile.h"

#include "core/records/ProjectArchivePassword.h"
#include "platform/zipkit/ZipKit.h"
#include "support/zip/CQZUnzipToMemory.h"
#include "support/zip/CQZZipDir.h"

// The vector is filled only on ok and is empty after a failure. The size comes from the directory
// and is checked before the allocation; exactly 268435456 bytes still passes.
CProjectDataFile::Result CProjectDataFile::Extract(const CString& strPath, LPCSTR pszEntry, std::vector<BYTE>& bytes)
{
    bytes.clear();
    CQZZipDir dir;
    if (dir.ReadDirectory(strPath, pszEntry, FALSE) != 0)
        return noDirectory;
    const CQZZipEntryInfo* pEntry = dir.FindEntry(pszEntry);
    if (pEntry == nullptr)
        return noEntry;
    const DWORD dwSize = pEntry->m_info.dwSize;
    if (dwSize > kMaxStreamSize)
        return notExtracted;
    // One spare byte, so an empty entry still has a buffer to unzip into.
    bytes.resize(static_cast<size_t>(dwSize) + 1);
    CQZUnzipToMemory unzip;
    unzip.m_bQuiet = TRUE;
    const int nResult = unzip.Extract(strPath, pszEntry, bytes.data(), dwSize, ProjectArchivePassword());
    if (nResult != 0) {
        bytes.clear();
        return nResult == UNZIP_ERR_BAD_KEY ? wrongPassword : notExtracted;
    }
    // Drops the spare byte: an entry of size 0 had a buffer of 1 and ends as an empty vector with
    // ok.
    bytes.resize(dwSize);
    return ok;
}

// On success strError keeps its former text.
BOOL CProjectDataFile::ExtractProjectStream(const CString& strPath, std::vector<BYTE>& bytes, CString& strError)
{
    switch (Extract(strPath, "_proj.dat", bytes)) {
    case noDirectory: strError = "Failed to get archive directory listing."; return FALSE;
    case noEntry: strError = "Failed to find project file in archive."; return FALSE;
    case notExtracted: strError = "Failed to extract project file to memory."; return FALSE;
    case wrongPassword:
        strError = "Failed to extract project file to memory.\n\nThe data file is not locked with this engine's "
                   "password: it was made for another engine.";
        return FALSE;
    case ok: break;
    }
    return TRUE;
}
