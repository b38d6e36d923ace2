// What the CheckBox and the RadioButton objects share: a caption in the
// object's own font and four state colours, alignments, reading order, a
// checked state, highlight and click sounds, and an owner-drawn button
// control (a CQVSCheckControl) while the page or dialog is shown.
#pragma once

#include "objects/CQuorvelaBaseObject.h"
#include "ui/checkradio/CCheckControlOwner.h"
#include "ui/font/CQZFont.h"

class CQVSCheckControl;

class CQuorvelaCheckObject : public CQuorvelaBaseObject, public CCheckControlOwner
{
    DECLARE_DYNAMIC(CQuorvelaCheckObject)

public:
    enum ColorSlot { colorNormal, colorHighlight, colorDown, colorDisabled };

    ~CQuorvelaCheckObject() override;

    // Gives the control's id back and ends the control; a control whose
    // own message is being handled ends once that handling is over.
    void DestroyControl() override;
    CWnd* GetControlWnd(BOOL bExisting) const override;
#ifdef _WIN32
    // The control's window when it exists, else null.
    HWND GetControlHwnd() const;
    // The control while its window exists, else null.
    CQVSCheckControl* GetLiveControl() const;
    // The four caption colours to a live control, in the order normal,
    // down, disabled, highlight; no redraw.
    void HandOverColors() const;
#endif

    // WS_CHILD | WS_GROUP | WS_TABSTOP | BS_MULTILINE | BS_OWNERDRAW, with
    // WS_DISABLED while not Enabled, BS_LEFTTEXT for ButtonAlignment 1 and
    // BS_LEFT, BS_CENTER or BS_RIGHT for TextAlignment 0, 1 or 2; other
    // alignment values add nothing.
    DWORD GetWindowStyle() const;
    // Stores ReadOrder and hands it to the control without a redraw.
    void SetReadOrder(int nReadOrder);
    // Stores Checked and sends it to the control's window when it exists.
    void SetChecked(int nChecked);

    // What the control reports. A click stores Checked, plays the click
    // sound and runs "On Click"; the pointer coming over plays the
    // highlight sound, sets the cursor and runs "On Enter".
    void OnControlClicked(int nState) override;
    void OnControlRightClicked() override;
    void OnControlEntered() override;
    void OnControlLeft() override;
    void MoveTabFocus(BOOL bForward) override;

    CString m_strText;
    CQZFont m_font;
    COLORREF m_crColors[4] = {0, 0, 0, 0xC0C0C0};  // by ColorSlot
    int m_nTextAlignment = 0;                      // 0 left, 1 centre, 2 right
    int m_nButtonAlignment = 0;                    // 0 glyph left of the caption, 1 right of it
    int m_nReadOrder = 0;                          // non-zero: right to left
    int m_nChecked = 0;
    CString m_strHighlightSoundFile;
    CString m_strClickSoundFile;
    int m_nHighlightSound = 0;  // 0 none, 1 the project's, 2 the file
    int m_nClickSound = 0;

protected:
    // The kind, its default caption, the default rectangle (0, 0, 200, 17),
    // a 10-point font, the project's reading order and the pointer events.
    CQuorvelaCheckObject(int nType, LPCTSTR pszDefaultText);

#ifdef _WIN32
    // Creates the control as a child of the parent window with an id from
    // the kind's pool and hands it the font, the caption, the theme helper,
    // the rectangle and ReadOrder; FALSE (nothing kept) when no window could
    // be made.
    BOOL CreateControl(CWnd* pParent, CQVSCheckControl* pControl);
    // Shows or hides the control's window by Visible.
    void ShowControl() const;
    // Moves the control's window when the object's rectangle differs from
    // the one last applied.
    void FollowRect() const;
#endif

    CQVSCheckControl* m_pControl = nullptr;
    int m_nControlId = 0;
};
