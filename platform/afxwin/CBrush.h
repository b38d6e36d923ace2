// A GDI brush.
#pragma once

#include "platform/afxwin/CBitmap.h"

// The creating methods pass their handle to AttachOwned, except the one for system colours, which
// attaches its handle as temporary.
class CBrush : public CGdiObjectOf<CBrush, HBRUSH>
{
public:
    CBrush() = default;
    explicit CBrush(COLORREF color) { CreateSolidBrush(color); }

    BOOL CreateSolidBrush(COLORREF color) { return AttachOwned(::CreateSolidBrush(color)); }
    BOOL CreateHatchBrush(int hatch, COLORREF color) { return AttachOwned(::CreateHatchBrush(hatch, color)); }
    BOOL CreatePatternBrush(CBitmap* bitmap) { return AttachOwned(::CreatePatternBrush(*bitmap)); }
    BOOL CreateBrushIndirect(const LOGBRUSH* brush) { return AttachOwned(::CreateBrushIndirect(brush)); }
    // System colour brushes are shared: never deleted.
    BOOL CreateSysColorBrush(int index);
};

inline BOOL CBrush::CreateSysColorBrush(int index)
{
    HBRUSH brush = ::GetSysColorBrush(index);
    // DeleteObject runs before the shared handle is attached, and also when the index gave no
    // brush: null is then attached and the result is FALSE.
    DeleteObject();
    AttachTemporary(brush);
    return brush != nullptr;
}
