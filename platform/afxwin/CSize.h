// A width and height over the Win32 SIZE.
#pragma once

#include "platform/afx/WinTypes.h"

// Adds component-wise arithmetic and comparison to SIZE without adding data, so the object has the
// same layout as a SIZE. Operands are plain SIZE values, and differences may turn negative because
// nothing clamps them: 3 minus 5 gives -2.
class CSize : public SIZE
{
public:
    CSize() : SIZE{0, 0} {}
    CSize(int width, int height) : SIZE{width, height} {}
    CSize(SIZE size) : SIZE(size) {}

    bool operator==(SIZE other) const { return cx == other.cx && cy == other.cy; }
    bool operator!=(SIZE other) const { return !(*this == other); }
    CSize operator+(SIZE other) const { return CSize(cx + other.cx, cy + other.cy); }
    CSize operator-(SIZE other) const { return CSize(cx - other.cx, cy - other.cy); }
    CSize& operator+=(SIZE other)
    {
        cx += other.cx;
        cy += other.cy;
        return *this;
    }
    CSize& operator-=(SIZE other)
    {
        cx -= other.cx;
        cy -= other.cy;
        return *this;
    }
};
