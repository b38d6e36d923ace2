/*
 * Keeps a linked chain of class descriptions, filled by Register, which FromName searches so that
 * CreateObject can build an object from a class name. An unknown name, or a class without a create
 * function, gives null.
 */
#include "platform/afx/CRuntimeClass.h"

#include <cstring>

namespace {
// Constant-initialised, so registrations from any translation unit's
// static initialisation find it ready.
CRuntimeClass* g_pFirstClass = nullptr;
}  // namespace

CObject* CRuntimeClass::CreateObject() const
{
    return m_pfnCreateObject ? m_pfnCreateObject() : nullptr;
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const
{
    // The walk starts at this class itself, so a class counts as derived from itself.
    for (const CRuntimeClass* p = this; p; p = p->m_pBaseClass) {
        if (p == pBaseClass)
            return TRUE;
    }
    return FALSE;
}

CRuntimeClass* CRuntimeClass::FromName(LPCSTR lpszClassName)
{
    return lpszClassName ? FromName(lpszClassName, std::strlen(lpszClassName)) : nullptr;
}

CRuntimeClass* CRuntimeClass::FromName(LPCSTR name, size_t length)
{
    for (CRuntimeClass* p = g_pFirstClass; p; p = p->m_pNextClass) {
        // Lengths are compared first, so memcmp stays inside both names and a mere prefix never
        // matches.
        if (std::strlen(p->m_lpszClassName) == length && std::memcmp(p->m_lpszClassName, name, length) == 0)
            return p;
    }
    return nullptr;
}

CObject* CRuntimeClass::CreateObject(LPCSTR lpszClassName)
{
    CRuntimeClass* pClass = FromName(lpszClassName);
    return pClass ? pClass->CreateObject() : nullptr;
}

void CRuntimeClass::Register(CRuntimeClass* pNewClass)
{
    pNewClass->m_pNextClass = g_pFirstClass;
    g_pFirstClass = pNewClass;
}
