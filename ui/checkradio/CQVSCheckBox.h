// The control of a CheckBox object: a click toggles it.
#pragma once

#include "ui/checkradio/CQVSCheckControl.h"

class CQVSCheckBox : public CQVSCheckControl
{
    DECLARE_DYNAMIC(CQVSCheckBox)

public:
    explicit CQVSCheckBox(CCheckControlOwner* pOwner) : CQVSCheckControl(TRUE, pOwner) {}

protected:
    // Only while the pointer is over it.
    BOOL KeepsCursor() const override { return IsHovering(); }
};
