/*
 * Passes each focus, double-click and key message to the native list box through Default before
 * m_core acts on it, so an event's script runs after the control has done its part.
 */
#include "ui/lists/CQVSListBox.h"

BEGIN_MESSAGE_MAP(CQVSListBox, CReleasableWnd<CListBox>)
    ON_WM_CTLCOLOR_REFLECT()
    ON_WM_SETFOCUS()
    ON_WM_LBUTTONDBLCLK()
    ON_CONTROL_REFLECT(LBN_SELCHANGE, OnSelChange)
    ON_WM_KEYDOWN()
    ON_WM_SYSKEYDOWN()
    ON_MESSAGE(WM_QZ_REDRAWBATCHEND, OnRedrawBatchEnd)
END_MESSAGE_MAP()

void CQVSListBox::OnSetFocus(CWnd*)
{
    Default();
    m_core.OnFocus();
}

void CQVSListBox::OnLButtonDblClk(UINT, CPoint)
{
    Default();
    m_core.OnDoubleClick();
}

void CQVSListBox::OnKeyDown(UINT nKey, UINT, UINT)
{
    Default();
    m_core.OnKey(nKey);
}

void CQVSListBox::OnSysKeyDown(UINT nKey, UINT, UINT)
{
    Default();
    m_core.OnKey(nKey);
}
