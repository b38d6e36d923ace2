// An invisible clickable area of a page: it draws nothing, but shows its
// cursor and tooltip, plays its highlight and click sounds and raises "On
// Enter", "On Leave", "On Click" and "On Right-Click" like a button.
#pragma once

#include "objects/CQuorvelaBaseObject.h"

class CQuorvelaHotspotObject : public CQuorvelaBaseObject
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
    void OnMouseOver(CWnd* pWnd, int x, int y) override;
    void OnMouseNotOver(CWnd* pWnd, int x, int y) override;
    void OnLButtonDown(CWnd* pWnd, int x, int y) override;
    void OnLButtonUp(CWnd* pWnd, int x, int y) override;
    void OnRButtonUp(CWnd* pWnd, int x, int y) override;
    CWnd* GetControlWnd(BOOL) const override { return nullptr; }

    int m_nHighlightSound = 0;  // 0 none, 1 the project's, 2 the file below
    int m_nClickSound = 0;
    CString m_strHighlightSoundFile;
    CString m_strClickSoundFile;
};
