// A list of untyped pointers, owned by nobody. It has no archive form.
#pragma once

#include "platform/afx/CList.h"

class CPtrList : public CList<void*, void*>
{
    DECLARE_DYNAMIC(CPtrList)

public:
    explicit CPtrList(INT_PTR nBlockSize = 10) : CList(nBlockSize) {}
};
