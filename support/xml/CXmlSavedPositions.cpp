/*
 * Keeps names in small vectors chosen by a hash of the name, each with a record number and a kind.
 * Save and Find search only the bucket that Bucket picks, so a name is held at most once. The
 * entries do not follow changes in the element index by themselves: DropReleased has to run after
 * records are released, or Find would still return their numbers.
 */
#include "support/xml/CXmlSavedPositions.h"

#include "support/xml/CXmlElementIndex.h"

#include <algorithm>

int CXmlSavedPositions::Bucket(LPCTSTR name)
{
    // Bytes are taken as unsigned, so codes above 127 add positive values. The name "ab" gives 97
    // * 31 + 98 = 3105, and 3105 % 7 is bucket 4.
    unsigned hash = 0;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(name); *p; ++p)
        hash = hash * 31 + *p;
    return static_cast<int>(hash % kBuckets);
}

void CXmlSavedPositions::Save(LPCTSTR name, int record, Kind kind)
{
    std::vector<Entry>& bucket = m_buckets[Bucket(name)];
    for (Entry& entry : bucket) {
        if (entry.name == name) {
            entry.record = record;
            entry.kind = kind;
            return;
        }
    }
    // Buckets start with room for two and then grow to twice their size plus ten.
    if (bucket.size() == bucket.capacity())
        bucket.reserve(bucket.empty() ? 2 : bucket.capacity() * 2 + 10);
    bucket.push_back(Entry{CString(name), record, kind});
}

bool CXmlSavedPositions::Find(LPCTSTR name, int& record, Kind& kind) const
{
    for (const Entry& entry : m_buckets[Bucket(name)]) {
        if (entry.name == name) {
            record = entry.record;
            kind = entry.kind;
            return true;
        }
    }
    // The caller's record and kind are left as they were.
    return false;
}

void CXmlSavedPositions::DropReleased(const CXmlElementIndex& index)
{
    // Record 0 (the top level) is never released.
    auto released = [&index](const Entry& entry) { return entry.record && !index.IsLive(entry.record); };
    for (std::vector<Entry>& bucket : m_buckets)
        bucket.erase(std::remove_if(bucket.begin(), bucket.end(), released), bucket.end());
}

void CXmlSavedPositions::Clear()
{
    for (std::vector<Entry>& bucket : m_buckets)
        bucket.clear();
}
