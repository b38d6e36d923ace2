// A hash map from keys to values. The bucket table grows with the count,
// so lookups stay constant-time; the order of GetNextAssoc is unspecified.
#pragma once

#include "platform/afx/CInvalidArgException.h"
#include "platform/afx/CList.h"
#include "platform/afx/CObject.h"
#include "platform/afx/HashKey.h"

#include <vector>

// Each bucket heads a singly linked chain of heap entries. There is no table until the first
// insertion or InitHashTable. Growth relinks the entries without copying them, so a reference to a
// value stays valid until that entry is removed.
template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
class CMap : public CObject
{
public:
    // Construction. The block size is accepted for the familiar signature.
    explicit CMap(INT_PTR nBlockSize = 10) { (void)nBlockSize; }
    ~CMap() override { RemoveAll(); }

    // Attributes
    INT_PTR GetCount() const { return m_nCount; }
    INT_PTR GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }
    UINT GetHashTableSize() const { return static_cast<UINT>(m_buckets.size()); }
    BOOL Lookup(ARG_KEY key, VALUE& rValue) const;

    // Operations
    VALUE& operator[](ARG_KEY key);  // adds a default value when missing
    // A new key first gets a default value and is then assigned, so VALUE needs both operations.
    void SetAt(ARG_KEY key, ARG_VALUE newValue) { (*this)[key] = newValue; }
    BOOL RemoveKey(ARG_KEY key);
    void RemoveAll();
    // Sizes the bucket table ahead of a known number of entries.
    void InitHashTable(UINT nHashSize, BOOL bAllocNow = TRUE);

    // Iteration: the entry just returned may be removed.
    POSITION GetStartPosition() const { return m_nCount == 0 ? nullptr : FirstFrom(0); }
    // Adding keys during an iteration may rehash the table, after which entries can be missed or
    // seen twice.
    void GetNextAssoc(POSITION& rNextPosition, KEY& rKey, VALUE& rValue) const;

private:
    struct CAssoc : __POSITION
    {
        CAssoc* pNext;
        // The full hash, before the modulo. Rehash places entries by it without hashing keys
        // again.
        UINT nHashValue;
        KEY key;
        VALUE value;
    };

    static const UINT kDefaultHashSize = 17;

    // Needs a table with at least one bucket, as the modulo would otherwise divide by zero. The
    // pointer goes stale when Rehash replaces the table.
    CAssoc** BucketOf(UINT nHash) { return &m_buckets[nHash % m_buckets.size()]; }
    CAssoc* Find(ARG_KEY key, UINT nHash) const;
    CAssoc* FirstFrom(size_t nBucket) const;
    void Rehash(size_t nBuckets);

    std::vector<CAssoc*> m_buckets;
    INT_PTR m_nCount = 0;
};

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
typename CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::CAssoc* CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::Find(ARG_KEY key,
                                                                                                  UINT nHash) const
{
    if (m_buckets.empty())
        return nullptr;
    for (CAssoc* p = m_buckets[nHash % m_buckets.size()]; p; p = p->pNext) {
        // Comparing the stored hashes first spares a key comparison for entries that merely share
        // the bucket.
        if (p->nHashValue == nHash && p->key == key)
            return p;
    }
    return nullptr;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
typename CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::CAssoc*
CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::FirstFrom(size_t nBucket) const
{
    // A start past the last bucket is allowed and gives null; GetNextAssoc relies on this to end.
    for (; nBucket < m_buckets.size(); ++nBucket) {
        if (m_buckets[nBucket])
            return m_buckets[nBucket];
    }
    return nullptr;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
BOOL CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::Lookup(ARG_KEY key, VALUE& rValue) const
{
    CAssoc* pAssoc = Find(key, HashKey(key));
    // A missing key leaves rValue untouched.
    if (!pAssoc)
        return FALSE;
    rValue = pAssoc->value;
    return TRUE;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
VALUE& CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::operator[](ARG_KEY key)
{
    UINT nHash = HashKey(key);
    if (CAssoc* pAssoc = Find(key, nHash))
        return pAssoc->value;
    // Grows once there are two entries per bucket. A table of 17 holds 34 entries; adding the 35th
    // finds a count of 34 and rebuilds with 17 * 2 + 1 = 35 buckets. The added one keeps the new
    // size odd.
    if (m_buckets.empty() || static_cast<size_t>(m_nCount) >= m_buckets.size() * 2)
        Rehash(m_buckets.empty() ? kDefaultHashSize : m_buckets.size() * 2 + 1);
    // Looked up only now, since Rehash may have replaced the table. The new entry becomes the head
    // of its chain.
    CAssoc** pBucket = BucketOf(nHash);
    *pBucket = new CAssoc{{}, *pBucket, nHash, KEY(key), VALUE{}};
    // Counted after the allocation and the copies, so a throw there leaves the count right.
    ++m_nCount;
    return (*pBucket)->value;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
BOOL CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::RemoveKey(ARG_KEY key)
{
    if (m_buckets.empty())
        return FALSE;
    UINT nHash = HashKey(key);
    // pLink is the address of the link that leads to the entry, either the bucket slot or the
    // previous entry's pNext. Unlinking the first entry is therefore the same as unlinking a later
    // one.
    for (CAssoc** pLink = BucketOf(nHash); *pLink; pLink = &(*pLink)->pNext) {
        CAssoc* pAssoc = *pLink;
        if (pAssoc->nHashValue == nHash && pAssoc->key == key) {
            *pLink = pAssoc->pNext;
            delete pAssoc;
            --m_nCount;
            return TRUE;
        }
    }
    return FALSE;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::RemoveAll()
{
    // A reference to the slot itself, so the loop leaves it null.
    for (CAssoc*& pHead : m_buckets) {
        while (pHead) {
            CAssoc* pNext = pHead->pNext;
            delete pHead;
            pHead = pNext;
        }
    }
    // The table goes too: the next insertion starts again at the default size, and a size set by
    // InitHashTable is lost.
    m_buckets.clear();
    m_nCount = 0;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::InitHashTable(UINT nHashSize, BOOL bAllocNow)
{
    (void)bAllocNow;
    // Zero is ignored, as a table without buckets could not hold existing entries.
    if (nHashSize > 0)
        Rehash(nHashSize);
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::Rehash(size_t nBuckets)
{
    // Allocated before the swap, so running out of memory leaves the map unchanged. After the
    // swap, old holds the previous table.
    std::vector<CAssoc*> old(nBuckets, nullptr);
    old.swap(m_buckets);
    for (CAssoc* pAssoc : old) {
        while (pAssoc) {
            // Saved before pNext is redirected into the new chain.
            CAssoc* pNext = pAssoc->pNext;
            // BucketOf now uses the new size: hash 40 moves from bucket 6 of 17 to bucket 5 of 35.
            CAssoc** pBucket = BucketOf(pAssoc->nHashValue);
            pAssoc->pNext = *pBucket;
            *pBucket = pAssoc;
            pAssoc = pNext;
        }
    }
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::GetNextAssoc(POSITION& rNextPosition, KEY& rKey, VALUE& rValue) const
{
    if (!rNextPosition)
        AfxThrowInvalidArgException();
    const CAssoc* pAssoc = static_cast<const CAssoc*>(rNextPosition);
    rKey = pAssoc->key;
    rValue = pAssoc->value;
    // At the end of a chain the search goes on in the following bucket. The successor is found
    // before returning, which is why the caller may remove the entry just returned.
    CAssoc* pNext = pAssoc->pNext ? pAssoc->pNext : FirstFrom(pAssoc->nHashValue % m_buckets.size() + 1);
    rNextPosition = pNext;
}
