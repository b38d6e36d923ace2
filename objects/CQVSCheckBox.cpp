/*
 * Builds the shared check control in check-box mode for its owner.
 */
#include "objects/CQVSCheckBox.h"

#include "objects/CQuorvelaCheckBoxObject.h"

IMPLEMENT_DYNAMIC(CQVSCheckBox, CQVSCheckControl)

CQVSCheckBox::CQVSCheckBox(CQuorvelaCheckBoxObject* pOwner) : CQVSCheckControl(TRUE, pOwner) {}
