/*
 * Turns a mask image into a window shape by scanning for pixel runs that differ from the
 * transparent colour. The image is brought to 24 bits and the wanted size, copied through a GDI
 * bitmap into 32-bit memory and walked row by row. Each run becomes a rectangle, and batches of
 * rectangles are merged into one region. That region, clipped to the image, gives the opaque part
 * and its complement.
 */
#include "ui/image/CShapedWindowRgn.h"

#include "platform/imgkit/KitGdi.h"
#include "ui/image/CISImageEx.h"

#include <algorithm>
#include <climits>

namespace {

// Rectangles are one pixel row high: the data block grows 100 at a time and
// at most 2000 go into one region, so large masks need neither one huge
// block nor thousands of region merges.
constexpr DWORD kGrowRects = 100;
constexpr DWORD kMaxRectsPerRegion = 2000;

// The RGNDATA block of the scan, in moveable global memory.
class RegionData
{
public:
    RegionData() { Grow(); }
    ~RegionData()
    {
        if (m_block) {
            GlobalUnlock(m_block);
            GlobalFree(m_block);
        }
    }
    RegionData(const RegionData&) = delete;
    RegionData& operator=(const RegionData&) = delete;

    bool Ok() const { return m_data != nullptr; }

    // Appends the run from x0 up to, but not including, x1. Growth comes before the write because
    // the slot at nCount must exist; flushing at 2000 rectangles of 16 bytes keeps the block at
    // 32,000 bytes plus its header.
    bool Add(LONG x0, LONG y, LONG x1, HRGN& result)
    {
        if (m_data->rdh.nCount == m_room && !Grow())
            return false;
        RECT* rects = reinterpret_cast<RECT*>(m_data->Buffer);
        rects[m_data->rdh.nCount++] = RECT{x0, y, x1, y + 1};
        RECT& bound = m_data->rdh.rcBound;
        bound = RECT{std::min(bound.left, x0), std::min(bound.top, y), std::max(bound.right, x1),
                     std::max(bound.bottom, y + 1)};
        return m_data->rdh.nCount < kMaxRectsPerRegion || Flush(result);
    }

    // Makes a region of the rectangles gathered so far and ORs it into result.
    bool Flush(HRGN& result)
    {
        const DWORD size = sizeof(RGNDATAHEADER) + m_room * sizeof(RECT);
        HRGN part = ExtCreateRegion(nullptr, size, m_data);
        // The new region has its own copy of the rectangles, so the block can be emptied at once,
        // even on failure, and reused at its present size.
        Reset();
        if (!part)
            return false;
        if (!result) {
            result = part;
            return true;
        }
        CombineRgn(result, result, part, RGN_OR);
        DeleteObject(part);
        return true;
    }

private:
    bool Grow()
    {
        const DWORD room = m_room + kGrowRects;
        const SIZE_T size = sizeof(RGNDATAHEADER) + room * sizeof(RECT);
        if (m_block)
            GlobalUnlock(m_block);
        HGLOBAL block = m_block ? GlobalReAlloc(m_block, size, GMEM_MOVEABLE) : GlobalAlloc(GMEM_MOVEABLE, size);
        // A failed reallocation leaves the old block valid, so it is locked again and m_room stays
        // as it was.
        if (!block) {
            m_data = m_block ? static_cast<RGNDATA*>(GlobalLock(m_block)) : nullptr;
            return false;
        }
        m_block = block;
        m_data = static_cast<RGNDATA*>(GlobalLock(m_block));
        // Only a fresh block gets its header set; later growth must keep the count, bounds and
        // rectangles already gathered.
        if (!m_room)
            Reset();
        m_room = room;
        return m_data != nullptr;
    }

    void Reset()
    {
        m_data->rdh.dwSize = sizeof(RGNDATAHEADER);
        m_data->rdh.iType = RDH_RECTANGLES;
        m_data->rdh.nCount = 0;
        m_data->rdh.nRgnSize = 0;
        m_data->rdh.rcBound = RECT{LONG_MAX, LONG_MAX, 0, 0};
    }

    HGLOBAL m_block = nullptr;
    RGNDATA* m_data = nullptr;
    DWORD m_room = 0;
};

// Compares in the blue, green, red byte order of a 32-bit GDI bitmap, ignoring the fourth byte:
// RGB(10, 20, 30) matches the bytes 30, 20, 10.
bool IsKey(const BYTE* pixel, COLORREF key)
{
    return pixel[0] == GetBValue(key) && pixel[1] == GetGValue(key) && pixel[2] == GetRValue(key);
}

}  // namespace

int CShapedWindowRgn::CreateFromImage(CISImageEx& image, const CSize* size, COLORREF transparent)
{
    Free();
    if (image.ConvertTo24Bit() != ISR_OK)
        return 0;
    if (size && (size->cx != image.GetWidth() || size->cy != image.GetHeight()) &&
        image.Resize(size->cx, size->cy, 0, FALSE) != ISR_OK)
        return 0;
    imgkit::KitBitmap pixels = imgkit::KitBitmap::View(image.GetPixelBuffer(), image.GetWidth(), image.GetHeight(), 24);
    HDC screen = ::GetDC(nullptr);
    HBITMAP bitmap = imgkit::MakeDDB(screen, pixels);
    ::ReleaseDC(nullptr, screen);
    HRGN shape = RegionFromBitmap(bitmap, transparent);
    if (shape) {
        CRgn all, cut;
        all.CreateRectRgn(0, 0, image.GetWidth(), image.GetHeight());
        cut.Attach(shape);
        // CombineRgn needs a destination that already holds a region, hence the empty ones. The
        // transparent part is taken from the clipped opaque part, so the two do not overlap and
        // together fill the image.
        m_opaque.CreateRectRgn(0, 0, 0, 0);
        m_transparent.CreateRectRgn(0, 0, 0, 0);
        m_opaque.CombineRgn(&all, &cut, RGN_AND);
        m_transparent.CombineRgn(&all, &m_opaque, RGN_DIFF);
        m_built = TRUE;
    }
    if (bitmap)
        ::DeleteObject(bitmap);
    return 1;
}

namespace {

bool FitsMaskLimit(int width, int height)
{
    return width > 0 && height > 0 && width <= CShapedWindowRgn::kMaxMaskSide &&
           height <= CShapedWindowRgn::kMaxMaskSide;
}

}  // namespace

BOOL CShapedWindowRgn::ShapeWindow(HWND window, LPCTSTR maskFile, const CSize* size, COLORREF transparent)
{
    int width = 0;
    int height = 0;
    // Reads no more than the header: an unreadable file gives 0 by 0.
    CISImageEx::DetectFileTypeOfFile(maskFile, width, height);
    if (!FitsMaskLimit(width, height))
        return FALSE;
    if (size != nullptr && !FitsMaskLimit(size->cx, size->cy))
        return FALSE;
    CISImageEx image;
    CShapedWindowRgn shape;
    if (image.LoadFromFile(maskFile, FALSE, IFT_UNKNOWN, 0) != ISR_OK ||
        !shape.CreateFromImage(image, size, transparent) || shape.GetRegion() == nullptr)
        return FALSE;
    // SetWindowRgn passes the handle to the system on success, so it is detached first or the
    // shape's destructor would delete it; on failure it is still ours to delete.
    HRGN region = static_cast<HRGN>(shape.GetRegion()->Detach());
    if (::SetWindowRgn(window, region, TRUE))
        return TRUE;
    ::DeleteObject(region);
    return FALSE;
}

void CShapedWindowRgn::Free()
{
    m_opaque.DeleteObject();
    m_transparent.DeleteObject();
    m_built = FALSE;
}

HRGN CShapedWindowRgn::RegionFromBitmap(HBITMAP bitmap, COLORREF transparent)
{
    BITMAP info{};
    if (!bitmap || !::GetObjectA(bitmap, sizeof info, &info))
        return nullptr;
    const int width = info.bmWidth, height = info.bmHeight;
    HDC source = ::CreateCompatibleDC(nullptr);
    HDC scan = ::CreateCompatibleDC(nullptr);
    BITMAPINFO header{};
    // A positive height makes the rows run bottom up, so row y of the picture is found at height -
    // 1 - y: of 10 rows, the top one is the tenth in memory.
    header.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), width, height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP dib = scan ? ::CreateDIBSection(scan, &header, DIB_RGB_COLORS, &bits, nullptr, 0) : nullptr;
    HRGN result = nullptr;
    if (source && dib) {
        HGDIOBJ oldSource = ::SelectObject(source, bitmap);
        // The section's memory is read directly afterwards, so the batched blit must be flushed
        // before the scan.
        HGDIOBJ oldScan = ::SelectObject(scan, dib);
        ::BitBlt(scan, 0, 0, width, height, source, 0, 0, SRCCOPY);
        ::GdiFlush();
        const size_t stride = (static_cast<size_t>(width) * 4 + 3) & ~size_t(3);
        RegionData data;
        bool ok = data.Ok();
        for (int y = 0; ok && y < height; ++y) {
            const BYTE* row = static_cast<const BYTE*>(bits) + stride * static_cast<size_t>(height - 1 - y);
            for (int x = 0; ok && x < width;) {
                while (x < width && IsKey(row + x * 4, transparent))
                    ++x;
                // With key pixels at 0, 1 and 5 in a row of 8, the runs are 2 to 5 and 6 to 8,
                // right edge excluded. A row ending in key pixels leaves x equal to start and adds
                // nothing.
                const int start = x;
                while (x < width && !IsKey(row + x * 4, transparent))
                    ++x;
                if (x > start)
                    ok = data.Add(start, y, x, result);
            }
        }
        if (ok)
            ok = data.Flush(result);
        // A region from only some of the rows would be a wrong shape, so it is discarded.
        if (!ok && result) {
            ::DeleteObject(result);
            result = nullptr;
        }
        ::SelectObject(scan, oldScan);
        ::SelectObject(source, oldSource);
    }
    if (dib)
        ::DeleteObject(dib);
    if (scan)
        ::DeleteDC(scan);
    if (source)
        ::DeleteDC(source);
    return result;
}
