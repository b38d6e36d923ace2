// What the Label and the Paragraph share: a windowless object that paints
// its text onto the page in the colour of its visual state and reacts to the
// mouse like a button without a picture (highlight, pressed look, sounds,
// "On Enter", "On Leave", "On Click", "On Right-Click").
#pragma once

#include "objects/CQuorvelaPointerObject.h"
#include "ui/font/CQZFont.h"

class CQuorvelaDrawnTextObject : public CQuorvelaPointerObject
{
    DECLARE_DYNAMIC(CQuorvelaDrawnTextObject)

public:
    // 4 is drawn like 3 and 5 like 2.
    enum State { stateIdle = 0, stateOver = 1, stateDisabled = 2, statePressed = 3 };
    enum ColorSlot { colorNormal, colorHighlight, colorDown, colorDisabled };

    CWnd* GetControlWnd(BOOL) const override { return nullptr; }
    CString GetObjectText() const override { return m_strText; }
    // Idle when Enabled, else disabled.
    void ResetVisualState() override;

    // The text colour of the present visual state.
    COLORREF GetStateColor() const;
    // DT_EXPANDTABS | DT_NOPREFIX with the alignment's DT_CENTER or DT_RIGHT
    // and DT_RTLREADING when the project reads from right to left.
    UINT GetTextFormat() const;

    CString m_strText;       // lines separated by LF, a CR before the LF not part of the line
    COLORREF m_crColors[4];  // by ColorSlot
    CQZFont m_font;
    int m_nAlignment = 0;  // 0 left, 1 centred, 2 right

protected:
    // The kind, its default rectangle, its colour of the three active states
    // and its font height; the disabled colour is light grey. Adds the four
    // default events.
    CQuorvelaDrawnTextObject(int nType, const RECT& rcDefault, COLORREF crText, int nFontHeight);
    // The rectangle repainted at once in the view.
    void RepaintLook(CWnd* pWnd) const override;
};
