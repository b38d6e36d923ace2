// A memory DC that takes a target DC's drawing and hands it over in one copy
// when it goes, so that a control painted in several steps does not
// flicker. On a printer DC it draws straight through.
#pragma once

#include "platform/afxwin/CDC.h"

class CQZMemDC : public CDC
{
public:
    // The area is the rectangle, or the target's clip box when there is
    // none; it starts filled with the target's background colour.
    explicit CQZMemDC(CDC* pDC, const RECT* pRect = nullptr);
    // Copies the area to the target at the same logical place.
    ~CQZMemDC() override;
    CQZMemDC(const CQZMemDC&) = delete;
    CQZMemDC& operator=(const CQZMemDC&) = delete;

    const CRect& GetArea() const { return m_rect; }

private:
    CBitmap m_bitmap;
    HGDIOBJ m_hOldBitmap = nullptr;
    CDC* m_pDC;
    CRect m_rect;
    BOOL m_bMemDC;
};
