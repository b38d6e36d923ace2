// A doubly linked list addressed by POSITION values, the base of the
// library's lists. Positions are only valid for the list that gave them;
// a null position or an empty list where an element is needed throws
// CInvalidArgException.
#pragma once

#include "platform/afx/CArchive.h"
#include "platform/afx/CInvalidArgException.h"
#include "platform/afx/CObject.h"
#include "platform/afx/SerializeElements.h"

// An empty base shared by list nodes and map entries, so that one opaque pointer type can stand
// for either and be cast back with static_cast.
struct __POSITION
{};
typedef __POSITION* POSITION;

// TYPE is what is stored, ARG_TYPE how a value is passed in. Elements live in separate heap nodes,
// so a position or a reference to an element stays valid while others are added or removed, until
// its own node is deleted.
template <class TYPE, class ARG_TYPE = const TYPE&>
class CList : public CObject
{
public:
    // Construction. The block size is accepted for the familiar signature;
    // nodes are allocated one by one.
    explicit CList(INT_PTR nBlockSize = 10) { (void)nBlockSize; }
    ~CList() override { RemoveAll(); }

    // Attributes
    INT_PTR GetCount() const { return m_nCount; }
    INT_PTR GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }

    // Head and tail
    TYPE& GetHead() { return Checked(m_pNodeHead)->data; }
    const TYPE& GetHead() const { return Checked(m_pNodeHead)->data; }
    TYPE& GetTail() { return Checked(m_pNodeTail)->data; }
    const TYPE& GetTail() const { return Checked(m_pNodeTail)->data; }
    TYPE RemoveHead();
    TYPE RemoveTail();
    // On an empty list the head position is null, which InsertBefore accepts, so the first element
    // needs no special case.
    POSITION AddHead(ARG_TYPE newElement) { return InsertBefore(GetHeadPosition(), newElement); }
    POSITION AddTail(ARG_TYPE newElement) { return InsertAfter(GetTailPosition(), newElement); }
    void AddHead(const CList* pNewList);
    void AddTail(const CList* pNewList);
    // Deletes the nodes only. When TYPE is a pointer, the objects pointed to are left alone.
    void RemoveAll();

    // Iteration
    POSITION GetHeadPosition() const { return AsPosition(m_pNodeHead); }
    POSITION GetTailPosition() const { return AsPosition(m_pNodeTail); }
    // Returns the element at the position and moves the position on. It becomes null after the
    // last element, which ends a loop; calling again with that null throws.
    TYPE& GetNext(POSITION& rPosition);
    const TYPE& GetNext(POSITION& rPosition) const;
    TYPE& GetPrev(POSITION& rPosition);
    const TYPE& GetPrev(POSITION& rPosition) const;

    // Access and editing by position
    TYPE& GetAt(POSITION position) { return Checked(AsNode(position))->data; }
    const TYPE& GetAt(POSITION position) const { return Checked(AsNode(position))->data; }
    void SetAt(POSITION position, ARG_TYPE newElement) { Checked(AsNode(position))->data = newElement; }
    void RemoveAt(POSITION position);
    // A null position inserts at the head (InsertBefore) or tail (InsertAfter).
    POSITION InsertBefore(POSITION position, ARG_TYPE newElement);
    POSITION InsertAfter(POSITION position, ARG_TYPE newElement);

    // Searching
    POSITION Find(ARG_TYPE searchValue, POSITION startAfter = nullptr) const;
    POSITION FindIndex(INT_PTR nIndex) const;

    void Serialize(CArchive& ar) override;

private:
    struct CNode : __POSITION
    {
        CNode* pNext;
        CNode* pPrev;
        TYPE data;
    };

    static CNode* AsNode(POSITION position) { return static_cast<CNode*>(position); }
    static POSITION AsPosition(CNode* pNode) { return pNode; }
    // Tests for null only, so a caller must not keep the position of a removed node.
    static CNode* Checked(CNode* pNode)
    {
        if (!pNode)
            AfxThrowInvalidArgException();
        return pNode;
    }
    // The one place where nodes enter the chain and the count goes up.
    void Link(CNode* pNode, CNode* pPrev, CNode* pNext);

    CNode* m_pNodeHead = nullptr;
    CNode* m_pNodeTail = nullptr;
    INT_PTR m_nCount = 0;
};

// Puts a node between two neighbours, either of which may be null. A missing neighbour means the
// node is the new head or tail, so the list's own pointer is set instead of the neighbour's link.
// Between A and C, a new B ends up in A's pNext and C's pPrev; with both null, B becomes head and
// tail at once.
template <class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::Link(CNode* pNode, CNode* pPrev, CNode* pNext)
{
    pNode->pPrev = pPrev;
    pNode->pNext = pNext;
    (pPrev ? pPrev->pNext : m_pNodeHead) = pNode;
    (pNext ? pNext->pPrev : m_pNodeTail) = pNode;
    ++m_nCount;
}

template <class TYPE, class ARG_TYPE>
POSITION CList<TYPE, ARG_TYPE>::InsertBefore(POSITION position, ARG_TYPE newElement)
{
    CNode* pNext = position ? AsNode(position) : m_pNodeHead;
    // The first braces initialise the empty __POSITION base. The element is copied before anything
    // is linked, so a copy that throws leaves the list as it was.
    CNode* pNode = new CNode{{}, nullptr, nullptr, newElement};
    Link(pNode, pNext ? pNext->pPrev : nullptr, pNext);
    return pNode;
}

template <class TYPE, class ARG_TYPE>
POSITION CList<TYPE, ARG_TYPE>::InsertAfter(POSITION position, ARG_TYPE newElement)
{
    // In an empty list m_pNodeTail is null too, so Link gets two null neighbours and sets both
    // ends.
    CNode* pPrev = position ? AsNode(position) : m_pNodeTail;
    CNode* pNode = new CNode{{}, nullptr, nullptr, newElement};
    Link(pNode, pPrev, pPrev ? pPrev->pNext : nullptr);
    return pNode;
}

template <class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::RemoveAt(POSITION position)
{
    // A null position throws here, before any link is touched. The two lines below then make the
    // neighbours, or the list's ends, skip this node.
    CNode* pNode = Checked(AsNode(position));
    (pNode->pPrev ? pNode->pPrev->pNext : m_pNodeHead) = pNode->pNext;
    (pNode->pNext ? pNode->pNext->pPrev : m_pNodeTail) = pNode->pPrev;
    --m_nCount;
    // Comes last, because the relinking above still reads the node's own links.
    delete pNode;
}

template <class TYPE, class ARG_TYPE>
TYPE CList<TYPE, ARG_TYPE>::RemoveHead()
{
    // Copied out because RemoveAt destroys the node that holds it. On an empty list GetHead throws
    // and nothing changes.
    TYPE element = GetHead();
    RemoveAt(GetHeadPosition());
    return element;
}

template <class TYPE, class ARG_TYPE>
TYPE CList<TYPE, ARG_TYPE>::RemoveTail()
{
    TYPE element = GetTail();
    RemoveAt(GetTailPosition());
    return element;
}

// With C, D in this list and A, B in the other, B goes in first and then A, giving A, B, C, D.
template <class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::AddHead(const CList* pNewList)
{
    // Walking backwards keeps the other list's order; a list added to
    // itself stops at its original head.
    for (CNode *p = pNewList->m_pNodeTail, *pStop = pNewList->m_pNodeHead; p; p = p == pStop ? nullptr : p->pPrev)
        AddHead(p->data);
}

template <class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::AddTail(const CList* pNewList)
{
    // The count is taken before anything is added, so a list can be appended to itself: A, B runs
    // the loop twice and becomes A, B, A, B. Testing for the end of the chain instead would never
    // finish, as each step adds a node.
    INT_PTR nCount = pNewList->m_nCount;
    CNode* p = pNewList->m_pNodeHead;
    for (INT_PTR i = 0; i < nCount; ++i, p = p->pNext)
        AddTail(p->data);
}

template <class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::RemoveAll()
{
    while (m_pNodeHead) {
        // Read first, since the delete frees the node that holds the link.
        CNode* pNext = m_pNodeHead->pNext;
        delete m_pNodeHead;
        m_pNodeHead = pNext;
    }
    m_pNodeTail = nullptr;
    m_nCount = 0;
}

template <class TYPE, class ARG_TYPE>
TYPE& CList<TYPE, ARG_TYPE>::GetNext(POSITION& rPosition)
{
    CNode* pNode = Checked(AsNode(rPosition));
    // The position already points past this node on return, so a caller that kept the old position
    // may remove the node and carry on.
    rPosition = AsPosition(pNode->pNext);
    return pNode->data;
}

template <class TYPE, class ARG_TYPE>
const TYPE& CList<TYPE, ARG_TYPE>::GetNext(POSITION& rPosition) const
{
    CNode* pNode = Checked(AsNode(rPosition));
    rPosition = AsPosition(pNode->pNext);
    return pNode->data;
}

template <class TYPE, class ARG_TYPE>
TYPE& CList<TYPE, ARG_TYPE>::GetPrev(POSITION& rPosition)
{
    CNode* pNode = Checked(AsNode(rPosition));
    rPosition = AsPosition(pNode->pPrev);
    return pNode->data;
}

template <class TYPE, class ARG_TYPE>
const TYPE& CList<TYPE, ARG_TYPE>::GetPrev(POSITION& rPosition) const
{
    CNode* pNode = Checked(AsNode(rPosition));
    rPosition = AsPosition(pNode->pPrev);
    return pNode->data;
}

template <class TYPE, class ARG_TYPE>
POSITION CList<TYPE, ARG_TYPE>::Find(ARG_TYPE searchValue, POSITION startAfter) const
{
    // The search begins after startAfter, so handing back the last match finds the next one. The
    // startAfter element itself is not tested.
    CNode* pNode = startAfter ? AsNode(startAfter)->pNext : m_pNodeHead;
    for (; pNode; pNode = pNode->pNext) {
        // Uses TYPE's own ==, which for pointer elements compares addresses and not what they
        // point to.
        if (pNode->data == searchValue)
            return AsPosition(pNode);
    }
    return nullptr;
}

template <class TYPE, class ARG_TYPE>
POSITION CList<TYPE, ARG_TYPE>::FindIndex(INT_PTR nIndex) const
{
    // An index out of range gives null instead of throwing, unlike access by position.
    if (nIndex < 0 || nIndex >= m_nCount)
        return nullptr;
    // Walks from the head, so the cost grows with the index: index 2 follows two links.
    CNode* pNode = m_pNodeHead;
    while (nIndex-- > 0)
        pNode = pNode->pNext;
    return AsPosition(pNode);
}

// A count, then the elements. Loading appends element by element, so a
// count larger than the stream ends with an archive exception and never
// allocates ahead of the data.
template <class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD_PTR>(m_nCount));
        // Elements are written one at a time because the nodes are not contiguous in memory.
        for (CNode* p = m_pNodeHead; p; p = p->pNext)
            SerializeElements(ar, &p->data, 1);
        return;
    }
    // Loaded elements go after those already in the list; it is not emptied first.
    for (DWORD_PTR nNewCount = ar.ReadCount(); nNewCount > 0; --nNewCount) {
        // The braces give plain types such as pointers a zero value before the element is read
        // into them.
        TYPE newElement{};
        SerializeElements(ar, &newElement, 1);
        AddTail(newElement);
    }
}
