/*
 * Keeps the elements of a document as a tree of records that refer to each other by index, so the
 * links stay valid when storage grows and records move. NewRecord hands out a cleared record, Link
 * puts it among the children of a parent, and Unlink takes it out again before Release recycles
 * it. Siblings form a chain that ends with 0 going forward, while the first child's prev names the
 * last sibling; the linking methods keep that rule, and the two Next methods walk the tree without
 * a stack.
 */
#include "support/xml/CXmlElementIndex.h"

#include <algorithm>
#include <climits>

namespace {
const int kSegmentBits = 16;
const long long kSegmentSize = 1LL << kSegmentBits;
const long long kMaxRecords = INT_MAX;
}  // namespace

void CXmlElementIndex::Reset(int capacity)
{
    m_segments.clear();
    m_capacity = 0;
    m_nextUnused = 1;
    m_freeList = 0;
    Grow(std::max(capacity, 1));
    (*this)[0] = XmlElementRecord();
}

// Grows by at least half of the records in use: with 1000 used, a request for 1001 gives 1500.
// Resizing the last segment can move its records, so no reference from operator[] may be held
// across NewRecord.
void CXmlElementIndex::Grow(int needed)
{
    long long target = std::max<long long>(needed, m_nextUnused + m_nextUnused / 2);
    target = std::min(target, kMaxRecords);
    if (target <= m_capacity)
        return;
    while (m_capacity < target) {
        // The last segment is filled up before another is added, because operator[] relies on
        // every earlier segment holding exactly 65536 records.
        if (!m_segments.empty() && m_segments.back().size() < static_cast<size_t>(kSegmentSize)) {
            long long inLast = static_cast<long long>(m_segments.back().size());
            long long grown = std::min(kSegmentSize, inLast + (target - m_capacity));
            m_segments.back().resize(static_cast<size_t>(grown));
            m_capacity += grown - inLast;
            continue;
        }
        long long size = std::min(kSegmentSize, target - m_capacity);
        m_segments.emplace_back(static_cast<size_t>(size));
        m_capacity += size;
    }
}

int CXmlElementIndex::NewRecord()
{
    int index = m_freeList;
    if (index) {
        m_freeList = (*this)[index].next;
    } else {
        if (m_nextUnused >= m_capacity)
            Grow(m_nextUnused + 1);
        index = m_nextUnused++;
    }
    (*this)[index] = XmlElementRecord();
    return index;
}

// Wipes the links, so the record must be unlinked first; its children are not released with it.
void CXmlElementIndex::Release(int index)
{
    XmlElementRecord& record = (*this)[index];
    record = XmlElementRecord();
    record.flags = flagReleased;
    record.next = m_freeList;
    m_freeList = index;
}

bool CXmlElementIndex::IsLive(int index) const
{
    return index > 0 && index < m_nextUnused && !((*this)[index].flags & flagReleased);
}

XmlElementRecord& CXmlElementIndex::operator[](int index)
{
    // Index 65541 is record 5 of segment 1. The range is not checked.
    return m_segments[static_cast<unsigned>(index) >> kSegmentBits][index & (kSegmentSize - 1)];
}

const XmlElementRecord& CXmlElementIndex::operator[](int index) const
{
    return m_segments[static_cast<unsigned>(index) >> kSegmentBits][index & (kSegmentSize - 1)];
}

void CXmlElementIndex::Link(int parent, int index, int before)
{
    XmlElementRecord& parentRecord = (*this)[parent];
    XmlElementRecord& record = (*this)[index];
    record.parent = parent;
    int first = parentRecord.child;
    if (!first) {
        parentRecord.child = index;
        record.prev = index;
        record.next = 0;
        return;
    }
    if (!before) {
        // The last sibling is found through the first child, so appending needs no walk.
        int last = (*this)[first].prev;
        (*this)[last].next = index;
        record.prev = last;
        record.next = 0;
        (*this)[first].prev = index;
        return;
    }
    record.next = before;
    // When `before` was the first child, this hands its link to the last sibling on to the new
    // first child.
    record.prev = (*this)[before].prev;
    if (before == first)
        parentRecord.child = index;
    else
        (*this)[record.prev].next = index;
    (*this)[before].prev = index;
}

void CXmlElementIndex::Unlink(int index)
{
    XmlElementRecord& record = (*this)[index];
    XmlElementRecord& parentRecord = (*this)[record.parent];
    int first = parentRecord.child;
    if (first == index) {
        parentRecord.child = record.next;
        if (record.next)
            (*this)[record.next].prev = record.prev;
    } else {
        (*this)[record.prev].next = record.next;
        // If the last child goes, the first child must learn the new last one.
        int after = record.next ? record.next : first;
        (*this)[after].prev = record.prev;
    }
    // The child link stays, so the subtree remains attached to the record.
    record.parent = record.next = record.prev = 0;
}

// With children B and C, an element A followed by D becomes the sibling chain A, B, C, D, and A is
// left without children.
void CXmlElementIndex::PromoteChildren(int index)
{
    XmlElementRecord& record = (*this)[index];
    int first = record.child;
    if (!first)
        return;
    int parent = record.parent;
    int last = (*this)[first].prev;
    for (int child = first; child; child = (*this)[child].next)
        (*this)[child].parent = parent;
    int after = record.next;
    record.next = first;
    record.child = 0;
    (*this)[first].prev = index;
    (*this)[last].next = after;
    if (after)
        (*this)[after].prev = last;
    else
        (*this)[(*this)[parent].child].prev = last;
}

int CXmlElementIndex::NextInOrder(int index, int root) const
{
    if ((*this)[index].child)
        return (*this)[index].child;
    // A root without children ends the walk here, so its own siblings are not visited.
    return index == root ? 0 : NextAfterSubtree(index, root);
}

int CXmlElementIndex::NextAfterSubtree(int index, int root) const
{
    for (int at = index; at && at != root; at = (*this)[at].parent) {
        if ((*this)[at].next)
            return (*this)[at].next;
    }
    return 0;
}
