// What painting a slide needs of the page's off-screen surface: the part
// that is to be painted and a blend of a 32-bit image into it.
#pragma once

#include "platform/afx/Afx.h"

class CISImageEx;

class CSlideSurface
{
public:
    virtual ~CSlideSurface() = default;
    virtual RECT GetClipBox() const = 0;
    // Blends the image with its own alpha times the opacity (0-255), its
    // top-left corner at the point.
    virtual void Blend(const CISImageEx& image, POINT topLeft, BYTE nOpacity) = 0;
};
