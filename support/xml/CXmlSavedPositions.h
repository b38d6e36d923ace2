// Named positions of an XML document: a small hash table of names to
// element records.
#pragma once

#include "platform/afx/Afx.h"

#include <vector>

class CXmlElementIndex;

class CXmlSavedPositions
{
public:
    enum Kind {
        kindParentOnly,
        kindCurrent,
        kindCurrentWithChild,
    };

    // Stores the entry, replacing one of the same name.
    void Save(LPCTSTR name, int record, Kind kind);
    bool Find(LPCTSTR name, int& record, Kind& kind) const;
    // Drops the entries whose record is no longer in the index.
    void DropReleased(const CXmlElementIndex& index);
    void Clear();

private:
    struct Entry
    {
        CString name;
        int record;
        Kind kind;
    };

    static const int kBuckets = 7;
    static int Bucket(LPCTSTR name);

    std::vector<Entry> m_buckets[kBuckets];
};
