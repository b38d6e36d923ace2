// A rectangle over the Win32 RECT; right and bottom lie outside it.
#pragma once

#include "platform/afxwin/CPoint.h"

#include <utility>

class CRect : public RECT
{
public:
    // Construction
    CRect() : RECT{0, 0, 0, 0} {}
    CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
    // Implicit, so that a plain RECT is accepted where a CRect is expected.
    CRect(const RECT& rect) : RECT(rect) {}
    // The pointer is dereferenced at once and must not be null.
    CRect(const RECT* rect) : RECT(*rect) {}
    // Position (10, 20) with size (30, 40) gives (10, 20, 40, 60).
    CRect(POINT topLeft, SIZE size) : RECT{topLeft.x, topLeft.y, topLeft.x + size.cx, topLeft.y + size.cy} {}
    // The corners are taken as given; call NormalizeRect if they may be swapped.
    CRect(POINT topLeft, POINT bottomRight) : RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y} {}

    // Attributes
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    CSize Size() const { return CSize(Width(), Height()); }
    // The reference is to left and top themselves, so writing through it moves that corner and
    // changes the size. It relies on RECT keeping x before y in adjacent fields, as POINT does.
    CPoint& TopLeft() { return *reinterpret_cast<CPoint*>(&left); }
    CPoint& BottomRight() { return *reinterpret_cast<CPoint*>(&right); }
    const CPoint& TopLeft() const { return *reinterpret_cast<const CPoint*>(&left); }
    const CPoint& BottomRight() const { return *reinterpret_cast<const CPoint*>(&right); }
    // Integer division drops the fraction towards zero: 0 and 5 give 2, -5 and 0 give -2.
    CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }
    // An inverted rectangle counts as empty as well; (5, 5, 5, 5) is empty but not null.
    bool IsRectEmpty() const { return Width() <= 0 || Height() <= 0; }
    bool IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    // With (0, 0, 10, 10) the point (9, 9) is inside and (10, 10) is not. An inverted rectangle
    // contains no point, so normalize first.
    bool PtInRect(POINT point) const { return ::PtInRect(this, point) != FALSE; }
    operator LPRECT() { return this; }
    operator LPCRECT() const { return this; }

    // Operations
    void SetRect(int l, int t, int r, int b)
    {
        left = l;
        top = t;
        right = r;
        bottom = b;
    }
    void SetRectEmpty() { SetRect(0, 0, 0, 0); }
    void OffsetRect(int dx, int dy) { ::OffsetRect(this, dx, dy); }
    void OffsetRect(POINT by) { OffsetRect(by.x, by.y); }
    void OffsetRect(SIZE by) { OffsetRect(by.cx, by.cy); }
    // Shifts by the distance to the target, which keeps the size: (10, 20, 30, 50) moved to (0, 0)
    // becomes (0, 0, 20, 30).
    void MoveToXY(int x, int y) { OffsetRect(x - left, y - top); }
    void InflateRect(int dx, int dy) { ::InflateRect(this, dx, dy); }
    // Each amount pushes its own side outwards; the form with dx and dy moves both opposite sides,
    // so the width grows by twice dx.
    void InflateRect(int l, int t, int r, int b)
    {
        left -= l;
        top -= t;
        right += r;
        bottom += b;
    }
    void DeflateRect(int dx, int dy) { ::InflateRect(this, -dx, -dy); }
    void DeflateRect(int l, int t, int r, int b) { InflateRect(-l, -t, -r, -b); }
    void NormalizeRect();
    // Without an overlap the answer is false and this rectangle becomes all zeros.
    bool IntersectRect(LPCRECT a, LPCRECT b) { return ::IntersectRect(this, a, b) != FALSE; }
    // An empty source is ignored, so the union with it is the other rectangle, not one stretched
    // to its position.
    bool UnionRect(LPCRECT a, LPCRECT b) { return ::UnionRect(this, a, b) != FALSE; }

    bool operator==(const RECT& other) const { return ::EqualRect(this, &other) != FALSE; }
    bool operator!=(const RECT& other) const { return !(*this == other); }
    CRect& operator+=(POINT by)
    {
        OffsetRect(by);
        return *this;
    }
    CRect& operator-=(POINT by)
    {
        OffsetRect(-by.x, -by.y);
        return *this;
    }
    CRect operator+(POINT by) const
    {
        CRect r(*this);
        r += by;
        return r;
    }
    CRect operator-(POINT by) const
    {
        CRect r(*this);
        r -= by;
        return r;
    }
    CRect operator&(const RECT& other) const
    {
        CRect r;
        r.IntersectRect(this, &other);
        return r;
    }
    CRect operator|(const RECT& other) const
    {
        CRect r;
        r.UnionRect(this, &other);
        return r;
    }
};

// Swaps sides that are the wrong way round, each axis on its own: (30, 5, 10, 20) becomes (10, 5,
// 30, 20).
inline void CRect::NormalizeRect()
{
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
}
