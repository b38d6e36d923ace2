// A list of CObject pointers. It does not own them: whoever fills it
// deletes the objects. Its archive form is a count and tagged objects.
#pragma once

#include "platform/afx/CList.h"

class CObList : public CList<CObject*, CObject*>
{
    DECLARE_SERIAL(CObList)

public:
    explicit CObList(INT_PTR nBlockSize = 10) : CList(nBlockSize) {}
};
