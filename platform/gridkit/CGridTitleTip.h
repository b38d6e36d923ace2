// The tip that shows a cut-off cell text whole: a borderless pop-up over
// the cell, as wide as the text, that lets the mouse through to the grid.
#pragma once

#include "platform/afxwin/CWnd.h"

class CGridTitleTip : public CWnd
{
public:
    ~CGridTitleTip() override;

    // Shows the text from the cell's top-left corner (screen coordinates)
    // without taking the activation. The tip draws with a copy of the font
    // of its own, since a cell's font lives only while the cell is drawn.
    void Show(const RECT& rcCell, const CString& strText, HFONT hFont, COLORREF crBack, COLORREF crText);
    void Hide();
    const CString& GetText() const { return m_strText; }

protected:
    void OnPaint();
    LRESULT OnNcHitTest(CPoint point);

    DECLARE_MESSAGE_MAP()

private:
    BOOL EnsureWindow();
    void TakeFont(HFONT hFont);

    CString m_strText;
    HFONT m_hFont = nullptr;
    COLORREF m_crBack = 0;
    COLORREF m_crText = 0;
};
