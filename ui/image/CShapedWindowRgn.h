// A window shape from a mask image: the opaque region (pixels whose colour
// is not the transparent colour) and its complement within the image's
// rectangle. The owner gives the opaque region to its window.
#pragma once

#include "platform/afxwin/CRgn.h"
#include "platform/afxwin/CSize.h"

class CISImageEx;

class CShapedWindowRgn
{
public:
    CShapedWindowRgn() = default;
    ~CShapedWindowRgn() { Free(); }
    CShapedWindowRgn(const CShapedWindowRgn&) = delete;
    CShapedWindowRgn& operator=(const CShapedWindowRgn&) = delete;

    // Makes the image 24 bits and, with a size that differs, resizes it (both
    // in place); 0 when that fails, else 1 (built or not).
    int CreateFromImage(CISImageEx& image, const CSize* size, COLORREF transparent);
    CRgn* GetRegion() { return m_built ? &m_opaque : nullptr; }
    CRgn* GetTransparentRegion() { return m_built ? &m_transparent : nullptr; }
    void Free();

    // The region of the bitmap's pixels whose colour differs from the
    // transparent colour; null when the bitmap is null or GDI fails.
    static HRGN RegionFromBitmap(HBITMAP bitmap, COLORREF transparent);

    // A mask larger than this on a side, or resized beyond it, is refused
    // before its pixels are read: no screen shows it, and its region alone
    // would take hundreds of megabytes.
    static constexpr int kMaxMaskSide = 8192;
    // Gives the window the opaque region of the mask image file, resized to
    // `size` when given (redrawing it). FALSE, the window left as it was,
    // when the file is no image or too large, or no region results.
    static BOOL ShapeWindow(HWND window, LPCTSTR maskFile, const CSize* size, COLORREF transparent);

private:
    CRgn m_opaque;
    CRgn m_transparent;
    BOOL m_built = FALSE;
};
