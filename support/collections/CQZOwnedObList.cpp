/*
 * Loads, saves and deletes the objects of an owning list. Serialize joins the load scope open on
 * this thread or opens one, Load reads the elements, and Adopt refuses an object before it can get
 * a second owner. A nested list loads inside ReadObject and shares the same scope, which is how a
 * repeat in another list is noticed.
 */
#include "support/collections/CQZOwnedObList.h"

#include <cstdint>

namespace {
thread_local CQZOwnedObList::CLoadScope* t_pScope = nullptr;

// Whether the list is a member of the object: then the object is still
// being read, since its list is.
bool IsInside(const CQZOwnedObList* pList, const CObject* pOb)
{
    uintptr_t list = reinterpret_cast<uintptr_t>(pList);
    uintptr_t first = reinterpret_cast<uintptr_t>(pOb);
    // The first test keeps the subtraction from wrapping: an object of 64 bytes at 1000 holds
    // lists at 1000 to 1063.
    return list >= first && list - first < static_cast<uintptr_t>(pOb->GetRuntimeClass()->m_nObjectSize);
}
}  // namespace

CQZOwnedObList::CLoadScope::CLoadScope() : m_pOuter(t_pScope)
{
    t_pScope = this;
}

CQZOwnedObList::CLoadScope::~CLoadScope()
{
    t_pScope = m_pOuter;
}

CQZOwnedObList::~CQZOwnedObList()
{
    DeleteAll();
}

void CQZOwnedObList::DeleteAll()
{
    while (!IsEmpty())
        delete RemoveHead();
}

void CQZOwnedObList::Serialize(CArchive& ar)
{
    if (ar.IsLoading()) {
        if (t_pScope) {
            Load(ar, *t_pScope);
            return;
        }
        CLoadScope scope;
        Load(ar, scope);
        return;
    }
    ar.WriteCount(static_cast<DWORD_PTR>(GetCount()));
    for (POSITION pos = GetHeadPosition(); pos;)
        ar << GetNext(pos);
}

void CQZOwnedObList::Load(CArchive& ar, CLoadScope& scope)
{
    DeleteAll();
    DWORD_PTR nCount = ar.ReadCount();
    // Comes before the class lookup, so an empty list loads even when its class is not registered.
    if (nCount == 0)
        return;
    const CRuntimeClass* pClass = CRuntimeClass::FromName(m_pszElementClass);
    if (!pClass)
        AfxThrowArchiveException(CArchiveException::badClass);
    scope.m_loading.push_back(this);
    try {
        // Each element takes at least its two-byte tag, so the loop ends
        // with the stream however large the count.
        for (DWORD_PTR i = 0; i < nCount; ++i) {
            CObject* pOb = ar.ReadObject(pClass);
            Adopt(pOb, scope);
            AddTail(pOb);
        }
    } catch (...) {
        scope.m_loading.pop_back();
        throw;
    }
    scope.m_loading.pop_back();
}

void CQZOwnedObList::Adopt(CObject* pOb, CLoadScope& scope)
{
    if (!pOb)
        AfxThrowArchiveException(CArchiveException::badIndex);
    // Every list being loaded is tested, not just this one, because a back-reference can name any
    // enclosing object.
    for (const CQZOwnedObList* pList : scope.m_loading) {
        if (IsInside(pList, pOb))
            AfxThrowArchiveException(CArchiveException::badIndex);
    }
    if (!scope.m_adopted.insert(pOb).second)
        AfxThrowArchiveException(CArchiveException::badIndex);
}
