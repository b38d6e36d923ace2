// What a script error must leave behind when it ends a native function: no
// object of that function alive and no heap memory of it still held.
#pragma once

#include "platform/afx/CString.h"

#include <cstddef>

// A C++ object a script function holds while the script error passes: it
// counts the live ones and owns heap memory, as the texts of a real script
// function do.
class CLiveProbe
{
public:
    CLiveProbe();
    ~CLiveProbe();
    CLiveProbe(const CLiveProbe&) = delete;
    CLiveProbe& operator=(const CLiveProbe&) = delete;

    static int Live() { return s_live; }

private:
    static int s_live;
    CString m_text;
};

// Bytes the process holds on the heap now (the C++ allocations under Wine,
// everything the sanitizer tracks natively).
size_t LiveHeapBytes();
