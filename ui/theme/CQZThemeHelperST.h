// The visual-style helper the document owns for the run: the measuring
// functions of UxTheme.dll added to CThemeHelperST, with the same fallbacks.
#pragma once

#include "ui/theme/CThemeHelperST.h"

class CQZThemeHelperST : public CThemeHelperST
{
public:
    using CThemeHelperST::CThemeHelperST;

    // E_FAIL when missing.
    HRESULT GetThemePartSize(HTHEME hTheme, HDC hDC, int nPart, int nState, const RECT* pRect, THEMESIZE eSize,
                             SIZE* pSize) const;
    HRESULT GetThemeInt(HTHEME hTheme, int nPart, int nState, int nProperty, int* pValue) const;
    HRESULT GetThemeMargins(HTHEME hTheme, HDC hDC, int nPart, int nState, int nProperty, const RECT* pRect,
                            MARGINS* pMargins) const;
    HRESULT GetThemeTextExtent(HTHEME hTheme, HDC hDC, int nPart, int nState, LPCWSTR pszText, int nCount,
                               DWORD dwFlags, const RECT* pBounds, RECT* pExtent) const;
    // 0 when missing.
    BOOL IsThemeBackgroundPartiallyTransparent(HTHEME hTheme, int nPart, int nState) const;
};
