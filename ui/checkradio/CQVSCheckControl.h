// The control of a CheckBox or RadioButton object: the owner-drawn button
// whose hooks reach its owner as the object's state, sounds, cursor and
// events ("On Click", "On Right-Click", "On Enter", "On Leave") and the
// page's tab order. Once discarded it reaches its owner no more.
#pragma once

#include "ui/checkradio/CCheckControlOwner.h"
#include "ui/checkradio/CQZRadioButton.h"

class CQVSCheckControl : public CQZRadioButton
{
    DECLARE_DYNAMIC(CQVSCheckControl)

public:
    CQVSCheckControl(BOOL bCheckBoxMode, CCheckControlOwner* pOwner);

protected:
    // The owner, or null once the control is discarded.
    CCheckControlOwner* Owner() const { return IsReleased() ? nullptr : m_pOwner; }

    void OnCheckClicked(int nState) override;
    void OnMouseEnter() override;
    void OnMouseLeave() override;
    void OnTabKey(BOOL bShift) override;
    // The cursor OnMouseEnter set stays: no default processing.
    virtual BOOL KeepsCursor() const = 0;

    void OnRButtonUp(UINT nFlags, CPoint point);
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT nMessage);

    DECLARE_MESSAGE_MAP()

private:
    CCheckControlOwner* m_pOwner;
};
