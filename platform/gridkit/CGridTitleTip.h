// The tip that shows a cut-off cell text whole: a borderless pop-up over
// the cell, as wide as the text, that lets the mouse through to the grid.
#pragma once

#include "platform/afxwin/CWnd.h"

class CGridTitleTip : public CWnd
{
public:
    // Shows the text from the cell's top-left corner (screen coordinates)
    // without taking the activation.
    void Show(const RECT& rcCell, const CString& strText, HFONT hFont, COLORREF crBack, COLORREF crText);
    void Hide();
    const CString& GetText() const { return m_strText; }

protected:
    void OnPaint();
    LRESULT OnNcHitTest(CPoint point);

    DECLARE_MESSAGE_MAP()

private:
    BOOL EnsureWindow();

    CString m_strText;
    HFONT m_hFont = nullptr;
    COLORREF m_crBack = 0;
    COLORREF m_crText = 0;
};
