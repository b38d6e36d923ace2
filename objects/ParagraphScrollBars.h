// The scroll bars a Paragraph draws and works itself, without a window: their
// state, their geometry (laid out by every paint), the thumb's size and place,
// and what the mouse does on them through a capture held by the page view. A
// vertical position counts lines of the paint's line height, a horizontal one
// steps of 10 pixels. Positions come unchecked from scripts, so every product
// or sum with one is taken in 64 bits or floating point.
#pragma once

#include "platform/afx/Afx.h"

// The page view's side of the capture: begin it for a part, end it, and the
// part it holds now (-1 when none).
class CBarCapture
{
public:
    virtual ~CBarCapture() = default;
    virtual void Begin(int nPart) = 0;
    virtual void End() = 0;
    virtual int CurrentPart() const = 0;
};

// One direction's range, position and page.
struct ScrollAxis
{
    int nPos = 0;
    int nMin = 0;  // always 0
    int nMax = 100;
    int nPage = 0;

    // The position kept between 0 and the maximum.
    void KeepInRange();
    // The position moved by a number of units, saturating.
    void MoveBy(long long nUnits);
    // The position limited to maximum - page, then raised to 0.
    void ClampToLastPage();
    // The part of a length that the position stands for, truncated; 0 with
    // a maximum of 0.
    LONG Offset(LONG nLength) const;
};

class CParagraphScrollBars
{
public:
    // The capture's subject.
    enum Part {
        partNone = -1,
        partVThumb = 0,
        partUp = 1,
        partDown = 2,
        partAbove = 3,
        partBelow = 4,
        partHThumb = 5,
        partLeft = 6,
        partRight = 7,
        partLeftOfThumb = 8,
        partRightOfThumb = 9
    };
    enum Bar { barVertical = 1, barHorizontal = 2 };
    static const int kDefaultThickness = 16;
    static const int kHorizontalStep = 10;  // pixels per horizontal unit

    // The thumb's length for a page of a maximum over a track: the page's
    // share of the track, drawn at least t long and, below 2t, 2t long.
    static LONG ThumbLength(int nPage, int nMax, LONG nTrack, int nThickness);

    // A paint begins: both bars shown and both directions scrollable until
    // the paint decides otherwise.
    void BeginPaint();
    // The vertical bar of the object's rectangle A (the horizontal bar's
    // room kept when it is shown) for a text area TR, a text nTextHeight
    // high and a line height; the range, page, position and thumb follow.
    void LayoutVertical(const RECT& A, const RECT& TR, LONG nTextHeight, int nLineHeight);
    // The same across, in steps of 10 pixels.
    void LayoutHorizontal(const RECT& A, const RECT& TR, LONG nTextWidth);
    // The square between two shown bars.
    RECT Corner(const RECT& A) const;
    // The vertical track, where its look is drawn.
    RECT VerticalTrack() const;
    RECT HorizontalTrack() const;

    // Which shown bars hold the point (barVertical | barHorizontal).
    int BarsAt(const POINT& point) const;
    // The left button going down on a bar: the thumb starts a drag, an
    // arrow moves by one, the track by a page less one line.
    void ButtonDown(const POINT& point, CBarCapture& capture);
    void ButtonUp(CBarCapture& capture);
    // The mouse moved while the capture is held: a grabbed thumb follows.
    void Drag(const POINT& point, CBarCapture& capture);
    // A tick of the held button with the cursor where it is now.
    void Repeat(const POINT& cursor, CBarCapture& capture);
    void ClearPressed();
    // One line down (positive) or up, whatever the range.
    void ScrollLines(int nLines) { m_v.MoveBy(nLines); }

    BOOL m_bVShown = FALSE;
    BOOL m_bHShown = FALSE;
    RECT m_rcVBar = {0, 0, 0, 0};
    RECT m_rcHBar = {0, 0, 0, 0};
    RECT m_rcUp = {0, 0, 0, 0};
    RECT m_rcDown = {0, 0, 0, 0};
    RECT m_rcLeft = {0, 0, 0, 0};
    RECT m_rcRight = {0, 0, 0, 0};
    RECT m_rcVThumb = {0, 0, 0, 0};
    RECT m_rcHThumb = {0, 0, 0, 0};
    ScrollAxis m_v;
    ScrollAxis m_h;
    int m_nThickness = kDefaultThickness;
    BOOL m_bUpPressed = FALSE;
    BOOL m_bDownPressed = FALSE;
    BOOL m_bLeftPressed = FALSE;
    BOOL m_bRightPressed = FALSE;
    BOOL m_bVActive = TRUE;  // FALSE when the text fits in that direction
    BOOL m_bHActive = TRUE;
    POINT m_ptDragStart = {0, 0};
    RECT m_rcDragStartThumb = {0, 0, 0, 0};

private:
    void PressVertical(const POINT& point, CBarCapture& capture);
    void PressHorizontal(const POINT& point, CBarCapture& capture);
    // A page less one line, at least one line, so paging never turns back.
    static int PageStep(const ScrollAxis& axis);
};
