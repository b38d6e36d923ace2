// The check list box of a ListBox object: the plain list's behaviour on the
// check list, and the user's checks copied into the object's entries before
// "On Check".
#pragma once

#include "platform/afxwin/CCheckListBox.h"
#include "platform/afxwin/CReleasableWnd.h"
#include "ui/lists/CListControlCore.h"

class CQVSCheckListBox : public CReleasableWnd<CCheckListBox>
{
public:
    CListControlCore& Core() { return m_core; }
    void SetOwner(CListControlOwner* pOwner) { m_core.m_pOwner = pOwner; }
    void UpdateHorizontalExtent() { m_core.UpdateHorizontalExtent(*this); }
    void WidenHorizontalExtent(int nFirst) { m_core.WidenHorizontalExtent(*this, nFirst); }
    // Before a script's change: drawn once the script's turn is over.
    void HoldRedraw() { m_core.m_redraw.Hold(*this); }
    // Before one change of those a script makes one by one.
    void HoldChange() { m_core.m_redraw.HoldChange(*this); }
    void FireSelectEvent() { m_core.OnSelectionChange(*this); }
    // The check handling, as if the user had changed a check.
    void FireCheckEvent() { m_core.OnCheckChange(*this); }

protected:
    HBRUSH CtlColor(CDC* pDC, UINT) { return m_core.CtlColor(pDC); }
    void OnSetFocus(CWnd*);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    void OnSelChange() { m_core.OnSelectionChange(*this); }
    void OnCheckChange() { m_core.OnCheckChange(*this); }
    void OnKeyDown(UINT nKey, UINT nRepeat, UINT nFlags);
    void OnSysKeyDown(UINT nKey, UINT, UINT);
    LRESULT OnRedrawBatchEnd(WPARAM, LPARAM)
    {
        m_core.m_redraw.End(*this);
        return 0;
    }

    DECLARE_MESSAGE_MAP()

private:
    CListControlCore m_core;
};
