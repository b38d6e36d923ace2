// A GDI region. A region given to a window (SetWindowRgn) belongs to the
// window: Detach it first.
#pragma once

#include "platform/afxwin/CGdiObject.h"

class CRgn : public CGdiObjectOf<CRgn, HRGN>
{
public:
    BOOL CreateRectRgn(int l, int t, int r, int b) { return AttachOwned(::CreateRectRgn(l, t, r, b)); }
    BOOL CreateRectRgnIndirect(LPCRECT rect) { return AttachOwned(::CreateRectRgnIndirect(rect)); }
    BOOL CreateEllipticRgn(int l, int t, int r, int b) { return AttachOwned(::CreateEllipticRgn(l, t, r, b)); }
    BOOL CreateRoundRectRgn(int l, int t, int r, int b, int w, int h)
    {
        return AttachOwned(::CreateRoundRectRgn(l, t, r, b, w, h));
    }
    // fillMode, ALTERNATE or WINDING, decides which parts of a polygon that crosses itself are
    // inside.
    BOOL CreatePolygonRgn(const POINT* points, int count, int fillMode)
    {
        return AttachOwned(::CreatePolygonRgn(points, count, fillMode));
    }
    // count is the size of data in bytes, not a number of rectangles; a null transform leaves the
    // coordinates as they are.
    BOOL CreateFromData(const XFORM* transform, int count, const RGNDATA* data)
    {
        return AttachOwned(::ExtCreateRegion(transform, count, data));
    }
    // Writes into this region, which must already exist, since GDI creates none here. b may be
    // null for RGN_COPY, a may not. The answer is the kind of region that resulted, or ERROR.
    int CombineRgn(const CRgn* a, const CRgn* b, int mode)
    {
        return ::CombineRgn(*this, *a, b ? HRGN(*b) : nullptr, mode);
    }
    // Needs an existing region too, for instance one from CreateRectRgn(0, 0, 0, 0).
    int CopyRgn(const CRgn* source) { return ::CombineRgn(*this, *source, nullptr, RGN_COPY); }
    int OffsetRgn(int dx, int dy) { return ::OffsetRgn(*this, dx, dy); }
    // Reshapes the region under its present handle, where CreateRectRgn makes a new one.
    void SetRectRgn(int l, int t, int r, int b) { ::SetRectRgn(*this, l, t, r, b); }
    int GetRgnBox(LPRECT rect) const { return ::GetRgnBox(*this, rect); }
    BOOL PtInRegion(int x, int y) const { return ::PtInRegion(*this, x, y); }
    BOOL EqualRgn(const CRgn* other) const { return ::EqualRgn(*this, *other); }
};
