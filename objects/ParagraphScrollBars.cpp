/*
 * Lays out the two scroll bars and turns mouse input into positions. A paint calls BeginPaint,
 * settles which bars are shown and then runs the layouts, which set the range, page, arrows and
 * thumb. Mouse handling tests points against those stored rectangles and changes only positions
 * and pressed flags, so a thumb moves at the next layout. The part held by the capture ties a
 * press to the later Drag and Repeat calls, until ButtonUp or Repeat ends it.
 */
#include "objects/ParagraphScrollBars.h"

#include "objects/CQuorvelaBaseObject.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// The right and bottom edges are outside, so touching rectangles never share a point and an empty
// rectangle holds none.
bool IsInside(const RECT& rect, const POINT& point)
{
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

// Takes the edges in 64 bits, so callers can add and subtract first and narrow only here.
RECT MakeRect(long long nLeft, long long nTop, long long nRight, long long nBottom)
{
    return {ClampCoordinate(nLeft), ClampCoordinate(nTop), ClampCoordinate(nRight), ClampCoordinate(nBottom)};
}

// A share of a length, truncated toward zero and kept to a coordinate.
LONG Share(double fShare, long long nLength)
{
    const double fValue = std::trunc(fShare * static_cast<double>(nLength));
    // Written as a negated test so that a value that is not a number also lands here; converting
    // it, or one out of range, to an integer would be undefined.
    if (!(fValue > static_cast<double>(INT_MIN)))
        return INT_MIN;
    if (!(fValue < static_cast<double>(INT_MAX)))
        return INT_MAX;
    return static_cast<LONG>(fValue);
}

// A position from a share of the maximum, kept between 0 and the maximum.
int PositionInRange(double fShare, int nMax)
{
    const double fPos = std::trunc(fShare * nMax);
    // Catches negative shares and values that are not numbers. Otherwise the fraction is dropped:
    // 0.5 of 25 is 12.
    if (!(fPos > 0))
        return 0;
    return fPos >= nMax ? nMax : static_cast<int>(fPos);
}

// Counts whole units only, so 95 pixels in steps of 10 give 9, and a negative length gives 0. The
// unit must not be 0.
int NonNegativeQuotient(long long nLength, long long nUnit)
{
    const long long nQuotient = nLength / nUnit;
    return static_cast<int>(std::min<long long>(std::max<long long>(nQuotient, 0), INT_MAX));
}

}  // namespace

void ScrollAxis::KeepInRange()
{
    // The outer maximum is applied last, so a negative nMax still gives 0.
    nPos = std::max(0, std::min(nPos, nMax));
}

void ScrollAxis::MoveBy(long long nUnits)
{
    // The sum is taken in 64 bits and may leave the range from 0 to nMax; callers follow with
    // KeepInRange or leave it to the next layout.
    nPos = static_cast<int>(std::max<long long>(INT_MIN, std::min<long long>(INT_MAX, nPos + nUnits)));
}

// With a maximum of 100 and a page of 20, position 95 becomes 80. When the page exceeds the
// maximum the limit is negative, and the second test brings the position back to 0.
void ScrollAxis::ClampToLastPage()
{
    const long long nLast = static_cast<long long>(nMax) - nPage;
    if (nPos > nLast)
        nPos = static_cast<int>(std::max<long long>(nLast, INT_MIN));
    if (nPos < 0)
        nPos = 0;
}

LONG ScrollAxis::Offset(LONG nLength) const
{
    if (nMax == 0)
        return 0;
    // Position 25 of 100 on a track of 152 gives 38. The test above keeps the division from a zero
    // maximum.
    return Share(static_cast<double>(nPos) / nMax, nLength);
}

// The result is never strictly between t and 2t, so a skinned thumb is either one short cell or
// has room for both end cells. With t = 16, a maximum of 50 and a track of 168, a page of 20 gives
// 67, a page of 6 gives 20 and so 32, and a page of 5 gives 16.
LONG CParagraphScrollBars::ThumbLength(int nPage, int nMax, LONG nTrack, int nThickness)
{
    if (nMax == 0)
        return 0;
    const LONG nLength = Share(static_cast<double>(nPage) / nMax, nTrack);
    if (nLength >= 2LL * nThickness)
        return nLength;
    return nLength <= nThickness ? nThickness : 2 * nThickness;
}

// Each layout reads the other bar's shown flag, so the flags are reset before either runs.
void CParagraphScrollBars::BeginPaint()
{
    m_bVShown = TRUE;
    m_bHShown = TRUE;
    m_bVActive = TRUE;
    m_bHActive = TRUE;
}

// m_bHShown must be settled before this call, as it decides whether the bar stops t short of the
// bottom. If it changes afterwards, the layout has to run again.
void CParagraphScrollBars::LayoutVertical(const RECT& A, const RECT& TR, LONG nTextHeight, int nLineHeight)
{
    const long long t = m_nThickness;
    const long long nBottom = m_bHShown ? A.bottom - t : A.bottom;
    m_rcVBar = MakeRect(A.right - t, A.top, A.right, nBottom);
    m_rcUp = MakeRect(A.right - t, A.top, A.right, A.top + t);
    m_rcDown = MakeRect(A.right - t, m_rcVBar.bottom - t, A.right, m_rcVBar.bottom);
    // A font that reports no height still counts its lines one pixel each.
    const long long h = std::max(1, nLineHeight);
    m_v.nMax = NonNegativeQuotient(nTextHeight, h);
    m_v.nPage = NonNegativeQuotient(static_cast<long long>(TR.bottom) - TR.top, h);
    m_v.ClampToLastPage();
    // Without a single whole line there is no range. The empty thumb is then neither painted nor
    // hit by the mouse.
    if (m_v.nMax == 0) {
        m_rcVThumb = {0, 0, 0, 0};
        return;
    }
    const long long nTrack = static_cast<long long>(m_rcDown.top) - m_rcUp.bottom;
    const LONG nLength = ThumbLength(m_v.nPage, m_v.nMax, ClampCoordinate(nTrack), m_nThickness);
    // The offset is a share of the whole track. On the last page it and the page's share add up to
    // the full track, so the thumb ends at the arrow.
    const long long nTop = m_rcUp.bottom + static_cast<long long>(m_v.Offset(ClampCoordinate(nTrack)));
    m_rcVThumb = MakeRect(A.right - t, nTop, A.right, nTop + nLength);
    // A thumb raised to its minimum length can run too far. With a track from 16 to 184, a maximum
    // of 50, a page of 6 and position 44, it would span 163 to 195, so it is set to 152 to 184.
    if (m_rcVThumb.bottom >= m_rcDown.top)
        m_rcVThumb = MakeRect(A.right - t, static_cast<long long>(m_rcDown.top) - nLength, A.right, m_rcDown.top);
}

void CParagraphScrollBars::LayoutHorizontal(const RECT& A, const RECT& TR, LONG nTextWidth)
{
    const long long t = m_nThickness;
    // Room for the vertical bar is kept only while that bar is shown, so m_bVShown must be settled
    // first.
    const long long nRight = m_bVShown ? A.right - t : A.right;
    m_rcHBar = MakeRect(A.left, A.bottom - t, nRight, A.bottom);
    m_rcLeft = MakeRect(A.left, A.bottom - t, A.left + t, A.bottom);
    m_rcRight = MakeRect(m_rcHBar.right - t, A.bottom - t, m_rcHBar.right, A.bottom);
    m_h.nMax = NonNegativeQuotient(nTextWidth, kHorizontalStep);
    m_h.nPage = NonNegativeQuotient(static_cast<long long>(TR.right) - TR.left, kHorizontalStep);
    m_h.ClampToLastPage();
    if (m_h.nMax == 0) {
        m_rcHThumb = {0, 0, 0, 0};
        return;
    }
    const long long nTrack = static_cast<long long>(m_rcRight.left) - m_rcLeft.right;
    const LONG nLength = ThumbLength(m_h.nPage, m_h.nMax, ClampCoordinate(nTrack), m_nThickness);
    const long long nLeft = m_rcLeft.right + static_cast<long long>(m_h.Offset(ClampCoordinate(nTrack)));
    m_rcHThumb = MakeRect(nLeft, A.bottom - t, nLeft + nLength, A.bottom);
    // Sets a thumb that touches or passes the right arrow flush against it, keeping its length.
    if (m_rcHThumb.right >= m_rcRight.left)
        m_rcHThumb = MakeRect(static_cast<long long>(m_rcRight.left) - nLength, A.bottom - t, m_rcRight.left, A.bottom);
}

// Meaningful only when both bars are shown, since it spans from the horizontal bar's end to the
// right edge of A.
RECT CParagraphScrollBars::Corner(const RECT& A) const
{
    return {m_rcHBar.right, m_rcHBar.top, A.right, m_rcHBar.bottom};
}

RECT CParagraphScrollBars::VerticalTrack() const
{
    return MakeRect(m_rcVBar.left, m_rcUp.bottom, m_rcVBar.right, static_cast<long long>(m_rcDown.top) + 1);
}

RECT CParagraphScrollBars::HorizontalTrack() const
{
    return MakeRect(m_rcLeft.right, m_rcHBar.top, static_cast<long long>(m_rcRight.left) + 1, m_rcHBar.bottom);
}

int CParagraphScrollBars::BarsAt(const POINT& point) const
{
    // A hidden bar can still hold the rectangle of an earlier layout, so the shown flag is tested
    // along with the point.
    int nBars = 0;
    if (m_bVShown && IsInside(m_rcVBar, point))
        nBars |= barVertical;
    if (m_bHShown && IsInside(m_rcHBar, point))
        nBars |= barHorizontal;
    return nBars;
}

int CParagraphScrollBars::PageStep(const ScrollAxis& axis)
{
    // A page of 12 lines moves by 11, so one line stays in view.
    return std::max(1, axis.nPage - 1);
}

// The capture begins before the position moves, so the view's clearing of
// the pressed flags comes before the new one is set.
void CParagraphScrollBars::PressVertical(const POINT& point, CBarCapture& capture)
{
    if (IsInside(m_rcVThumb, point)) {
        // The start point and the thumb's place are both kept, because Drag measures the whole way
        // from the press and not from the last move.
        m_ptDragStart = point;
        m_rcDragStartThumb = m_rcVThumb;
        capture.Begin(partVThumb);
    } else if (IsInside(m_rcUp, point) && m_bVActive) {
        capture.Begin(partUp);
        m_v.MoveBy(-1);
        m_bUpPressed = TRUE;
    } else if (IsInside(m_rcDown, point)) {
        if (m_bVActive) {
            capture.Begin(partDown);
            m_v.MoveBy(1);
            m_bDownPressed = TRUE;
        }
    } else if (m_bVActive) {
        // The thumb and arrows are ruled out by now, so the thumb's top alone tells the two sides
        // of the track apart.
        const BOOL bAbove = point.y < m_rcVThumb.top;
        capture.Begin(bAbove ? partAbove : partBelow);
        m_v.MoveBy(bAbove ? -PageStep(m_v) : PageStep(m_v));
    }
    // This limits the position to nMax, not to the last page; the next layout brings it down
    // further.
    m_v.KeepInRange();
}

void CParagraphScrollBars::PressHorizontal(const POINT& point, CBarCapture& capture)
{
    if (IsInside(m_rcHThumb, point)) {
        m_ptDragStart = point;
        m_rcDragStartThumb = m_rcHThumb;
        capture.Begin(partHThumb);
    } else if (IsInside(m_rcLeft, point) && m_bHActive) {
        capture.Begin(partLeft);
        m_h.MoveBy(-1);
        m_bLeftPressed = TRUE;
    } else if (IsInside(m_rcRight, point)) {
        if (m_bHActive) {
            capture.Begin(partRight);
            m_h.MoveBy(1);
            m_bRightPressed = TRUE;
        }
    } else if (m_bHActive) {
        const BOOL bLeft = point.x < m_rcHThumb.left;
        capture.Begin(bLeft ? partLeftOfThumb : partRightOfThumb);
        m_h.MoveBy(bLeft ? -PageStep(m_h) : PageStep(m_h));
    }
    m_h.KeepInRange();
}

// While both bars are shown, each layout leaves the corner out, so one press reaches at most one
// of them.
void CParagraphScrollBars::ButtonDown(const POINT& point, CBarCapture& capture)
{
    if (IsInside(m_rcVBar, point))
        PressVertical(point, capture);
    if (IsInside(m_rcHBar, point))
        PressHorizontal(point, capture);
}

void CParagraphScrollBars::ButtonUp(CBarCapture& capture)
{
    capture.End();
    ClearPressed();
}

void CParagraphScrollBars::ClearPressed()
{
    m_bUpPressed = m_bDownPressed = m_bLeftPressed = m_bRightPressed = FALSE;
}

// A track shorter than nothing (a bar shorter than its two arrows) moves
// nothing.
void CParagraphScrollBars::Drag(const POINT& point, CBarCapture& capture)
{
    const int nPart = capture.CurrentPart();
    if (nPart == partVThumb) {
        const long long nTrack = static_cast<long long>(m_rcDown.top) - m_rcUp.bottom;
        // This is where the thumb's top would now be, measured from the start of the track. A
        // thumb grabbed at the track's start and pulled 42 pixels along a track of 168 stands at
        // 0.25, which is position 25 of 100.
        const long long nMoved =
            static_cast<long long>(m_rcDragStartThumb.top) + point.y - m_ptDragStart.y - m_rcUp.bottom;
        if (nTrack != 0)
            m_v.nPos = PositionInRange(static_cast<double>(nMoved) / static_cast<double>(nTrack), m_v.nMax);
    } else if (nPart == partHThumb) {
        const long long nTrack = static_cast<long long>(m_rcRight.left) - m_rcLeft.right;
        const long long nMoved =
            static_cast<long long>(m_rcDragStartThumb.left) + point.x - m_ptDragStart.x - m_rcLeft.right;
        if (nTrack != 0)
            m_h.nPos = PositionInRange(static_cast<double>(nMoved) / static_cast<double>(nTrack), m_h.nMax);
    }
    m_v.KeepInRange();
    m_h.KeepInRange();
}

void CParagraphScrollBars::Repeat(const POINT& cursor, CBarCapture& capture)
{
    // An arrow looks pressed only while the cursor is on it. Leaving it keeps the capture, so
    // moving back resumes the scrolling.
    ClearPressed();
    switch (capture.CurrentPart()) {
    case partUp:
        if (IsInside(m_rcUp, cursor)) {
            m_v.MoveBy(-1);
            m_bUpPressed = TRUE;
        }
        break;
    case partDown:
        if (IsInside(m_rcDown, cursor)) {
            m_v.MoveBy(1);
            m_bDownPressed = TRUE;
        }
        break;
    case partAbove:
        // Off the bar nothing moves and the capture stays. On it, paging goes on until the thumb
        // reaches the cursor, which shows only once a layout has moved the thumb between ticks.
        if (IsInside(m_rcVBar, cursor)) {
            if (cursor.y < m_rcVThumb.top)
                m_v.MoveBy(-PageStep(m_v));
            else
                capture.End();
        }
        break;
    case partBelow:
        if (IsInside(m_rcVBar, cursor)) {
            // The thumb's bottom edge is already outside it, so a cursor exactly there still pages
            // down.
            if (cursor.y >= m_rcVThumb.bottom)
                m_v.MoveBy(PageStep(m_v));
            else
                capture.End();
        }
        break;
    case partLeft:
        if (IsInside(m_rcLeft, cursor)) {
            m_h.MoveBy(-1);
            m_bLeftPressed = TRUE;
        }
        break;
    case partRight:
        if (IsInside(m_rcRight, cursor)) {
            m_h.MoveBy(1);
            m_bRightPressed = TRUE;
        }
        break;
    case partLeftOfThumb:
        if (IsInside(m_rcHBar, cursor)) {
            if (cursor.x < m_rcHThumb.left)
                m_h.MoveBy(-PageStep(m_h));
            else
                capture.End();
        }
        break;
    case partRightOfThumb:
        // Wherever the cursor is vertically.
        if (cursor.x >= m_rcHThumb.right)
            m_h.MoveBy(PageStep(m_h));
        else
            capture.End();
        break;
    // A held thumb is moved by Drag, and without a capture there is nothing to repeat.
    default: break;
    }
    m_v.KeepInRange();
    m_h.KeepInRange();
}
