// A GDI pen.
#pragma once

#include "platform/afxwin/CGdiObject.h"

class CPen : public CGdiObjectOf<CPen, HPEN>
{
public:
    CPen() = default;
    // A constructor has no result, so CreatePen's answer is dropped here; use the default
    // constructor and CreatePen where failure matters.
    CPen(int style, int width, COLORREF color) { CreatePen(style, width, color); }

    BOOL CreatePen(int style, int width, COLORREF color) { return AttachOwned(::CreatePen(style, width, color)); }
    BOOL CreatePenIndirect(const LOGPEN* pen) { return AttachOwned(::CreatePenIndirect(pen)); }
};
