// An owning object list of one record class: the accessors return that type
// and reading accepts only objects of it (see CQZOwnedObList). Built with
// that class's RUNTIME_CLASS.
#pragma once

#include "support/collections/CQZOwnedObList.h"

template <class TYPE>
class CQZTypedPtrList : public CTypedPtrList<CQZOwnedObList, TYPE*>
{
public:
    explicit CQZTypedPtrList(const CRuntimeClass* pElementClass)
    {
        this->SetElementClass(pElementClass->m_lpszClassName);
    }
};
