/*
 * Makes bitmaps from a resource or to suit a device context, and reads their size back from GDI.
 */
#include "platform/afxwin/CBitmap.h"

#include "platform/afxwin/CDC.h"

BOOL CBitmap::LoadBitmap(UINT id)
{
    return AttachOwned(::LoadBitmapA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id)));
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height)
{
    return AttachOwned(::CreateCompatibleBitmap(dc->m_hDC, width, height));
}

CSize CBitmap::GetBitmapDimension() const
{
    BITMAP bitmap{};
    // With no bitmap to describe, the result is a default CSize.
    if (GetBitmap(&bitmap) == 0)
        return CSize();
    return CSize(bitmap.bmWidth, bitmap.bmHeight);
}
