// What the Label and the Paragraph share: a windowless object that paints
// its text onto the page in the colour of its visual state and reacts to the
// mouse like a button without a picture (highlight, pressed look, sounds,
// "On Enter", "On Leave", "On Click", "On Right-Click").
#pragma once

#include "objects/CQuorvelaBaseObject.h"
#include "ui/font/CQZFont.h"

class CQuorvelaDrawnTextObject : public CQuorvelaBaseObject
{
    DECLARE_DYNAMIC(CQuorvelaDrawnTextObject)

public:
    // 4 is drawn like 3 and 5 like 2.
    enum State { stateIdle = 0, stateOver = 1, stateDisabled = 2, statePressed = 3 };
    enum ColorSlot { colorNormal, colorHighlight, colorDown, colorDisabled };

    void OnMouseOver(CWnd* pWnd, int x, int y) override;
    void OnMouseNotOver(CWnd* pWnd, int x, int y) override;
    void OnLButtonDown(CWnd* pWnd, int x, int y) override;
    void OnLButtonUp(CWnd* pWnd, int x, int y) override;
    void OnRButtonUp(CWnd* pWnd, int x, int y) override;
    CWnd* GetControlWnd(BOOL) const override { return nullptr; }
    CString GetObjectText() const override { return m_strText; }
    // Idle when Enabled, else disabled.
    void ResetVisualState() override;

    // The text colour of the present visual state.
    COLORREF GetStateColor() const;
    // DT_EXPANDTABS | DT_NOPREFIX with the alignment's DT_CENTER or DT_RIGHT
    // and DT_RTLREADING when the project reads from right to left.
    UINT GetTextFormat() const;

    CString m_strText;  // lines separated by LF, a CR before the LF not part of the line
    COLORREF m_crColors[4];  // by ColorSlot
    CQZFont m_font;
    int m_nAlignment = 0;  // 0 left, 1 centred, 2 right
    CString m_strHighlightSoundFile;
    CString m_strClickSoundFile;
    int m_nHighlightSound = 0;  // 0 none, 1 the project's, 2 the file above
    int m_nClickSound = 0;

protected:
    // The kind, its default rectangle, its colour of the three active states
    // and its font height; the disabled colour is light grey. Adds the four
    // default events and sets Reserved4 as every drawn text kind does.
    CQuorvelaDrawnTextObject(int nType, const RECT& rcDefault, COLORREF crText, int nFontHeight);
    // What the location names "On Enter" by; null for its own name.
    virtual LPCTSTR EnterEventLabel() const { return nullptr; }

private:
    // The rectangle repainted at once in the view, for a change of look.
    void RepaintNow(CWnd* pWnd) const;
};
