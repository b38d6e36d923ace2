// The directory of a zip archive as a list of entry records, in the order the
// kit reports them, with lookup by name.
#pragma once

#include "platform/afx/Afx.h"
#include "platform/afx/CObList.h"
#include "support/zip/CQZZipEntryInfo.h"

class CQZZipDir
{
public:
    CQZZipDir();
    virtual ~CQZZipDir();
    CQZZipDir(const CQZZipDir&) = delete;
    CQZZipDir& operator=(const CQZZipDir&) = delete;

    // Replaces the list with the entries matching the pattern (one name, or
    // wildcards; quotes around it are optional). 0, or the kit's unzip code;
    // the list is empty when the count fails.
    int ReadDirectory(CString archivePath, CString fileSpec, BOOL recurse);

    // The first entry whose whole stored name ("/" between folders) equals
    // the name ignoring case, or null. Valid until the next ReadDirectory.
    CQZZipEntryInfo* FindEntry(CString name) const;

    // The entries, each a CQZZipEntryInfo owned by this object.
    const CObList& GetEntries() const { return m_entries; }

private:
    void RemoveAll();

    CObList m_entries;
};

// Strips double quotes from both ends of a name or spec and encloses the rest
// in one pair, as the kit's name lists expect.
CString QuotedZipSpec(CString spec);
