/*
 * Paints a trackbar by hand while the native control goes on handling range, position and thumb
 * movement. The mouse handlers keep the drag flag, ask for a repaint and then pass the message on
 * with Default. OnPaint reads the thumb rectangle back from the control and draws skin tiles or
 * plain 3D lines into a memory surface. The drag flag, the cursor position and the button state
 * decide which thumb tile is used.
 */
#include "ui/slider/CSkinnedSlider.h"

#include "platform/afxwin/CPaintDC.h"
#include "platform/afxwin/CPen.h"
#include "ui/image/CDIBSMemDC.h"
#include "ui/image/CISImageEx.h"

namespace {
const int kDefaultThumbSide = 16;

void HorizontalLine(CDC& dc, int y, int from, int to, int nColorIndex)
{
    // The pen has to leave the DC before it is destroyed, hence the old one is selected back.
    // LineTo leaves out its end point, so the last pixel drawn is to - 1.
    CPen pen(PS_SOLID, 1, ::GetSysColor(nColorIndex));
    CPen* old = dc.SelectObject(&pen);
    dc.MoveTo(from, y);
    dc.LineTo(to, y);
    dc.SelectObject(old);
}
}  // namespace

BEGIN_MESSAGE_MAP(CSkinnedSlider, CSliderCtrl)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

void CSkinnedSlider::SetSkin(const CISImageEx* const (&tiles)[6])
{
    for (int i = 0; i < 6; ++i)
        m_tiles[i] = tiles[i];
    m_bSkinned = TRUE;
}

void CSkinnedSlider::ClearSkin()
{
    for (const CISImageEx*& tile : m_tiles)
        tile = nullptr;
    m_bSkinned = FALSE;
}

void CSkinnedSlider::OnLButtonDown(UINT, CPoint point)
{
    // Tested before Default runs: a click beside the thumb makes the trackbar move it, and that
    // must not count as a drag.
    CRect thumb;
    GetThumbRect(&thumb);
    if (thumb.PtInRect(point))
        m_bDragging = TRUE;
    Invalidate(FALSE);
    Default();
}

void CSkinnedSlider::OnLButtonUp(UINT, CPoint)
{
    m_bDragging = FALSE;
    Invalidate(FALSE);
    Default();
}

void CSkinnedSlider::OnMouseMove(UINT, CPoint)
{
    if (m_bDragging)
        Invalidate(FALSE);
    Default();
}

void CSkinnedSlider::OnPaint()
{
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    CDIBSMemDC surface(&paint, &client, nullptr, TRUE, TRUE, TRUE, FALSE);
    surface.FillSolidRect(&client, m_crBackground);
    CRect thumb;
    GetThumbRect(&thumb);
    const CISImageEx* rest = m_tiles[tileThumb];
    // The resting thumb's height serves as the side of the square channel tiles too, so the
    // channel layout depends on that tile.
    const int side = rest != nullptr && !rest->IsEmpty() ? rest->GetHeight() : kDefaultThumbSide;
    if (!m_bSkinned) {
        PaintPlainChannel(surface);
        PaintPlainThumb(surface, thumb);
        return;
    }
    // Below three sides there is no room for both end tiles and one middle tile; at 16 pixels that
    // means under 48.
    if (client.Width() >= 3 * side)
        PaintSkinnedChannel(surface, client, side);
    if (const CISImageEx* tile = ThumbTile(thumb))
        tile->Draw(surface.GetSafeHdc(), thumb.TopLeft(), nullptr);
}

// The middle tile repeated between the end tiles, clipped to the strip they
// leave free.
void CSkinnedSlider::PaintSkinnedChannel(CDC& dc, const CRect& client, int nSide) const
{
    CRect channel;
    GetChannelRect(&channel);
    const int y = (client.Height() - nSide) / 2;
    if (const CISImageEx* middle = m_tiles[tileChannelMiddle]) {
        const int saved = dc.SaveDC();
        const CRect strip(channel.left + nSide, y, channel.right - nSide, y + nSide);
        dc.IntersectClipRect(&strip);
        // The loop runs to count inclusive, so one extra tile covers the remainder. With a channel
        // from 8 to 208 and a side of 16, the strip is 168 wide, count is 10, and 11 tiles cover
        // 176; the clip cuts the last 8.
        const int count = (channel.right - 2 * nSide - channel.left) / nSide;
        for (int k = 0; k <= count; ++k)
            middle->Draw(dc.GetSafeHdc(), CPoint(channel.left + nSide + k * nSide, y), nullptr);
        dc.RestoreDC(saved);
    }
    if (const CISImageEx* left = m_tiles[tileChannelLeft])
        left->Draw(dc.GetSafeHdc(), CPoint(channel.left, y), nullptr);
    if (const CISImageEx* right = m_tiles[tileChannelRight])
        right->Draw(dc.GetSafeHdc(), CPoint(channel.right - nSide, y), nullptr);
}

const CISImageEx* CSkinnedSlider::ThumbTile(const CRect& thumb) const
{
    // A drag keeps the pressed look even when the cursor has slipped off the thumb.
    if (m_bDragging)
        return m_tiles[tileThumbPressed];
    POINT cursor{};
    ::GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    if (!thumb.PtInRect(cursor))
        return m_tiles[tileThumb];
    const BOOL down = (::GetKeyState(::GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON) & 0x8000) != 0;
    return m_tiles[down ? tileThumbPressed : tileThumbHover];
}

void CSkinnedSlider::PaintPlainChannel(CDC& dc) const
{
    CRect channel;
    GetChannelRect(&channel);
    HorizontalLine(dc, channel.top, channel.left, channel.right, COLOR_BTNSHADOW);
    HorizontalLine(dc, channel.top + 1, channel.left, channel.right, COLOR_3DDKSHADOW);
    HorizontalLine(dc, channel.top + 2, channel.left, channel.right, COLOR_BTNFACE);
    HorizontalLine(dc, channel.top + 3, 0, channel.right, COLOR_3DLIGHT);
}

void CSkinnedSlider::PaintPlainThumb(CDC& dc, const CRect& thumb) const
{
    CRect frame = thumb;
    dc.FillSolidRect(&frame, m_crBackground);
    dc.Draw3dRect(&frame, ::GetSysColor(COLOR_BTNFACE), ::GetSysColor(COLOR_3DDKSHADOW));
    frame.DeflateRect(1, 1);
    dc.Draw3dRect(&frame, ::GetSysColor(COLOR_BTNHIGHLIGHT), ::GetSysColor(COLOR_BTNSHADOW));
}
