// How the collection templates read and write their elements: plain values
// as their bytes, texts and object pointers in the archive's own forms.
// Another type gets an archive form from an overload
//     void SerializeElement(CArchive& ar, MyType& element);
// declared beside it; without one, serialising it throws CArchiveException
// (badClass).
#pragma once

#include "platform/afx/CArchive.h"

#include <algorithm>
#include <climits>
#include <type_traits>
#include <utility>

template <class TYPE>
constexpr bool IsPlainElement()
{
    return std::is_trivially_copyable<TYPE>::value && !std::is_pointer<TYPE>::value;
}

inline void SerializeElement(CArchive& ar, CString& element)
{
    if (ar.IsStoring())
        ar << element;
    else
        ar >> element;
}

inline void SerializeElement(CArchive& ar, CObject*& element)
{
    if (ar.IsStoring())
        ar << element;
    else
        ar >> element;
}

template <class TYPE, class = void>
struct HasSerializeElement : std::false_type
{};

template <class TYPE>
struct HasSerializeElement<TYPE, decltype(SerializeElement(std::declval<CArchive&>(), std::declval<TYPE&>()))>
    : std::true_type
{};

template <class TYPE>
void SerializeElements(CArchive& ar, TYPE* pElements, INT_PTR nCount)
{
    if constexpr (IsPlainElement<TYPE>()) {
        BYTE* p = reinterpret_cast<BYTE*>(pElements);
        for (size_t left = static_cast<size_t>(nCount) * sizeof(TYPE); left > 0;) {
            UINT part = static_cast<UINT>(std::min<size_t>(left, UINT_MAX));
            if (ar.IsStoring())
                ar.Write(p, part);
            else if (ar.Read(p, part) != part)
                AfxThrowArchiveException(CArchiveException::endOfFile);
            p += part;
            left -= part;
        }
    } else if constexpr (HasSerializeElement<TYPE>::value) {
        for (INT_PTR i = 0; i < nCount; ++i)
            SerializeElement(ar, pElements[i]);
    } else {
        (void)pElements;
        if (nCount > 0)
            AfxThrowArchiveException(CArchiveException::badClass);
    }
}

// The fewest stream bytes one element takes: what a count read from a
// stream must find there before anything is allocated for it.
template <class TYPE>
constexpr ULONGLONG MinSerializedSize()
{
    return IsPlainElement<TYPE>() ? sizeof(TYPE) : 1;
}
