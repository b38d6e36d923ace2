// An invisible clickable area of a page: it draws nothing, but shows its
// cursor and tooltip, plays its highlight and click sounds and raises "On
// Enter", "On Leave", "On Click" and "On Right-Click" like a button.
#pragma once

#include "objects/CQuorvelaPointerObject.h"

class CQuorvelaHotspotObject : public CQuorvelaPointerObject
{
    DECLARE_SERIAL(CQuorvelaHotspotObject)

public:
    enum State { stateIdle = 0, stateOver = 1, statePressed = 4 };

    CQuorvelaHotspotObject();

    // Stream after the head: version (written as 1, ignored), highlight
    // sound file, highlight sound, click sound file, click sound.
    void Serialize(CArchive& ar) override;
    // Keeps the object's tool on its rectangle while it is Visible and
    // Enabled; a hidden or disabled hotspot loses its own tooltip only.
    void Draw(CWnd* pWnd, CDC* pDC, CMFCToolTipCtrl* pToolTip, int nFlags) override;
    CWnd* GetControlWnd(BOOL) const override { return nullptr; }
};
