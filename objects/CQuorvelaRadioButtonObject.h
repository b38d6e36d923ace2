// A radio button on a page: type 13, one of the group its GroupID names
// (compared with case) within its page or dialog, carrying a Value text.
// The page's group logic checks one member and unchecks the others on a
// click, an arrow key, a script's selection and when the page shows a
// member stored as checked. Its control (CQVSRadioButton) exists while its
// page or dialog is shown.
#pragma once

#include "objects/CQuorvelaCheckObject.h"

class CQuorvelaRadioButtonObject : public CQuorvelaCheckObject
{
    DECLARE_SERIAL(CQuorvelaRadioButtonObject)

public:
    CQuorvelaRadioButtonObject();
    ~CQuorvelaRadioButtonObject() override;

    // Stream after the head: version (written as 1, ignored), GroupID,
    // Value, Checked, Text, the font, TextAlignment, ButtonAlignment,
    // ReadOrder, the colours normal, highlight, down and disabled,
    // HighlightSound, HighlightSoundFile, ClickSound, ClickSoundFile.
    void Serialize(CArchive& ar) override;
    // Creates the control, which then selects itself in its group when the
    // object is stored as checked; or moves it to the object's rectangle.
    void Draw(CWnd* pWnd, CDC* pDC, CMFCToolTipCtrl* pToolTip, int nFlags) override;
    CString GetObjectText() const override { return m_strText; }

    // The group's view of the button.
    BOOL GetRadioFields(CString& strGroup, CString& strValue, CString& strText) const override;
    void SetRadioChecked(BOOL bChecked) override { SetChecked(bChecked ? 1 : 0); }
    BOOL IsRadioChecked() const override { return GetChecked() != 0; }

    // The stored state (the control always shows it).
    int GetChecked() const { return m_nChecked; }
    // Store the value; with a live window 0 and 1 (ButtonAlignment) or 0 to
    // 2 (TextAlignment) restyle it, without a redraw.
    void SetButtonAlignment(int nAlignment);
    void SetTextAlignment(int nAlignment);
#ifdef _WIN32
    // The group messages to the window the control sits on.
    void SelectInGroup(CWnd* pParent) override;
    void MoveInGroup(CWnd* pParent, UINT nKey) override;
#endif

    CString m_strGroupID;
    CString m_strValue;
};
