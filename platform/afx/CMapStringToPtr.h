// A hash map from texts (exact, with case) to untyped pointers, owned by nobody.
#pragma once

#include "platform/afx/CMap.h"
#include "platform/afx/CString.h"

class CMapStringToPtr : public CMap<CString, LPCTSTR, void*, void*>
{
    DECLARE_DYNAMIC(CMapStringToPtr)

public:
    explicit CMapStringToPtr(INT_PTR nBlockSize = 10) : CMap(nBlockSize) {}
};
