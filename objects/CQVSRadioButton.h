// The control of a RadioButton object: a click and the arrow keys ask the
// parent window (the page view or a dialog window) to select within the
// object's group.
#pragma once

#include "objects/CQVSCheckControl.h"

class CQuorvelaRadioButtonObject;

class CQVSRadioButton : public CQVSCheckControl
{
    DECLARE_DYNAMIC(CQVSRadioButton)

public:
    explicit CQVSRadioButton(CQuorvelaRadioButtonObject* pOwner);

    // Unless checked already, the parent checks this button's object and
    // unchecks the rest of its group.
    void ApplyClick() override;

protected:
    // The parent moves the selection and the focus within the group.
    void OnArrowKey(UINT nKey) override;
    BOOL KeepsCursor() const override { return TRUE; }
};
