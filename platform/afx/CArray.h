// A growable array. Indexes outside the array throw CInvalidArgException.
#pragma once

#include "platform/afx/CArchive.h"
#include "platform/afx/CInvalidArgException.h"
#include "platform/afx/CObject.h"
#include "platform/afx/SerializeElements.h"

#include <vector>

// Keeps its elements side by side in a std::vector. Access by index goes through Checked, except
// in SetAtGrow, which tests the index itself. Growing may move the elements, so references and
// pointers obtained earlier must not be kept across a call that adds elements.
template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray : public CObject
{
public:
    CArray() = default;

    // Attributes
    INT_PTR GetSize() const { return static_cast<INT_PTR>(m_data.size()); }
    INT_PTR GetCount() const { return GetSize(); }
    BOOL IsEmpty() const { return m_data.empty(); }
    // Is -1 for an empty array, so a loop up to and including it does not run.
    INT_PTR GetUpperBound() const { return GetSize() - 1; }
    // The growth step is accepted for the familiar signature; the array
    // grows geometrically.
    void SetSize(INT_PTR nNewSize, INT_PTR nGrowBy = -1);

    // Operations
    void FreeExtra() { m_data.shrink_to_fit(); }
    // Destroys the elements but keeps the memory for reuse; FreeExtra asks for its release.
    void RemoveAll() { m_data.clear(); }

    // Element access
    const TYPE& GetAt(INT_PTR nIndex) const { return m_data[Checked(nIndex)]; }
    TYPE& GetAt(INT_PTR nIndex) { return m_data[Checked(nIndex)]; }
    void SetAt(INT_PTR nIndex, ARG_TYPE newElement) { m_data[Checked(nIndex)] = newElement; }
    TYPE& ElementAt(INT_PTR nIndex) { return m_data[Checked(nIndex)]; }
    const TYPE& ElementAt(INT_PTR nIndex) const { return m_data[Checked(nIndex)]; }
    // Accesses through this pointer are not checked, and it may be null when the array is empty.
    const TYPE* GetData() const { return m_data.data(); }
    TYPE* GetData() { return m_data.data(); }
    const TYPE& operator[](INT_PTR nIndex) const { return GetAt(nIndex); }
    TYPE& operator[](INT_PTR nIndex) { return ElementAt(nIndex); }

    // Growing
    void SetAtGrow(INT_PTR nIndex, ARG_TYPE newElement);
    INT_PTR Add(ARG_TYPE newElement);
    INT_PTR Append(const CArray& src);
    void Copy(const CArray& src);

    // Insertion and removal; inserting past the end grows the array.
    void InsertAt(INT_PTR nIndex, ARG_TYPE newElement, INT_PTR nCount = 1);
    void RemoveAt(INT_PTR nIndex, INT_PTR nCount = 1);

    void Serialize(CArchive& ar) override;

private:
    // The sign is tested before the cast, which would turn -1 into a huge size_t.
    size_t Checked(INT_PTR nIndex) const
    {
        if (nIndex < 0 || nIndex >= GetSize())
            AfxThrowInvalidArgException();
        return static_cast<size_t>(nIndex);
    }

    std::vector<TYPE> m_data;
};

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::SetSize(INT_PTR nNewSize, INT_PTR nGrowBy)
{
    (void)nGrowBy;
    if (nNewSize < 0)
        AfxThrowInvalidArgException();
    // New places are value-initialised, so numbers and pointers start as zero; shrinking destroys
    // the elements at the end.
    m_data.resize(static_cast<size_t>(nNewSize));
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::SetAtGrow(INT_PTR nIndex, ARG_TYPE newElement)
{
    if (nIndex < 0)
        AfxThrowInvalidArgException();
    // Writing index 5 in an array of 3 makes the size 6, with default values at 3 and 4.
    if (nIndex >= GetSize())
        SetSize(nIndex + 1);
    m_data[static_cast<size_t>(nIndex)] = newElement;
}

template <class TYPE, class ARG_TYPE>
INT_PTR CArray<TYPE, ARG_TYPE>::Add(ARG_TYPE newElement)
{
    m_data.push_back(newElement);
    return GetUpperBound();
}

// Returns the old size, which is the index of the first appended element.
template <class TYPE, class ARG_TYPE>
INT_PTR CArray<TYPE, ARG_TYPE>::Append(const CArray& src)
{
    INT_PTR nOldSize = GetSize();
    if (&src == this) {
        m_data.reserve(m_data.size() * 2);
        m_data.insert(m_data.end(), m_data.begin(), m_data.begin() + nOldSize);
    } else {
        m_data.insert(m_data.end(), src.m_data.begin(), src.m_data.end());
    }
    return nOldSize;
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::Copy(const CArray& src)
{
    if (&src != this)
        m_data = src.m_data;
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::InsertAt(INT_PTR nIndex, ARG_TYPE newElement, INT_PTR nCount)
{
    if (nIndex < 0 || nCount < 0)
        AfxThrowInvalidArgException();
    // Inserting 2 elements at index 5 of an array of 3 first grows it to 5, then ends with 7. The
    // gap is filled even when nCount is 0.
    if (nIndex > GetSize())
        SetSize(nIndex);
    TYPE element = newElement;  // newElement may refer into the array
    m_data.insert(m_data.begin() + nIndex, static_cast<size_t>(nCount), element);
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::RemoveAt(INT_PTR nIndex, INT_PTR nCount)
{
    // Subtracting instead of adding nIndex and nCount avoids overflow. An index past the end makes
    // the right side negative, so it throws even for a count of 0.
    if (nIndex < 0 || nCount < 0 || nCount > GetSize() - nIndex)
        AfxThrowInvalidArgException();
    m_data.erase(m_data.begin() + nIndex, m_data.begin() + nIndex + nCount);
}

// A count, then the elements. The count is checked against what the stream
// still holds before the array is sized for it.
template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD_PTR>(GetSize()));
    } else {
        DWORD_PTR nCount = ar.ReadCount();
        // The product is taken in 64 bits; a count of 1000 with a minimum of 4 bytes needs 4000
        // left in the stream.
        ar.EnsureAvailable(static_cast<ULONGLONG>(nCount) * MinSerializedSize<TYPE>());
        SetSize(static_cast<INT_PTR>(nCount));
    }
    // Serves both directions: when loading, the array already has its final size and the elements
    // are filled in place.
    SerializeElements(ar, m_data.data(), GetSize());
}
