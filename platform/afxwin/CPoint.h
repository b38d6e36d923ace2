// A point over the Win32 POINT.
#pragma once

#include "platform/afxwin/CSize.h"

// Must add no fields: CRect hands out its corners by viewing two of its own coordinates as a
// CPoint.
class CPoint : public POINT
{
public:
    CPoint() : POINT{0, 0} {}
    CPoint(int px, int py) : POINT{px, py} {}
    // Implicit on purpose of use: a plain POINT can stand wherever a CPoint is expected.
    CPoint(POINT point) : POINT(point) {}
    // A point packed into a message's lParam: signed 16-bit coordinates.
    explicit CPoint(LPARAM packed) : POINT{static_cast<short>(LOWORD(packed)), static_cast<short>(HIWORD(packed))} {}

    void Offset(int dx, int dy)
    {
        x += dx;
        y += dy;
    }
    void Offset(POINT by) { Offset(by.x, by.y); }

    bool operator==(POINT other) const { return x == other.x && y == other.y; }
    bool operator!=(POINT other) const { return !(*this == other); }
    CPoint operator+(SIZE by) const { return CPoint(x + by.cx, y + by.cy); }
    CPoint operator-(SIZE by) const { return CPoint(x - by.cx, y - by.cy); }
    // Two points differ by a size, not a point: (10, 20) - (4, 5) is the CSize (6, 15). To
    // subtract a POINT and keep a point, use the -= below.
    CSize operator-(POINT other) const { return CSize(x - other.x, y - other.y); }
    CPoint operator+(POINT by) const { return CPoint(x + by.x, y + by.y); }
    CPoint& operator+=(SIZE by)
    {
        x += by.cx;
        y += by.cy;
        return *this;
    }
    CPoint& operator-=(SIZE by)
    {
        x -= by.cx;
        y -= by.cy;
        return *this;
    }
    CPoint& operator+=(POINT by)
    {
        x += by.x;
        y += by.y;
        return *this;
    }
    CPoint& operator-=(POINT by)
    {
        x -= by.x;
        y -= by.y;
        return *this;
    }
};
