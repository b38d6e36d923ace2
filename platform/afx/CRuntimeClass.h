// The run-time description of a class of the library: its name, size, schema
// and how to create it. Serial and dynamically creatable classes register
// themselves at static initialisation so an archive can create them by name.
#pragma once

#include "platform/afx/WinTypes.h"

#include <cstddef>

class CObject;

// Ored into a class's schema: the class reads archives of any stored schema
// and asks CArchive::GetObjectSchema which one it is reading.
#define VERSIONABLE_SCHEMA (0x80000000u)

struct CRuntimeClass
{
    // Attributes
    LPCSTR m_lpszClassName;
    int m_nObjectSize;
    UINT m_wSchema;                   // 0xFFFF: not serial
    CObject* (*m_pfnCreateObject)();  // null: not creatable
    CRuntimeClass* m_pBaseClass;
    CRuntimeClass* m_pNextClass;  // registration chain

    // Operations
    CObject* CreateObject() const;
    BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const;
    BOOL IsSerial() const { return m_wSchema != 0xFFFF; }

    // Registered classes by exact (case-sensitive) name; null when unknown.
    static CRuntimeClass* FromName(LPCSTR lpszClassName);
    static CRuntimeClass* FromName(LPCSTR name, size_t length);
    static CObject* CreateObject(LPCSTR lpszClassName);

    static void Register(CRuntimeClass* pNewClass);
};

// A static object of this type registers a class before main runs.
struct AFX_CLASSINIT
{
    explicit AFX_CLASSINIT(CRuntimeClass* pNewClass) { CRuntimeClass::Register(pNewClass); }
};
