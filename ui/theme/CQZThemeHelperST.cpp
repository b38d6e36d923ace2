/*
 * Adds measuring calls to the base class's drawing calls, all built alike: the inherited Find
 * gives an address, As gives it a type, and the arguments go on unchanged. When the function
 * exists its own result is returned, errors included, so E_FAIL does not prove that it is missing.
 * The typedefs must match the library's real signatures, as nothing checks them after the cast.
 */
#include "ui/theme/CQZThemeHelperST.h"

namespace {
typedef HRESULT(WINAPI* GetThemePartSizeFn)(HTHEME, HDC, int, int, const RECT*, THEMESIZE, SIZE*);
typedef HRESULT(WINAPI* GetThemeIntFn)(HTHEME, int, int, int, int*);
typedef HRESULT(WINAPI* GetThemeMarginsFn)(HTHEME, HDC, int, int, int, const RECT*, MARGINS*);
typedef HRESULT(WINAPI* GetThemeTextExtentFn)(HTHEME, HDC, int, int, LPCWSTR, int, DWORD, const RECT*, RECT*);
typedef BOOL(WINAPI* IsThemeBackgroundPartiallyTransparentFn)(HTHEME, int, int);

// Null stays null through both casts, which is what the callers test before calling.
template <class F>
F As(FARPROC proc)
{
    return reinterpret_cast<F>(reinterpret_cast<void*>(proc));
}
}  // namespace

// On the fallback path the output is not written, here and in the three methods below, so check
// the result before reading it.
HRESULT CQZThemeHelperST::GetThemePartSize(HTHEME hTheme, HDC hDC, int nPart, int nState, const RECT* pRect,
                                           THEMESIZE eSize, SIZE* pSize) const
{
    auto fn = As<GetThemePartSizeFn>(Find("GetThemePartSize"));
    return fn != nullptr ? fn(hTheme, hDC, nPart, nState, pRect, eSize, pSize) : E_FAIL;
}

HRESULT CQZThemeHelperST::GetThemeInt(HTHEME hTheme, int nPart, int nState, int nProperty, int* pValue) const
{
    auto fn = As<GetThemeIntFn>(Find("GetThemeInt"));
    return fn != nullptr ? fn(hTheme, nPart, nState, nProperty, pValue) : E_FAIL;
}

HRESULT CQZThemeHelperST::GetThemeMargins(HTHEME hTheme, HDC hDC, int nPart, int nState, int nProperty,
                                          const RECT* pRect, MARGINS* pMargins) const
{
    auto fn = As<GetThemeMarginsFn>(Find("GetThemeMargins"));
    return fn != nullptr ? fn(hTheme, hDC, nPart, nState, nProperty, pRect, pMargins) : E_FAIL;
}

HRESULT CQZThemeHelperST::GetThemeTextExtent(HTHEME hTheme, HDC hDC, int nPart, int nState, LPCWSTR pszText, int nCount,
                                             DWORD dwFlags, const RECT* pBounds, RECT* pExtent) const
{
    auto fn = As<GetThemeTextExtentFn>(Find("GetThemeTextExtent"));
    return fn != nullptr ? fn(hTheme, hDC, nPart, nState, pszText, nCount, dwFlags, pBounds, pExtent) : E_FAIL;
}

// FALSE can mean an opaque background as well as a missing function.
BOOL CQZThemeHelperST::IsThemeBackgroundPartiallyTransparent(HTHEME hTheme, int nPart, int nState) const
{
    auto fn = As<IsThemeBackgroundPartiallyTransparentFn>(Find("IsThemeBackgroundPartiallyTransparent"));
    return fn != nullptr ? fn(hTheme, nPart, nState) : FALSE;
}
