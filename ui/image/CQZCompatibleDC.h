// A memory DC compatible with a given DC (the screen's without one) with a
// bitmap selected into it for its lifetime; the bitmap that was selected
// before goes back before the DC is deleted, so the bitmap outlives it.
#pragma once

#include "platform/afxwin/CDC.h"

class CQZCompatibleDC : public CDC
{
public:
    CQZCompatibleDC(CDC* dc, CBitmap* bitmap);
    ~CQZCompatibleDC() override;

private:
    CBitmap* m_pOldBitmap = nullptr;
};
