// A device context. A CDC deletes only a DC it created (CreateCompatibleDC,
// CreateDC) or was given with Attach; the window DCs are released by their
// own classes (CPaintDC, CClientDC, CWindowDC).
#pragma once

#include "platform/afxwin/CBitmap.h"
#include "platform/afxwin/CBrush.h"
#include "platform/afxwin/CFont.h"
#include "platform/afxwin/CPalette.h"
#include "platform/afxwin/CPen.h"
#include "platform/afxwin/CRect.h"
#include "platform/afxwin/CRgn.h"
#include "platform/afx/CString.h"

// Wraps an HDC so that drawing code calls methods instead of passing the handle to GDI. Most
// methods forward straight to the GDI function of the same name, so GDI's own return values and
// failure codes come back unchanged. Ownership runs through AttachOwned and Attach, which mark the
// handle for deletion, while AttachTemporary borrows it. Objects selected into the DC must outlive
// their selection: select the previous object back before deleting them.
class CDC
{
public:
    CDC() = default;
    // A copy would hold the same handle as owner, and the DC would be deleted twice.
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;
    // Does nothing to a borrowed handle, because DeleteDC checks m_owned.
    virtual ~CDC() { DeleteDC(); }

    // Ownership
    BOOL Attach(HDC dc);
    HDC Detach();
    BOOL DeleteDC();
    // A null dc gives a memory DC compatible with the screen. A new memory DC holds a one by one
    // monochrome bitmap, so select a real bitmap before drawing.
    BOOL CreateCompatibleDC(CDC* dc) { return AttachOwned(::CreateCompatibleDC(dc ? dc->m_hDC : nullptr)); }
    BOOL CreateDC(LPCSTR driver, LPCSTR device, LPCSTR output, const DEVMODEA* init)
    {
        return AttachOwned(::CreateDCA(driver, device, output, init));
    }
    static CDC* FromHandle(HDC dc);
    HDC GetSafeHdc() const { return m_hDC; }
    operator HDC() const { return m_hDC; }

    // Selection: each returns the object that was selected before (a
    // temporary wrapper), to be selected back.
    CPen* SelectObject(CPen* pen) { return CPen::FromHandle(static_cast<HPEN>(Select(*pen))); }
    CBrush* SelectObject(CBrush* brush) { return CBrush::FromHandle(static_cast<HBRUSH>(Select(*brush))); }
    CFont* SelectObject(CFont* font) { return CFont::FromHandle(static_cast<HFONT>(Select(*font))); }
    CBitmap* SelectObject(CBitmap* bitmap) { return CBitmap::FromHandle(static_cast<HBITMAP>(Select(*bitmap))); }
    CGdiObject* SelectObject(CGdiObject* object) { return CGdiObject::FromHandle(Select(*object)); }
    // Unlike the other overloads this returns the kind of region, not the previous object. GDI
    // clips with a copy, so the region may be changed or deleted afterwards.
    int SelectObject(CRgn* region) { return SelectClipRgn(region); }
    CGdiObject* SelectStockObject(int index) { return CGdiObject::FromHandle(Select(::GetStockObject(index))); }
    // The palette's colours take effect on the device when RealizePalette is called after this.
    CPalette* SelectPalette(CPalette* palette, BOOL forceBackground)
    {
        return CPalette::FromHandle(::SelectPalette(m_hDC, *palette, forceBackground));
    }
    UINT RealizePalette() { return ::RealizePalette(m_hDC); }
    CFont* GetCurrentFont() const { return CFont::FromHandle(static_cast<HFONT>(::GetCurrentObject(m_hDC, OBJ_FONT))); }
    CBitmap* GetCurrentBitmap() const
    {
        return CBitmap::FromHandle(static_cast<HBITMAP>(::GetCurrentObject(m_hDC, OBJ_BITMAP)));
    }

    // Attributes
    COLORREF GetBkColor() const { return ::GetBkColor(m_hDC); }
    COLORREF SetBkColor(COLORREF color) { return ::SetBkColor(m_hDC, color); }
    int GetBkMode() const { return ::GetBkMode(m_hDC); }
    int SetBkMode(int mode) { return ::SetBkMode(m_hDC, mode); }
    COLORREF GetTextColor() const { return ::GetTextColor(m_hDC); }
    COLORREF SetTextColor(COLORREF color) { return ::SetTextColor(m_hDC, color); }
    UINT SetTextAlign(UINT flags) { return ::SetTextAlign(m_hDC, flags); }
    int SetStretchBltMode(int mode) { return ::SetStretchBltMode(m_hDC, mode); }
    int SetROP2(int mode) { return ::SetROP2(m_hDC, mode); }
    int GetDeviceCaps(int index) const { return ::GetDeviceCaps(m_hDC, index); }
    COLORREF GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }
    // Returns the colour really set, which may differ from the one asked for on a limited device,
    // or -1 on failure, such as a point outside the clipping region.
    COLORREF SetPixel(int x, int y, COLORREF color) { return ::SetPixel(m_hDC, x, y, color); }
    BOOL GetTextMetrics(TEXTMETRICA* metrics) const { return ::GetTextMetricsA(m_hDC, metrics); }

    // Mapping
    int GetMapMode() const { return ::GetMapMode(m_hDC); }
    int SetMapMode(int mode) { return ::SetMapMode(m_hDC, mode); }
    CSize GetWindowExt() const;
    // Extents can be changed in MM_ISOTROPIC and MM_ANISOTROPIC alone, so call SetMapMode first.
    // In MM_ISOTROPIC set the window extent before the viewport extent, which GDI adjusts to keep
    // both axes in scale.
    CSize SetWindowExt(int cx, int cy);
    CSize GetViewportExt() const;
    CSize SetViewportExt(int cx, int cy);
    CPoint GetWindowOrg() const;
    CPoint SetWindowOrg(int x, int y);
    CPoint GetViewportOrg() const;
    CPoint SetViewportOrg(int x, int y);
    void DPtoLP(LPPOINT points, int count = 1) const { ::DPtoLP(m_hDC, points, count); }
    // A RECT has the layout of two POINTs, left/top and right/bottom, so both corners are
    // converted in one call. In a mapping mode whose y axis points up, top comes out greater than
    // bottom.
    void DPtoLP(LPRECT rect) const { DPtoLP(reinterpret_cast<LPPOINT>(rect), 2); }
    void LPtoDP(LPPOINT points, int count = 1) const { ::LPtoDP(m_hDC, points, count); }
    void LPtoDP(LPRECT rect) const { LPtoDP(reinterpret_cast<LPPOINT>(rect), 2); }

    // Clipping
    int GetClipBox(LPRECT rect) const { return ::GetClipBox(m_hDC, rect); }
    // A null region removes the clipping. The region is taken in device units, not logical ones.
    int SelectClipRgn(CRgn* region) { return ::SelectClipRgn(m_hDC, region ? HRGN(*region) : nullptr); }
    // Can only narrow the current clipping region; to widen it again, use SelectClipRgn or restore
    // a saved state.
    int IntersectClipRect(LPCRECT r) { return ::IntersectClipRect(m_hDC, r->left, r->top, r->right, r->bottom); }
    int ExcludeClipRect(LPCRECT r) { return ::ExcludeClipRect(m_hDC, r->left, r->top, r->right, r->bottom); }
    BOOL RectVisible(LPCRECT rect) const { return ::RectVisible(m_hDC, rect); }
    BOOL PtVisible(int x, int y) const { return ::PtVisible(m_hDC, x, y); }

    // Drawing
    CPoint MoveTo(int x, int y);
    // Draws from the current position, which MoveTo sets, and moves it to the end point. The end
    // pixel itself is not drawn.
    BOOL LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }
    // Outlines with the current pen and fills with the current brush; the right and bottom edges
    // are excluded.
    BOOL Rectangle(LPCRECT r) { return ::Rectangle(m_hDC, r->left, r->top, r->right, r->bottom); }
    BOOL Ellipse(LPCRECT r) { return ::Ellipse(m_hDC, r->left, r->top, r->right, r->bottom); }
    // The corner holds the full width and height of the rounding ellipse, so 10 by 10 gives a
    // radius of 5.
    BOOL RoundRect(LPCRECT r, POINT corner)
    {
        return ::RoundRect(m_hDC, r->left, r->top, r->right, r->bottom, corner.x, corner.y);
    }
    BOOL Polygon(const POINT* points, int count) { return ::Polygon(m_hDC, points, count); }
    BOOL Polyline(const POINT* points, int count) { return ::Polyline(m_hDC, points, count); }
    void FillRect(LPCRECT rect, CBrush* brush) { ::FillRect(m_hDC, rect, *brush); }
    void FrameRect(LPCRECT rect, CBrush* brush) { ::FrameRect(m_hDC, rect, *brush); }
    void FillSolidRect(LPCRECT rect, COLORREF color);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF color);
    void Draw3dRect(LPCRECT rect, COLORREF topLeft, COLORREF bottomRight);
    BOOL FillRgn(CRgn* region, CBrush* brush) { return ::FillRgn(m_hDC, *region, *brush); }
    BOOL DrawEdge(LPRECT rect, UINT edge, UINT flags) { return ::DrawEdge(m_hDC, rect, edge, flags); }
    // Drawn by XOR, so a second call with the same rectangle erases the first.
    BOOL DrawFocusRect(LPCRECT rect) { return ::DrawFocusRect(m_hDC, rect); }
    BOOL DrawIcon(int x, int y, HICON icon) { return ::DrawIcon(m_hDC, x, y, icon); }
    BOOL DrawIconEx(int x, int y, HICON icon, int cx, int cy, UINT flags)
    {
        return ::DrawIconEx(m_hDC, x, y, icon, cx, cy, 0, nullptr, flags);
    }
    // DST_ICON is added here, so flags need carry only the state bits. The brush matters only with
    // DSS_MONO.
    BOOL DrawState(POINT at, SIZE size, HICON icon, UINT flags, HBRUSH brush = nullptr)
    {
        return ::DrawStateA(m_hDC, brush, nullptr, reinterpret_cast<LPARAM>(icon), 0, at.x, at.y, size.cx, size.cy,
                            flags | DST_ICON);
    }

    // Text
    BOOL TextOut(int x, int y, const CString& text) { return ::TextOutA(m_hDC, x, y, text, text.GetLength()); }
    // With DT_CALCRECT nothing is drawn and rect receives the size needed, which is why it is not
    // const.
    int DrawText(const CString& text, LPRECT rect, UINT format)
    {
        return ::DrawTextA(m_hDC, text, text.GetLength(), rect, format);
    }
    BOOL ExtTextOut(int x, int y, UINT options, LPCRECT rect, const CString& text)
    {
        return ::ExtTextOutA(m_hDC, x, y, options, rect, text, text.GetLength(), nullptr);
    }
    CSize GetTextExtent(const CString& text) const;

    // Bit blocks
    BOOL BitBlt(int x, int y, int width, int height, CDC* source, int sx, int sy, DWORD rop)
    {
        // A null source suits raster operations that use no source, such as BLACKNESS or PATCOPY.
        return ::BitBlt(m_hDC, x, y, width, height, source ? source->m_hDC : nullptr, sx, sy, rop);
    }
    BOOL StretchBlt(int x, int y, int width, int height, CDC* source, int sx, int sy, int sWidth, int sHeight,
                    DWORD rop)
    {
        // The source is read without a null check, unlike in BitBlt, so it must be given.
        return ::StretchBlt(m_hDC, x, y, width, height, source->m_hDC, sx, sy, sWidth, sHeight, rop);
    }
    BOOL PatBlt(int x, int y, int width, int height, DWORD rop) { return ::PatBlt(m_hDC, x, y, width, height, rop); }

    // State
    int SaveDC() { return ::SaveDC(m_hDC); }
    // Takes the number SaveDC returned, or a negative one counted back from the latest: -1 undoes
    // the last save. States saved after the restored one are dropped.
    BOOL RestoreDC(int saved) { return ::RestoreDC(m_hDC, saved); }

    // Internals of the handle maps
    void AttachTemporary(HDC dc)
    {
        // Overwrites the handle without deleting it, so it must not be used on an object that owns
        // a DC.
        m_hDC = dc;
        m_owned = false;
    }
    void DetachTemporary() { m_hDC = nullptr; }

    HDC m_hDC = nullptr;

protected:
    // A failed creation returns FALSE before Attach is reached, so the DC held so far stays in
    // place.
    BOOL AttachOwned(HDC dc) { return dc != nullptr && Attach(dc); }

private:
    HGDIOBJ Select(HGDIOBJ object) { return ::SelectObject(m_hDC, object); }

    // Set by Attach for a non-null handle and cleared by Detach and AttachTemporary.
    bool m_owned = false;
};
