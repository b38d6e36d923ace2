// A check box with a caption on a page: type 15. Its control (CQVSCheckBox)
// exists while its page or dialog is shown; the object keeps every setting,
// the checked state included, for the next control.
#pragma once

#include "objects/CQuorvelaCheckObject.h"

class CQuorvelaCheckBoxObject : public CQuorvelaCheckObject
{
    DECLARE_SERIAL(CQuorvelaCheckBoxObject)

public:
    CQuorvelaCheckBoxObject();
    ~CQuorvelaCheckBoxObject() override;

    // Stream after the head: version (written as 1, ignored), Text, the
    // colours normal, highlight, down and disabled, TextAlignment,
    // ButtonAlignment, ReadOrder, Checked, HighlightSoundFile,
    // ClickSoundFile, HighlightSound, ClickSound, the font.
    void Serialize(CArchive& ar) override;
    // Creates the control (checked as stored) or moves it to the object's
    // rectangle; the object's tool covers the rectangle.
    void Draw(CWnd* pWnd, CDC* pDC, CMFCToolTipCtrl* pToolTip, int nFlags) override;

    // The control's state while its window exists, else the stored one.
    int GetChecked() const;
};
