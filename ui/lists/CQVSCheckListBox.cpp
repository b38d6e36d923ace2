/*
 * Lets the check list box handle each focus, double-click and key message first and then passes it
 * to m_core, so an event's script finds the control already updated.
 */
#include "ui/lists/CQVSCheckListBox.h"

BEGIN_MESSAGE_MAP(CQVSCheckListBox, CReleasableWnd<CCheckListBox>)
    ON_WM_CTLCOLOR_REFLECT()
    ON_WM_SETFOCUS()
    ON_WM_LBUTTONDBLCLK()
    ON_CONTROL_REFLECT(LBN_SELCHANGE, OnSelChange)
    ON_CONTROL_REFLECT(CLBN_CHKCHANGE, OnCheckChange)
    ON_WM_KEYDOWN()
    ON_WM_SYSKEYDOWN()
    ON_MESSAGE(WM_QZ_REDRAWBATCHEND, OnRedrawBatchEnd)
END_MESSAGE_MAP()

void CQVSCheckListBox::OnSetFocus(CWnd*)
{
    Default();
    m_core.OnFocus();
}

void CQVSCheckListBox::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    CCheckListBox::OnLButtonDblClk(nFlags, point);
    m_core.OnDoubleClick();
}

void CQVSCheckListBox::OnKeyDown(UINT nKey, UINT nRepeat, UINT nFlags)
{
    // The base handler is called instead of Default, so that CCheckListBox's own key handling
    // runs.
    CCheckListBox::OnKeyDown(nKey, nRepeat, nFlags);
    m_core.OnKey(nKey);
}

void CQVSCheckListBox::OnSysKeyDown(UINT nKey, UINT, UINT)
{
    Default();
    m_core.OnKey(nKey);
}
