// One top-level window as the window finder lists it.
#pragma once

#include "platform/afx/Afx.h"

class CWindowInfo : public CObject
{
public:
    ~CWindowInfo() override = default;

    CString m_title;  // at most 499 characters
    // The executable of the owning process: its full path where it can be
    // read, else its bare file name; empty when the process is gone.
    CString m_processPath;
    // The handle as the low 32 bits of a signed number ("%d").
    CString m_handle;
};
