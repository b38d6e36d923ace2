// The seek bar of the video player: a horizontal trackbar that keeps the
// range, the position and the channel and thumb rectangles, while this class
// paints it, with six skin tiles lent by the player or with plain 3D lines
// and a raised thumb, and tracks whether the thumb is being dragged.
#pragma once

#include "platform/afxwin/CSliderCtrl.h"

class CISImageEx;
class CDC;

class CSkinnedSlider : public CSliderCtrl
{
public:
    // Lends the channel's left, middle and right tiles and the thumb at
    // rest, hovered and pressed; all null paints the plain look.
    void SetSkin(const CISImageEx* const (&tiles)[6]);
    void ClearSkin();
    BOOL IsSkinned() const { return m_bSkinned; }
    BOOL IsDragging() const { return m_bDragging; }

    enum Tile { tileChannelLeft, tileChannelMiddle, tileChannelRight, tileThumb, tileThumbHover, tileThumbPressed };
    COLORREF m_crBackground = 0xC0C0C0;  // fills the control before anything is drawn

protected:
    void OnPaint();
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);

    DECLARE_MESSAGE_MAP()

private:
    void PaintSkinnedChannel(CDC& dc, const CRect& client, int nSide) const;
    void PaintPlainChannel(CDC& dc) const;
    void PaintPlainThumb(CDC& dc, const CRect& thumb) const;
    const CISImageEx* ThumbTile(const CRect& thumb) const;

    const CISImageEx* m_tiles[6] = {};  // owned by the player
    BOOL m_bSkinned = FALSE;
    BOOL m_bDragging = FALSE;
};
