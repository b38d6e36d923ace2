/*
 * Selects the bitmap only into a DC that was created, so the destructor restores one only where it
 * was replaced.
 */
#include "ui/image/CQZCompatibleDC.h"

CQZCompatibleDC::CQZCompatibleDC(CDC* dc, CBitmap* bitmap)
{
    if (CreateCompatibleDC(dc) && bitmap != nullptr && bitmap->GetSafeHandle() != nullptr)
        m_pOldBitmap = SelectObject(bitmap);
}

CQZCompatibleDC::~CQZCompatibleDC()
{
    if (m_pOldBitmap != nullptr)
        SelectObject(m_pOldBitmap);
    DeleteDC();
}
