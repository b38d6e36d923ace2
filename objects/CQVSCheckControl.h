// The control of a CheckBox or RadioButton object: the owner-drawn button
// whose hooks become the object's state, sounds, cursor and events ("On
// Click", "On Right-Click", "On Enter", "On Leave") and the page's tab
// order. Once discarded it reaches its object no more.
#pragma once

#include "ui/checkradio/CQZRadioButton.h"

class CQuorvelaCheckObject;

class CQVSCheckControl : public CQZRadioButton
{
    DECLARE_DYNAMIC(CQVSCheckControl)

public:
    CQVSCheckControl(BOOL bCheckBoxMode, CQuorvelaCheckObject* pOwner);

protected:
    // The object, or null once the control is discarded.
    CQuorvelaCheckObject* Owner() const { return IsDiscarded() ? nullptr : m_pOwner; }

    // Checked takes the state, the click sound plays, "On Click" runs.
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
    CQuorvelaCheckObject* m_pOwner;
};
