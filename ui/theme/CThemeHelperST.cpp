/*
 * Loads the theme library for the life of the object and forwards drawing calls to it through
 * Find. A failed load does not make construction fail; it turns each call into its fallback. Theme
 * handles from OpenThemeData should be closed while the object lives, since CloseThemeData works
 * through the same module.
 */
#include "ui/theme/CThemeHelperST.h"

namespace {
typedef HTHEME(WINAPI* OpenThemeDataFn)(HWND, LPCWSTR);
typedef HRESULT(WINAPI* CloseThemeDataFn)(HTHEME);
typedef HRESULT(WINAPI* DrawThemeBackgroundFn)(HTHEME, HDC, int, int, const RECT*, const RECT*);
typedef HRESULT(WINAPI* DrawThemeParentBackgroundFn)(HWND, HDC, const RECT*);
typedef HRESULT(WINAPI* DrawThemeTextFn)(HTHEME, HDC, int, int, LPCWSTR, int, DWORD, DWORD, const RECT*);
typedef BOOL(WINAPI* IsAppThemedFn)();

// A looked-up address as the function type it has.
template <class F>
F As(FARPROC proc)
{
    return reinterpret_cast<F>(reinterpret_cast<void*>(proc));
}
}  // namespace

CThemeHelperST::CThemeHelperST(LPCSTR pszLibrary) : m_hModule(::LoadLibraryA(pszLibrary)) {}

CThemeHelperST::~CThemeHelperST()
{
    // Gives back the one reference LoadLibraryA took; copying is deleted, so no second object can
    // free it too.
    if (m_hModule != nullptr)
        ::FreeLibrary(m_hModule);
}

FARPROC CThemeHelperST::Find(LPCSTR pszName) const
{
    return m_hModule != nullptr ? ::GetProcAddress(m_hModule, pszName) : nullptr;
}

HTHEME CThemeHelperST::OpenThemeData(HWND hWnd, LPCWSTR pszClassList) const
{
    auto fn = As<OpenThemeDataFn>(Find("OpenThemeData"));
    return fn != nullptr ? fn(hWnd, pszClassList) : nullptr;
}

HRESULT CThemeHelperST::CloseThemeData(HTHEME hTheme) const
{
    auto fn = As<CloseThemeDataFn>(Find("CloseThemeData"));
    return fn != nullptr ? fn(hTheme) : E_FAIL;
}

HRESULT CThemeHelperST::DrawThemeBackground(HTHEME hTheme, HWND hParent, HDC hDC, int nPart, int nState,
                                            const RECT* pRect, const RECT* pClip) const
{
    auto fn = As<DrawThemeBackgroundFn>(Find("DrawThemeBackground"));
    if (fn == nullptr)
        return E_FAIL;
    // The parent's background goes first because the part is painted over it. Its result is
    // dropped: a failure there does not stop the part from being drawn.
    if (hParent != nullptr && Find("DrawThemeParentBackground") != nullptr)
        DrawThemeParentBackground(hParent, hDC, pRect);
    return fn(hTheme, hDC, nPart, nState, pRect, pClip);
}

HRESULT CThemeHelperST::DrawThemeParentBackground(HWND hWnd, HDC hDC, const RECT* pRect) const
{
    auto fn = As<DrawThemeParentBackgroundFn>(Find("DrawThemeParentBackground"));
    // As an HRESULT, 1 is S_FALSE, a success code: FAILED() does not catch it, so callers who need
    // to know must compare with S_OK.
    if (fn == nullptr || hWnd == nullptr)
        return 1;
    return fn(hWnd, hDC, pRect);
}

HRESULT CThemeHelperST::DrawThemeText(HTHEME hTheme, HDC hDC, int nPart, int nState, LPCWSTR pszText, int nCount,
                                      DWORD dwFlags, DWORD dwFlags2, const RECT* pRect) const
{
    auto fn = As<DrawThemeTextFn>(Find("DrawThemeText"));
    return fn != nullptr ? fn(hTheme, hDC, nPart, nState, pszText, nCount, dwFlags, dwFlags2, pRect) : E_FAIL;
}

BOOL CThemeHelperST::IsAppThemed() const
{
    auto fn = As<IsAppThemedFn>(Find("IsAppThemed"));
    return fn != nullptr ? fn() : FALSE;
}
