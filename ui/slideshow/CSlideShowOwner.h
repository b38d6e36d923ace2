// Where a slide show reports from either thread: the notifications for the
// object's events and the requests to repaint its rectangle. Neither may
// wait for the thread that owns the window. The engine's owner is a window
// handle (CSlideShowWindowOwner); tests record what arrives.
#pragma once

#include "platform/afx/Afx.h"

#include <cstdint>

class CSlideShowOwner
{
public:
    virtual ~CSlideShowOwner() = default;
    // Dropped when there is no window any more.
    virtual void Post(int nCode, uintptr_t nCookie) = 0;
    virtual void Invalidate(const RECT& rect) = 0;
};
