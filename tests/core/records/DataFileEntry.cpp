/*
 * Finds the entry in the archive directory first, because the listed size decides how large the
 * buffer must be before the entry is unzipped into it.
 */
#include "tests/core/records/DataFileEntry.h"

#include "core/records/ProjectArchivePassword.h"
#include "support/zip/CQZUnzipToMemory.h"
#include "support/zip/CQZZipDir.h"
#include "support/zip/CQZZipEntryInfo.h"

bool ReadDataFileEntry(LPCSTR pszArchive, LPCSTR pszEntry, std::vector<BYTE>& bytes)
{
    CQZZipDir dir;
    if (dir.ReadDirectory(pszArchive, pszEntry, FALSE) != 0)
        return false;
    const CQZZipEntryInfo* pEntry = dir.FindEntry(pszEntry);
    if (!pEntry)
        return false;
    // The buffer is resized before the unzip, so after a failure it may hold zeros or part of the
    // entry; only a true result makes it usable.
    bytes.assign(pEntry->m_info.dwSize, 0);
    CQZUnzipToMemory unzip;
    unzip.m_bQuiet = TRUE;
    return unzip.Extract(pszArchive, pszEntry, bytes.data(), static_cast<DWORD>(bytes.size()),
                         ProjectArchivePassword()) == 0;
}
