// The Label: a text of one or more lines painted straight onto the page,
// turned by 0, 90, 180 or 270 degrees. Its rectangle follows its text at
// every paint; making it larger or smaller refits the font height instead of
// stretching a box.
#pragma once

#include "objects/CQuorvelaDrawnTextObject.h"

class CDC;

class CQuorvelaTextObject : public CQuorvelaDrawnTextObject
{
    DECLARE_SERIAL(CQuorvelaTextObject)

public:
    CQuorvelaTextObject();

    // Stream after the head: schema (written as 1, not checked), text, the
    // colours normal, highlight, down, disabled, font, alignment,
    // orientation, size-to-text flag, highlight sound file, highlight sound,
    // click sound file, click sound. The anchored rectangle becomes Rect.
    void Serialize(CArchive& ar) override;
    // Paints the text in the state's colour and sizes Rect to it from its
    // top-left corner; an orientation other than the four paints as 0.
    void Draw(CWnd* pWnd, CDC* pDC, CMFCToolTipCtrl* pToolTip, int nFlags) override;
    // The base's, then the anchored rectangle follows Rect while the view exists.
    void SaveAnchorReference() override;
    // Moves the anchored rectangle's edges and refits the font to it.
    void OnParentResize(int nWidth, int nHeight) override;
    void OnSizeSet() override { RecalcRect(); }

    // Turns the rectangle from the old orientation to the new one (which it
    // stores); pairs without a turn keep the rectangle.
    void SetOrientation(int nOld, int nNew);
    // The rectangle the text needs from the present corner, unchanged object.
    void CalcTextRect(RECT& rect) const;
    // Refits the font after Rect took a new size and snaps Rect to the text.
    void RecalcRect();
    // The font height that fills the rectangle less the margins with the
    // text, stepping one pixel at a time; the page view's screen DC when
    // pDC is null, 0 without a view.
    static int FitFontToRect(const CQZFont& font, const CString& strText, const RECT& rect, CDC* pDC, int nMarginX,
                             int nMarginY);

    int m_nOrientation = 0;  // degrees counter-clockwise: 0, 90, 180 or 270
    int m_bAutoSize = 1;     // the Label library's SetText sizes Rect to the new text
    RECT m_rcAnchored = {0, 0, 200, 150};
};
