// The progress bar of the Progress object. The system control keeps the
// position, range and step; with custom paint the bar is painted here, solid
// or in blocks, horizontal or vertical, flat or shaded like a cylinder, with
// an optional caption over it, and otherwise the system draws it. A click
// (the left button released) tells the owner.
#pragma once

#include "platform/afxwin/CProgressCtrl.h"
#include "platform/afxwin/CReleasableWnd.h"

// The filled share of a bar: 0 to 1 whatever the control reports, and 0
// for a range whose bounds are equal.
double ProgressFraction(int nPos, int nLower, int nUpper);

// How a bar looks apart from its caption.
struct ProgressBarLook
{
    BOOL bVertical;
    BOOL bSmooth;
    BOOL bShaded;
    COLORREF crBar;
    COLORREF crBackground;
};

// Paints the bar over the client rectangle: the system control's styles
// drawn by hand. Blocks (not smooth) are the thickness / 1.5 long, 6 when
// shaded, with gaps of 2, the first one pixel in; a full bar also fills the
// space after its last whole block.
void PaintProgressBar(CDC* pDC, const CRect& client, double fraction, const ProgressBarLook& look);

class CQZProgressCtrl : public CReleasableWnd<CProgressCtrl>
{
public:
    // Who hears the bar's clicks.
    class Owner
    {
    public:
        virtual void OnProgressClick() = 0;

    protected:
        ~Owner() = default;
    };

    explicit CQZProgressCtrl(BOOL bCustomPaint) : m_bCustomPaint(bCustomPaint) {}

    // Set by the owner after creation.
    COLORREF m_crBar = RGB(40, 210, 43);
    COLORREF m_crBackground = RGB(255, 255, 255);
    int m_bShaded = 0;
    COLORREF m_crText = 0;
    CString m_strText;
    int m_bFontCreated = 0;
    CFont m_font;
    Owner* m_pOwner = nullptr;
    const BYTE m_bCustomPaint;

protected:
    void OnPaint();
    void OnLButtonUp(UINT nFlags, CPoint point);

    DECLARE_MESSAGE_MAP()

private:
    void DrawCaption(CDC* pDC, CRect client, BOOL bVertical);
};
