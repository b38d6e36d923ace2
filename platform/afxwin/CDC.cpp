/*
 * Implements the parts of the device context wrapper that take more than one GDI call or an
 * out-parameter. Attach, Detach and DeleteDC share m_hDC and m_owned, and DeleteDC is the step
 * that destroys a handle. The mapping functions turn GDI's out-parameters into return values, and
 * Draw3dRect is built from FillSolidRect.
 */
#include "platform/afxwin/CDC.h"

#include "platform/afxwin/HandleMap.h"

CDC* CDC::FromHandle(HDC dc)
{
    return HandleMap<CDC, HDC>::FromHandle(dc);
}

BOOL CDC::Attach(HDC dc)
{
    // An owned DC is deleted before it is replaced, so dc must not be the handle this object
    // already owns.
    DeleteDC();
    m_hDC = dc;
    m_owned = dc != nullptr;
    return m_owned;
}

HDC CDC::Detach()
{
    HDC dc = m_hDC;
    m_hDC = nullptr;
    m_owned = false;
    return dc;
}

BOOL CDC::DeleteDC()
{
    HDC dc = m_hDC;
    bool owned = m_owned;
    // The members are cleared first, so a second call finds null and returns FALSE. A borrowed DC
    // is forgotten but not deleted.
    Detach();
    if (dc == nullptr || !owned)
        return FALSE;
    return ::DeleteDC(dc);
}

CSize CDC::GetWindowExt() const
{
    SIZE size{};
    ::GetWindowExtEx(m_hDC, &size);
    return size;
}

CSize CDC::SetWindowExt(int cx, int cy)
{
    SIZE old{};
    ::SetWindowExtEx(m_hDC, cx, cy, &old);
    return old;
}

CSize CDC::GetViewportExt() const
{
    SIZE size{};
    ::GetViewportExtEx(m_hDC, &size);
    return size;
}

CSize CDC::SetViewportExt(int cx, int cy)
{
    SIZE old{};
    ::SetViewportExtEx(m_hDC, cx, cy, &old);
    return old;
}

CPoint CDC::GetWindowOrg() const
{
    POINT origin{};
    ::GetWindowOrgEx(m_hDC, &origin);
    return origin;
}

CPoint CDC::SetWindowOrg(int x, int y)
{
    POINT old{};
    ::SetWindowOrgEx(m_hDC, x, y, &old);
    return old;
}

CPoint CDC::GetViewportOrg() const
{
    POINT origin{};
    ::GetViewportOrgEx(m_hDC, &origin);
    return origin;
}

CPoint CDC::SetViewportOrg(int x, int y)
{
    POINT old{};
    ::SetViewportOrgEx(m_hDC, x, y, &old);
    return old;
}

CPoint CDC::MoveTo(int x, int y)
{
    POINT old{};
    ::MoveToEx(m_hDC, x, y, &old);
    return old;
}

void CDC::FillSolidRect(LPCRECT rect, COLORREF color)
{
    // An opaque ExtTextOut fills without a brush, in the background colour.
    COLORREF old = ::SetBkColor(m_hDC, color);
    ::ExtTextOutA(m_hDC, 0, 0, ETO_OPAQUE, rect, nullptr, 0, nullptr);
    ::SetBkColor(m_hDC, old);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF color)
{
    // Turns a size into exclusive edges: x 10 with cx 5 gives right 15, filling columns 10 to 14.
    CRect rect(x, y, x + cx, y + cy);
    FillSolidRect(&rect, color);
}

void CDC::Draw3dRect(LPCRECT r, COLORREF topLeft, COLORREF bottomRight)
{
    int width = r->right - r->left;
    int height = r->bottom - r->top;
    // The top and left edges stop one unit short, leaving the shared corners to bottomRight. For a
    // rectangle 0,0,10,8 the top edge covers x 0 to 8, and the right edge covers x 9 over the full
    // height.
    FillSolidRect(r->left, r->top, width - 1, 1, topLeft);
    FillSolidRect(r->left, r->top, 1, height - 1, topLeft);
    FillSolidRect(r->right - 1, r->top, 1, height, bottomRight);
    FillSolidRect(r->left, r->bottom - 1, width, 1, bottomRight);
}

CSize CDC::GetTextExtent(const CString& text) const
{
    SIZE size{};
    ::GetTextExtentPoint32A(m_hDC, text, text.GetLength(), &size);
    return size;
}
