// The top-level windows of the desktop with their titles and programs.
#pragma once

#include "support/system/CWindowInfo.h"

#include <memory>
#include <vector>

class CQZWindowFinder
{
public:
    virtual ~CQZWindowFinder() = default;

    // One record per top-level window with a title, top of the Z order
    // first; with visibleOnly, windows that have an owner or are hidden are
    // left out too.
    std::vector<std::unique_ptr<CWindowInfo>> EnumerateWindows(bool visibleOnly);
};

// A window handle as scripts see it: the low 32 bits as a signed number
// (handles are 32-bit significant on 64-bit Windows too).
CString FormatWindowHandle(HWND window);
// And back: a script number truncated toward zero and sign-extended from 32
// bits; null for a number no 32-bit value has (NaN, 2^40).
HWND WindowHandleFromNumber(double number);
