// The plain list box of a ListBox object: the object's colours and font,
// its events, and the user's selection copied into the object's entries.
#pragma once

#include "platform/afxwin/CListBox.h"
#include "platform/afxwin/CReleasableWnd.h"
#include "ui/lists/CListControlCore.h"

class CQVSListBox : public CReleasableWnd<CListBox>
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
    // The selection handling, as if the user had changed the selection.
    void FireSelectEvent() { m_core.OnSelectionChange(*this); }

protected:
    HBRUSH CtlColor(CDC* pDC, UINT) { return m_core.CtlColor(pDC); }
    void OnSetFocus(CWnd*);
    void OnLButtonDblClk(UINT, CPoint);
    void OnSelChange() { m_core.OnSelectionChange(*this); }
    void OnKeyDown(UINT nKey, UINT, UINT);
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
