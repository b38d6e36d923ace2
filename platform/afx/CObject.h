// The root of the library's classes: run-time class information and
// serialisation. Objects are not copyable.
#pragma once

#include "platform/afx/CRuntimeClass.h"

class CArchive;

class CObject
{
public:
    // Virtual, so that an object can be deleted through a CObject pointer.
    virtual ~CObject() = default;
    // This also blocks copying of derived classes such as CList and CMap, where a memberwise copy
    // would leave two owners deleting the same nodes.
    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;

    // Run-time class
    virtual CRuntimeClass* GetRuntimeClass() const;
    // Answers for the object's real class, even through a base pointer. A class without a DECLARE
    // macro answers as its nearest base that has one.
    BOOL IsKindOf(const CRuntimeClass* pClass) const;
    BOOL IsSerializable() const;

    // Overridables
    virtual void Serialize(CArchive& ar);

    static CRuntimeClass classCObject;

protected:
    // Protected, so a CObject exists only as part of a derived object.
    CObject() = default;
};

// Pastes the name into that of the static member: RUNTIME_CLASS(CObList) becomes
// (&CObList::classCObList).
#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

// Declarations, one per kind: dynamic (run-time class only), dyncreate
// (also created by name) and serial (also read from archives).
#define DECLARE_DYNAMIC(class_name)         \
public:                                     \
    static CRuntimeClass class##class_name; \
    CRuntimeClass* GetRuntimeClass() const override;

// The public label inside DECLARE_DYNAMIC stays in force, so members after these macros are public
// until another label follows.
#define DECLARE_DYNCREATE(class_name) \
    DECLARE_DYNAMIC(class_name)       \
    static CObject* CreateObject();

// Adds a typed reading operator, so a pointer to this class can be read from an archive without a
// cast by the caller.
#define DECLARE_SERIAL(class_name) \
    DECLARE_DYNCREATE(class_name)  \
    friend CArchive& operator>>(CArchive& ar, class_name*& pOb);

// The shared body of the IMPLEMENT macros. It defines static members, so it belongs at namespace
// scope in one source file per class. The base is stored by address, which does not depend on the
// order in which source files are initialised. The static AFX_CLASSINIT object passes the record
// to its constructor during start-up.
#define AFX_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, pfnNew)                                 \
    CRuntimeClass class_name::class##class_name = {#class_name, static_cast<int>(sizeof(class_name)), (wSchema), \
                                                   (pfnNew),    RUNTIME_CLASS(base_class_name),       nullptr};  \
    static const AFX_CLASSINIT _init_##class_name(RUNTIME_CLASS(class_name));                                    \
    CRuntimeClass* class_name::GetRuntimeClass() const                                                           \
    {                                                                                                            \
        return RUNTIME_CLASS(class_name);                                                                        \
    }

// Passes no creation function, so abstract classes and classes without a default constructor can
// use it.
#define IMPLEMENT_DYNAMIC(class_name, base_class_name) \
    AFX_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, nullptr)

// The class must be constructible without arguments; default values for its parameters are enough.
#define IMPLEMENT_DYNCREATE(class_name, base_class_name) \
    CObject* class_name::CreateObject()                  \
    {                                                    \
        return new class_name;                           \
    }                                                    \
    AFX_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, class_name::CreateObject)

// Takes a schema number of its own, where the other kinds pass 0xFFFF. The static_cast checks
// nothing itself, so the expected class is handed to ReadObject.
#define IMPLEMENT_SERIAL(class_name, base_class_name, wSchema)                                 \
    CObject* class_name::CreateObject()                                                        \
    {                                                                                          \
        return new class_name;                                                                 \
    }                                                                                          \
    AFX_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, class_name::CreateObject) \
    CArchive& operator>>(CArchive& ar, class_name*& pOb)                                       \
    {                                                                                          \
        pOb = static_cast<class_name*>(ar.ReadObject(RUNTIME_CLASS(class_name)));              \
        return ar;                                                                             \
    }
