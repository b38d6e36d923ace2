// A drawn push or toggle button: its look comes from a button file (one
// image per state, Up or Down, each Normal, Highlight or Disabled) with a
// caption drawn over it in the object's own font and colours. It plays its
// highlight and click sounds and raises "On Enter", "On Leave", "On Click"
// and "On Right-Click".
#pragma once

#include "objects/CQuorvelaPointerObject.h"
#include "ui/button/CQZButton.h"
#include "ui/font/CQZFont.h"

class CQuorvelaButtonObject : public CQuorvelaPointerObject
{
    DECLARE_SERIAL(CQuorvelaButtonObject)

public:
    // The visual states, also the indexes of the button file's images.
    enum State {
        stateUpNormal,
        stateUpHighlight,
        stateUpDisabled,
        stateDownNormal,
        stateDownHighlight,
        stateDownDisabled
    };
    enum ColorSlot { colorNormal, colorHighlight, colorDown, colorDisabled };

    CQuorvelaButtonObject();

    // Stream after the head: version (written as 1, ignored), ButtonFile,
    // Style, ToggleState, Text, Alignment, the colours normal, down,
    // highlight and disabled, the font, XOffset, YOffset, LeftMargin,
    // RightMargin, HighlightSound, HighlightSoundFile, ClickSound,
    // ClickSoundFile.
    void Serialize(CArchive& ar) override;
    // The state's image, cropped to the clip box, and the caption; the
    // placeholder while the button file does not load.
    void Draw(CWnd* pWnd, CDC* pDC, CMFCToolTipCtrl* pToolTip, int nFlags) override;
    // Releases the button file; the next paint loads it again.
    void DestroyControl() override;
    // Inside the rectangle, then the state image's alpha above the button
    // file's threshold, where the image has 32 bits and holds the point.
    BOOL HitTest(const POINT& point, CWnd* pWnd) const override;
    BOOL HitTestInView(const POINT& point, CWnd* pWnd) const override { return HitTest(point, pWnd); }
    CWnd* GetControlWnd(BOOL) const override { return nullptr; }
    CString GetObjectText() const override { return m_strText; }
    // Down Normal for a toggle button that is down, else Up Normal; the
    // disabled look while not Enabled.
    void ResetVisualState() override;

    // Loads the resolved ButtonFile into the skin; 0 for an empty name.
    int LoadButtonFile();
    BOOL IsToggle() const { return m_nStyle != 0; }
    BOOL IsLoaded() const { return m_bLoaded; }
    // The caption's colour in the present state.
    COLORREF GetCaptionColor() const;

    CString m_strButtonFile;
    int m_nStyle = 0;        // 0 push button, other values toggle
    int m_nToggleState = 0;  // 1 down
    CString m_strText;
    int m_nAlignment = 1;                 // 0 left, 1 centre, 2 right
    COLORREF m_colors[4] = {0, 0, 0, 0};  // by ColorSlot
    CQZFont m_font;
    int m_nXOffset = 0;
    int m_nYOffset = 0;
    int m_nLeftMargin = 0;
    int m_nRightMargin = 0;

protected:
    // A toggled-down button rests and hovers in its down looks; a toggle
    // button keeps its look while pressed and changes state on release.
    int RestState() const override { return IsToggledDown() ? stateDownNormal : stateUpNormal; }
    int HoverState() const override { return IsToggledDown() ? stateDownHighlight : stateUpHighlight; }
    BOOL ShowsHover() const override;
    BOOL KeepsLookWhenPressed() const override { return IsToggle(); }
    void OnReleased() override;
    void RepaintLook(CWnd* pWnd) const override;

private:
    BOOL IsToggledDown() const { return IsToggle() && m_nToggleState != 0; }
#ifdef _WIN32
    void DrawImage(CDC* pDC);
    void DrawCaption(CDC* pDC);
#endif

    mutable CQZButton m_skin;  // the hit test takes resized copies too
    BOOL m_bLoaded = FALSE;
};
