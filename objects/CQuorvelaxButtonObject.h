// A skinned push or toggle button on a page: type 20. Its button (a
// CxButton) is a member; the button's window exists while the page or
// dialog is shown, always with the control id 7756. The object keeps every
// setting and hands them all to the window in UpdateControl; the setters
// correct values out of range, so a record or a script never stores one.
#pragma once

#include "objects/CQuorvelaBaseObject.h"
#include "ui/font/CQZFont.h"

#ifdef _WIN32
#include "platform/afxwin/CFont.h"
#include "ui/xbutton/CxButton.h"
#include "ui/xbutton/CxButtonOwner.h"
#endif

class CQuorvelaxButtonObject : public CQuorvelaBaseObject
#ifdef _WIN32
    ,
                               public CxButtonOwner
#endif
{
    DECLARE_SERIAL(CQuorvelaxButtonObject)

public:
    // The one control id of every xButton window.
    static const int kControlId = 7756;
    // WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_TABSTOP.
    static const DWORD kWindowStyle = 0x46010000;

    CQuorvelaxButtonObject();
    ~CQuorvelaxButtonObject() override;

    // Stream after the head: version (written as 1, not checked), Text,
    // TextColor, EnableMarkup (1 byte), ButtonImage, TextAlignment,
    // ImageAlignment, ImageTextRelation, Theme, Style, ToggleState, the font,
    // HighlightSoundFile, ClickSoundFile, HighlightSound, ClickSound; read
    // values pass through the setters.
    void Serialize(CArchive& ar) override;
    // Creates the window (then UpdateControl and Visible) or follows the
    // rectangle; the object's tool covers the rectangle.
    void Draw(CWnd* pWnd, CDC* pDC, CMFCToolTipCtrl* pToolTip, int nFlags) override;
    // Deletes the caption font and destroys the window; the button stays.
    void DestroyControl() override;
    CWnd* GetControlWnd(BOOL bExisting) const override;
    // The anchored move, then the window follows a changed rectangle.
    void OnParentResize(int nWidth, int nHeight) override;
#ifdef _WIN32
    // The window handle while the window exists, else null.
    HWND GetWindowHandle() const;
#endif

    // Getters.
    CString GetText() const
    {
        return m_strText;
    }
    COLORREF GetTextColor() const
    {
        return m_crTextColor;
    }
    BYTE GetEnableMarkup() const
    {
        return m_bEnableMarkup;
    }
    const CString& GetButtonImage() const
    {
        return m_strButtonImage;
    }
    int GetTextAlignment() const
    {
        return m_nTextAlignment;
    }
    int GetImageAlignment() const
    {
        return m_nImageAlignment;
    }
    int GetImageTextRelation() const
    {
        return m_nImageTextRelation;
    }
    int GetTheme() const
    {
        return m_nTheme;
    }
    int GetStyle() const
    {
        return m_nStyle;
    }
    const CQZFont& GetFont() const
    {
        return m_font;
    }
    int GetHighlightSound() const
    {
        return m_nHighlightSound;
    }
    int GetClickSound() const
    {
        return m_nClickSound;
    }
    const CString& GetHighlightSoundFile() const
    {
        return m_strHighlightSoundFile;
    }
    const CString& GetClickSoundFile() const
    {
        return m_strClickSoundFile;
    }
    // The live button's checked state in toggle mode, else the stored one.
    int GetToggleState() const;

    // Setters.
    // With bApply and a live window, the window text follows.
    void SetText(const CString& strText, BOOL bApply);
    void SetTextColor(COLORREF crColor)
    {
        m_crTextColor = crColor;
    }
    void SetEnableMarkup(BYTE bEnable)
    {
        m_bEnableMarkup = bEnable ? 1 : 0;
    }
    void SetFont(const CQZFont& font)
    {
        m_font = font;
    }
    void SetHighlightSound(int nSound)
    {
        m_nHighlightSound = nSound;
    }
    void SetClickSound(int nSound)
    {
        m_nClickSound = nSound;
    }
    void SetHighlightSoundFile(const CString& strFile)
    {
        m_strHighlightSoundFile = strFile;
    }
    void SetClickSoundFile(const CString& strFile)
    {
        m_strClickSoundFile = strFile;
    }
    // Codes 0 to 8; anything else stores 2 (centred).
    void SetTextAlignment(int nAlignment);
    void SetImageAlignment(int nAlignment);
    // 0, 2, 3 and 4 as given; anything else stores 1.
    void SetImageTextRelation(int nRelation);
    // 1 to 6 as given; anything else stores 0.
    void SetTheme(int nTheme);
    // 1 toggle, anything else 0 push; a live window follows.
    void SetStyle(int nStyle);
    // Stored; a live toggle button is checked exactly for 1.
    void SetToggleState(int nState);
    // Stored unchanged; a live window loads it (made absolute) at once.
    void SetButtonImage(const CString& strPath);

    // Every setting to a live window, in order: text, font, caption colour,
    // markup, image, text alignment bits, image alignment and relation,
    // theme, toggle mode and check. Nothing without a window.
    void UpdateControl();
    // The click or highlight sound of its mode.
    void PlaySound(BOOL bClick);

    // Alignment codes as button style bits: column (code % 3) left, right,
    // centre; row (code / 3) vertical centre, top, bottom.
    static DWORD AlignmentBits(int nAlignment);

#ifdef _WIN32
    CxButton& GetButton()
    {
        return m_button;
    }
    // The window's caption font; null before the first UpdateControl.
    HFONT GetCaptionFont() const
    {
        return static_cast<HFONT>(m_captionFont.GetSafeHandle());
    }

    // What the button reports.
    void OnxButtonClicked(int nCheck) override;
    void OnxButtonRightClicked(int nCheck) override;
    void OnxButtonEntered() override;
    void OnxButtonLeft() override;
    void OnxButtonHyperlink(const CString& strText) override;
    void SetxButtonCursor() override;
#endif

    CString m_strText = "Click Here";
    CQZFont m_font;
    COLORREF m_crTextColor = 0;
    BYTE m_bEnableMarkup = 0;
    CString m_strButtonImage;
    int m_nTextAlignment = 2;
    int m_nImageAlignment = 0;
    int m_nImageTextRelation = 3;
    int m_nTheme = 6;
    int m_nStyle = 0;
    int m_nToggleState = 0;
    int m_nHighlightSound = 0;
    int m_nClickSound = 0;
    CString m_strHighlightSoundFile;
    CString m_strClickSoundFile;

private:
#ifdef _WIN32
    BOOL HasWindow() const;
    void ApplyFont();

    CxButton m_button;
    CFont m_captionFont;
#endif
};
