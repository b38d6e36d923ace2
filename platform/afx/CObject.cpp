/*
 * Gives the root class its run-time class record and answers type questions through the virtual
 * GetRuntimeClass.
 */
#include "platform/afx/CObject.h"

// Written out by hand, as the root has no base class to name in IMPLEMENT_DYNAMIC.
CRuntimeClass CObject::classCObject = {"CObject", static_cast<int>(sizeof(CObject)), 0xFFFF, nullptr, nullptr, nullptr};

CRuntimeClass* CObject::GetRuntimeClass() const
{
    return RUNTIME_CLASS(CObject);
}

BOOL CObject::IsKindOf(const CRuntimeClass* pClass) const
{
    return GetRuntimeClass()->IsDerivedFrom(pClass);
}

BOOL CObject::IsSerializable() const
{
    return GetRuntimeClass()->IsSerial();
}

void CObject::Serialize(CArchive&) {}
