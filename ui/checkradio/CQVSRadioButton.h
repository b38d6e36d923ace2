// The control of a RadioButton object: a click and the arrow keys have its
// owner ask the parent window (the page view or a dialog window) to select
// within the owner's group.
#pragma once

#include "ui/checkradio/CQVSCheckControl.h"

class CQVSRadioButton : public CQVSCheckControl
{
    DECLARE_DYNAMIC(CQVSRadioButton)

public:
    explicit CQVSRadioButton(CCheckControlOwner* pOwner) : CQVSCheckControl(FALSE, pOwner) {}

    // Unless checked already, the parent checks this button's owner and
    // unchecks the rest of its group.
    void ApplyClick() override;

protected:
    // The parent moves the selection and the focus within the group.
    void OnArrowKey(UINT nKey) override;
    BOOL KeepsCursor() const override { return TRUE; }
};
