// The visual-style functions of UxTheme.dll without linking to it: the
// library is loaded once, each function is looked up by name at every call,
// and a missing library or function answers with a fixed failure result, so
// callers fall back to classic drawing.
#pragma once

#include "platform/afx/Afx.h"

#include <uxtheme.h>

class CThemeHelperST
{
public:
    // The library is looked for on the system's search path.
    explicit CThemeHelperST(LPCSTR pszLibrary = "UxTheme.dll");
    CThemeHelperST(const CThemeHelperST&) = delete;
    CThemeHelperST& operator=(const CThemeHelperST&) = delete;
    virtual ~CThemeHelperST();

    BOOL IsLoaded() const { return m_hModule != nullptr; }

    // Null (no theme) when missing.
    HTHEME OpenThemeData(HWND hWnd, LPCWSTR pszClassList) const;
    // E_FAIL when missing.
    HRESULT CloseThemeData(HTHEME hTheme) const;
    // Paints the parent's background under the rectangle first when a
    // parent window is given; E_FAIL when missing.
    HRESULT DrawThemeBackground(HTHEME hTheme, HWND hParent, HDC hDC, int nPart, int nState, const RECT* pRect,
                                const RECT* pClip) const;
    // 1 without a window or when missing.
    HRESULT DrawThemeParentBackground(HWND hWnd, HDC hDC, const RECT* pRect) const;
    // E_FAIL when missing.
    HRESULT DrawThemeText(HTHEME hTheme, HDC hDC, int nPart, int nState, LPCWSTR pszText, int nCount, DWORD dwFlags,
                          DWORD dwFlags2, const RECT* pRect) const;
    // 0 when missing.
    BOOL IsAppThemed() const;

protected:
    // The function of that name, or null when the library or it is missing.
    FARPROC Find(LPCSTR pszName) const;

private:
    HMODULE m_hModule = nullptr;
};
