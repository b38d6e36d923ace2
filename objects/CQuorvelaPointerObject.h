// What the drawn kinds that react to the pointer like a button share: the
// Button, Hotspot, Image, Label and Paragraph. The pointer over the object
// shows its cursor, highlights it, plays its highlight sound and raises "On
// Enter"; a button down presses it with the click sound; the release over
// it raises "On Click", and the pointer leaving raises "On Leave". A right
// button release raises "On Right-Click". The kinds differ in their looks
// (the visual states), whether they draw them, and a few details their
// PointerStyle names.
#pragma once

#include "objects/CQuorvelaBaseObject.h"

class CQuorvelaPointerObject : public CQuorvelaBaseObject
{
    DECLARE_DYNAMIC(CQuorvelaPointerObject)

public:
    // How a kind's pointer behaviour differs from the others'.
    struct PointerStyle
    {
        int nPressedState;  // the look a press gives
        // The kind draws its look (and a disabled look): while disabled it
        // ignores the pointer, each change of look is repainted at once,
        // and a click that disabled it keeps the disabled look.
        BOOL bDrawsLook;
        BOOL bArrowOnLeave;      // the arrow cursor shows when the pointer leaves
        BOOL bIdleWhileClicked;  // "On Click" runs with the idle look, not the highlight
    };

    void OnMouseOver(CWnd* pWnd, int x, int y) override;
    void OnMouseNotOver(CWnd* pWnd, int x, int y) override;
    void OnLButtonDown(CWnd* pWnd, int x, int y) override;
    void OnLButtonUp(CWnd* pWnd, int x, int y) override;
    void OnRButtonUp(CWnd* pWnd, int x, int y) override;

    int m_nHighlightSound = 0;  // 0 none, 1 the project's, 2 the file below
    int m_nClickSound = 0;
    CString m_strHighlightSoundFile;
    CString m_strClickSoundFile;

protected:
    // Adds the four pointer events.
    CQuorvelaPointerObject(int nType, const RECT& rcDefault, const PointerStyle& style);

    // The looks of a kind whose looks are more than idle (0), highlighted
    // (1) and pressed; the base ones suit every other kind.
    virtual int RestState() const { return 0; }
    virtual int HoverState() const { return 1; }
    virtual BOOL ShowsHover() const { return m_nVisualState == 1; }
    // A kind that keeps its look when pressed (a toggle button).
    virtual BOOL KeepsLookWhenPressed() const { return FALSE; }
    // The release over the object, before its look changes and "On Click"
    // runs.
    virtual void OnReleased() {}
    // Repaints the rectangle at once, for a kind that draws its look.
    virtual void RepaintLook(CWnd*) const {}
    // What the location names "On Enter" by; null for its own name.
    virtual LPCTSTR EnterEventLabel() const { return nullptr; }

private:
    // Hidden: the look is reset and nothing else happens; disabled, for a
    // kind that draws its look: nothing happens. TRUE when the mouse
    // operation goes on.
    BOOL TakesPointer();
    BOOL ShowsPressed() const;
    // Runs the event (under the label in the location, when given); with
    // bHoverAfter the highlight comes back unless the kind now shows its
    // disabled look. When the script changed Visible or Enabled, the view
    // gets a mouse move so hover states follow.
    void RunFollowingChanges(LPCTSTR pszEvent, LPCTSTR pszLabel, BOOL bHoverAfter);

    PointerStyle m_style;
};
