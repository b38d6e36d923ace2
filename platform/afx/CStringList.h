// A list of texts; its archive form is a count and the strings.
#pragma once

#include "platform/afx/CList.h"
#include "platform/afx/CString.h"

class CStringList : public CList<CString, const CString&>
{
    DECLARE_SERIAL(CStringList)

public:
    explicit CStringList(INT_PTR nBlockSize = 10) : CList(nBlockSize) {}
};
