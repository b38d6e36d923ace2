// The id pool of the ActiveX players whose events the view must route back
// to their object: each slot holds the object that owns the id.
#pragma once

#include "ui/windowids/CUniqueWindowIDMgr.h"

class CActiveXWindowIDMgr : public CUniqueWindowIDMgr
{
public:
    // The first free id, now owned by the object; -1 for a null object or
    // when every id is taken.
    int AllocateID(CObject* pObject);
    // The object owning the id; null outside the range or for a free id.
    CObject* GetObjectByID(int nID) const;
};
