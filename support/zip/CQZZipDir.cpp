/*
 * Lists the matching entries of an archive in two stages: one kit call counts them, then one call
 * for each counted entry fills a new record. The list owns its records, so RemoveAll deletes them
 * before a new listing and on destruction, and pointers from FindEntry end there too.
 */
#include "support/zip/CQZZipDir.h"

#include <cstring>
#include <memory>

CQZZipDir::CQZZipDir() : m_entries(10) {}

CQZZipDir::~CQZZipDir()
{
    RemoveAll();
}

void CQZZipDir::RemoveAll()
{
    while (!m_entries.IsEmpty())
        delete m_entries.RemoveHead();
}

int CQZZipDir::ReadDirectory(CString archivePath, CString fileSpec, BOOL recurse)
{
    RemoveAll();
    const CString spec = QuotedZipSpec(fileSpec);
    UNZIPCMDSTRUCT cmd;
    memset(&cmd, 0, sizeof cmd);
    cmd.structSize = sizeof cmd;
    cmd.Function = UNZIP_COUNTNAMEDZIPMEMBERS;
    cmd.lpszZIPFile = archivePath;
    cmd.lpszFilespec = spec;
    cmd.quietFlag = 1;
    cmd.recurseFlag = recurse ? 1 : 0;
    const int result = UnzipExecute(&cmd);
    if (result != UNZIP_OK)
        return result;

    // A failed entry is left out; the listing as a whole still succeeded.
    const int32_t count = cmd.returnCount;
    // The count's record is used again, so archive, spec and flags stay the same for the entry
    // calls.
    cmd.Function = UNZIP_GETNEXTNAMEDZIPINFO;
    for (int32_t i = 0; i < count; ++i) {
        auto entry = std::make_unique<CQZZipEntryInfo>();
        cmd.zInfo = &entry->m_info;
        // Ownership passes to the list only on success; otherwise the unique_ptr deletes the
        // record.
        if (UnzipExecute(&cmd) == UNZIP_OK)
            m_entries.AddTail(entry.release());
    }
    return result;
}

CQZZipEntryInfo* CQZZipDir::FindEntry(CString name) const
{
    for (POSITION pos = m_entries.GetHeadPosition(); pos;) {
        auto* entry = static_cast<CQZZipEntryInfo*>(m_entries.GetNext(pos));
        if (name.CompareNoCase(entry->m_info.szName) == 0)
            return entry;
    }
    return nullptr;
}

CString QuotedZipSpec(CString spec)
{
    spec.Trim('"');
    return "\"" + spec + "\"";
}
