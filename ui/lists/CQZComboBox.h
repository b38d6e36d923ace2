// The combo box of a ComboBox object: a drop-down list, or a drop-down with
// an edit field. It paints with the object's colours and font, keeps each
// entry's data text as a heap copy in its item data (null for none), and
// raises "On Select", "On Key" and "On Focus". Selection changes and the
// edit field's keys raise their events from WM_TIMER messages (ids 123 and
// 124, no timer started) the control posts to itself, so the scripts run
// after the control has finished its own handling.
#pragma once

#include "platform/afxwin/CBrush.h"
#include "platform/afxwin/CComboBox.h"
#include "platform/afxwin/CFont.h"
#include "platform/afxwin/CReleasableWnd.h"
#include "ui/controls/CRedrawBatch.h"
#include "ui/lists/CListControlOwner.h"
#include "ui/lists/CSubClassEdit.h"

class CQZFont;

class CQZComboBox : public CReleasableWnd<CComboBox>
{
public:
    enum { timerSelect = 123, timerEditKey = 124 };

    CQZComboBox();
    ~CQZComboBox() override;

    void SetOwner(CListControlOwner* pOwner) { m_pOwner = pOwner; }
    CListControlOwner* GetOwner() const { return m_pOwner; }
    void SetColors(COLORREF crText, COLORREF crBackground);
    // Creates the font from the object's once and gives it to the window.
    void SetControlFont(const CQZFont& font);

    // The entry's data text; null for none.
    const CString* GetEntryData(int nIndex) const;
    // Attaches a heap copy of the text as the entry's data and frees what
    // it held; FALSE (nothing changed, the copy freed) when the control
    // refuses.
    BOOL AttachEntryData(int nIndex, const CString& strData);
    // Deletes every entry's data text and clears its item data, so each is
    // freed once; the entries stay.
    void FreeItemData();
    // "On Select" with the 1-based selection, as after the user's choice.
    void FireSelectEvent();
    // Before a script's change of the entries: drawn once the script's turn
    // is over.
    void HoldRedraw() { m_redraw.Hold(*this); }
    // Before one change of those a script makes one by one.
    void HoldChange() { m_redraw.HoldChange(*this); }
    // The script's own redraw switch; off outlasts a change's hold.
    void SetScriptRedraw(BOOL bOn) { m_redraw.SetScriptRedraw(*this, bOn); }

    CSubClassEdit m_edit;

protected:
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
    void OnSelChange();
    void OnCloseUp();
    void OnSetFocus(CWnd*);
    void OnKeyDown(UINT nKey, UINT, UINT);
    void OnSysKeyDown(UINT nKey, UINT, UINT);
    void OnTimer(UINT_PTR nId);
    void OnDestroy();
    LRESULT OnRedrawBatchEnd(WPARAM, LPARAM)
    {
        m_redraw.End(*this);
        return 0;
    }

    DECLARE_MESSAGE_MAP()

private:
    void OnKey(UINT nKey);
    void FireEditKey();

    CListControlOwner* m_pOwner = nullptr;
    COLORREF m_crText = 0;
    COLORREF m_crBackground = RGB(255, 255, 255);
    CBrush m_brush;
    CFont m_font;
    BOOL m_bFontSet = FALSE;
    CRedrawBatch m_redraw;
};
