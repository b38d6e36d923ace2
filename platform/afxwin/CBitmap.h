// A GDI bitmap.
#pragma once

#include "platform/afxwin/CGdiObject.h"
#include "platform/afxwin/CSize.h"

class CDC;

// The creating methods hand the new GDI handle to AttachOwned and return its result. The size is
// not stored here but asked of GDI through GetBitmap.
class CBitmap : public CGdiObjectOf<CBitmap, HBITMAP>
{
public:
    BOOL LoadBitmap(UINT id);
    BOOL CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits)
    {
        return AttachOwned(::CreateBitmap(width, height, planes, bitsPerPixel, bits));
    }
    BOOL CreateCompatibleBitmap(CDC* dc, int width, int height);
    int GetBitmap(BITMAP* bitmap) const { return GetObject(sizeof(BITMAP), bitmap); }
    CSize GetBitmapDimension() const;
};
