// The element index of an XML document: records addressed by a 32-bit index
// (high 16 bits the segment of 65536 records, low 16 bits the record in it),
// linked into a tree. Record 0 stands for the whole document.
#pragma once

#include <vector>

struct XmlElementRecord
{
    int start = 0;           // offset of the element's "<"
    int length = 0;          // from "<" to the end of its end tag (or only tag)
    int startTagLength = 0;  // full 32-bit widths: no tag is too long to index
    int endTagLength = 0;    // 0 for an empty tag or an element never ended
    int flags = 0;
    int parent = 0;
    int child = 0;  // first child, 0 when none
    int next = 0;   // next sibling, 0 after the last
    int prev = 0;   // previous sibling; the first child's is the last sibling
};

class CXmlElementIndex
{
public:
    enum {
        flagReleased = 0x1,
        flagNoEndTag = 0x2,       // the element was never ended
        flagProblem = 0x4,        // a parse problem lies inside the element
        flagNotWellFormed = 0x8,  // on a parse parent: its parse found a problem
    };

    // Empties the index and makes room for `capacity` records.
    void Reset(int capacity);
    bool HasRecords() const { return !m_segments.empty(); }

    // A cleared record, from the released ones first. Every live record is a
    // start tag of at least three bytes of a text shorter than 2 GB, so the
    // 32-bit index never runs out.
    int NewRecord();
    void Release(int index);
    bool IsLive(int index) const;

    XmlElementRecord& operator[](int index);
    const XmlElementRecord& operator[](int index) const;

    // Links `index` under `parent` before the sibling `before` (last when 0).
    void Link(int parent, int index, int before);
    void Unlink(int index);
    // Makes the children of `index` its following siblings.
    void PromoteChildren(int index);

    // The next record in document order within the subtree of `root`, 0 at its end.
    int NextInOrder(int index, int root) const;
    // The next record after the whole subtree of `index` within `root`.
    int NextAfterSubtree(int index, int root) const;

private:
    void Grow(int needed);

    std::vector<std::vector<XmlElementRecord>> m_segments;
    long long m_capacity = 0;
    int m_nextUnused = 1;
    int m_freeList = 0;  // released records, chained through `next`
};
