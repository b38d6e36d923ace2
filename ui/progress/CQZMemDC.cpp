/*
 * Buffers a target DC's painting in a bitmap whose logical coordinates match the target's, so
 * callers draw with unchanged positions. The constructor chooses the mode once, and the destructor
 * follows it, copying the bitmap out or only detaching the borrowed handle.
 */
#include "ui/progress/CQZMemDC.h"

CQZMemDC::CQZMemDC(CDC* pDC, const RECT* pRect) : m_pDC(pDC)
{
    if (pRect != nullptr)
        m_rect = *pRect;
    else
        pDC->GetClipBox(&m_rect);
    m_bMemDC = pDC->GetDeviceCaps(TECHNOLOGY) != DT_RASPRINTER;
    if (!m_bMemDC) {
        AttachTemporary(pDC->GetSafeHdc());
        FillSolidRect(m_rect, pDC->GetBkColor());
        return;
    }
    CreateCompatibleDC(pDC);
    // The rectangle is logical but a bitmap is measured in pixels, so the size is converted first.
    CRect device = m_rect;
    pDC->LPtoDP(&device);
    m_bitmap.CreateCompatibleBitmap(pDC, device.Width(), device.Height());
    m_hOldBitmap = ::SelectObject(m_hDC, m_bitmap);
    SetMapMode(pDC->GetMapMode());
    const CSize window = pDC->GetWindowExt();
    SetWindowExt(window.cx, window.cy);
    const CSize viewport = pDC->GetViewportExt();
    SetViewportExt(viewport.cx, viewport.cy);
    SetWindowOrg(m_rect.left, m_rect.top);
    FillSolidRect(m_rect, pDC->GetBkColor());
}

CQZMemDC::~CQZMemDC()
{
    if (!m_bMemDC) {
        DetachTemporary();
        return;
    }
    // The copy needs the bitmap still selected, so it comes before the old one is put back.
    m_pDC->BitBlt(m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), this, m_rect.left, m_rect.top, SRCCOPY);
    ::SelectObject(m_hDC, m_hOldBitmap);
}
