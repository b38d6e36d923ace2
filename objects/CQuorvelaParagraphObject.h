// The Paragraph: a block of text painted onto the page inside its rectangle,
// with an optional background and border, word-wrapped or not, and scrolled
// through scroll bars it draws and works itself, in the classic look or cut
// from a skin strip. It reacts to the mouse like the Label.
#pragma once

#include "objects/CQuorvelaDrawnTextObject.h"
#include "objects/ParagraphScrollBars.h"

#include <memory>

class CDC;
class CISImageEx;

class CQuorvelaParagraphObject : public CQuorvelaDrawnTextObject
{
    DECLARE_SERIAL(CQuorvelaParagraphObject)

public:
    enum ScrollMode { scrollAuto = 0, scrollAlways = 1, scrollNever = 2 };
    // The strip's cells, left to right.
    enum SkinCell {
        cellUp = 0,
        cellUpPressed,
        cellDown,
        cellDownPressed,
        cellLeft,
        cellLeftPressed,
        cellRight,
        cellRightPressed,
        cellVThumbTop,
        cellVThumbMiddle,
        cellVThumbBottom,
        cellVThumbShort,
        cellHThumbLeft,
        cellHThumbMiddle,
        cellHThumbRight,
        cellHThumbShort,
        cellVTrack,
        cellHTrack,
        cellCorner,
        kSkinCells
    };
    static const int kMaxSkinThickness = 48;

    CQuorvelaParagraphObject();
    ~CQuorvelaParagraphObject() override;

    // Stream after the head: schema (written as 1, not checked), text, the
    // colours normal, highlight, down, disabled, border, background, font,
    // alignment, background style, the vertical and horizontal scroll
    // modes, scroll style, skin file, border style, highlight sound file,
    // highlight sound, click sound file, click sound.
    void Serialize(CArchive& ar) override;
    // Paints background, border, bars and the scrolled text.
    void Draw(CWnd* pWnd, CDC* pDC, CMFCToolTipCtrl* pToolTip, int nFlags) override;
    // The base test, then only the text area: the shown bars are no hit.
    BOOL HitTest(const POINT& point, CWnd* pWnd) const override;
    int ScrollBarsAt(const POINT& point) const override { return m_bars.BarsAt(point); }
    void OnBarButtonDown(CWnd* pWnd, int x, int y) override;
    void OnBarButtonUp(CWnd* pWnd, int x, int y) override;
    void OnBarDrag(CWnd* pWnd, int x, int y) override;
    void OnBarRepeat(CWnd* pWnd) override;
    void ClearBarTracking() override { m_bars.ClearPressed(); }
    BOOL ScrollByLine(int nLines) override;

    // Loads the skin strip of the skin file: the path as it stands when it
    // exists, else sb_<skin>.png in the project's Plugins folder. Anything
    // but 19 square cells of at most 48 pixels leaves the classic look.
    void LoadScrollbarSkin();
    void FreeScrollbarSkin();
    BOOL IsSkinLoaded() const { return m_bSkinLoaded; }

#ifdef _WIN32
    // Lays out and paints the text in the rectangle with the DC's selected
    // font: background, border, the bars the text needs and the text
    // clipped to its area, moved by the positions.
    void LayoutAndPaint(CDC* pDC, const RECT& A, const CString& strText, UINT nFormat);
#endif

    COLORREF m_crBorder = 0;
    COLORREF m_crBackground = 16777215;     // white
    int m_nBackgroundStyle = 1;             // 0 filled, other values transparent
    int m_nScrollVertical = scrollAuto;     // other values: always
    int m_nScrollHorizontal = scrollNever;  // never also wraps the words
    int m_nScrollStyle = 1;                 // 0 classic, 1 skinned
    CString m_strSkinFile = "Windows7";
    int m_nBorderStyle = 0;  // not 0: a one-pixel border
    CParagraphScrollBars m_bars;

protected:
    LPCTSTR EnterEventLabel() const override
    {
        return "On Over";
    }

private:
    std::unique_ptr<CISImageEx> m_skin[kSkinCells];
    BOOL m_bSkinLoaded = FALSE;
};
