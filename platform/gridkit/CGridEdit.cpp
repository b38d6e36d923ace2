/*
 * Turns the editor's keys and its loss of focus into calls on the grid, which stores or drops the
 * text and then moves its focus cell.
 */
#include "platform/gridkit/CGridEdit.h"

#include "platform/gridkit/CGridWindow.h"

BEGIN_MESSAGE_MAP(CGridEdit, CEdit)
    ON_WM_KEYDOWN()
    ON_WM_CHAR()
    ON_WM_KILLFOCUS()
    ON_MESSAGE(WM_GETDLGCODE, OnGetDlgCode)
END_MESSAGE_MAP()

void CGridEdit::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    const BOOL bShift = ::GetKeyState(VK_SHIFT) < 0;
    switch (nChar) {
    case VK_ESCAPE: m_grid.EndEdit(FALSE); return;
    case VK_RETURN: m_grid.EndEdit(TRUE); return;
    case VK_TAB:
        m_grid.EndEdit(TRUE);
        m_grid.MoveByTab(bShift);
        return;
    case VK_UP:
    case VK_DOWN: {
        // Read before EndEdit, so the move counts from the edited cell even if storing the text
        // shifts the focus.
        const GridCellId cell = m_grid.GetFocusCell();
        m_grid.EndEdit(TRUE);
        m_grid.MoveFocus(cell.nRow + (nChar == VK_UP ? -1 : 1), cell.nColumn, FALSE);
        return;
    }
    default: CEdit::OnKeyDown(nChar, nRepCnt, nFlags);
    }
}

// The keys that end the edit make no character of their own (no beep).
void CGridEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar == '\r' || nChar == '\t' || nChar == 27)
        return;
    CEdit::OnChar(nChar, nRepCnt, nFlags);
}

void CGridEdit::OnKillFocus(CWnd* pNewWnd)
{
    CEdit::OnKillFocus(pNewWnd);
    // EndEdit itself takes the focus away, but it clears the grid's edit cell first, so this test
    // keeps it from running twice.
    if (m_grid.IsEditing())
        m_grid.EndEdit(TRUE);
}

LRESULT CGridEdit::OnGetDlgCode(WPARAM, LPARAM)
{
    return DLGC_WANTALLKEYS;
}
