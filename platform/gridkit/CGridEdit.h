// The in-place editor of a grid cell: an edit control over the cell that
// ends with Enter, Tab, the up and down arrows or losing the focus (the text
// goes into the cell) or with Escape (the text is dropped).
#pragma once

#include "platform/afxwin/CEdit.h"

class CGridWindow;

class CGridEdit : public CEdit
{
public:
    explicit CGridEdit(CGridWindow& grid) : m_grid(grid) {}

protected:
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnKillFocus(CWnd* pNewWnd);
    LRESULT OnGetDlgCode(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    CGridWindow& m_grid;
};
