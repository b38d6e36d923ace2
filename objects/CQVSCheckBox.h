// The control of a CheckBox object: a click toggles it.
#pragma once

#include "objects/CQVSCheckControl.h"

class CQuorvelaCheckBoxObject;

class CQVSCheckBox : public CQVSCheckControl
{
    DECLARE_DYNAMIC(CQVSCheckBox)

public:
    explicit CQVSCheckBox(CQuorvelaCheckBoxObject* pOwner);

protected:
    // Only while the pointer is over it.
    BOOL KeepsCursor() const override { return IsHovering(); }
};
