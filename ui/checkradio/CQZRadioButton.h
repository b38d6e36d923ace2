// An owner-drawn button that draws itself as a check box or a radio button:
// the glyph in the visual style of "BUTTON" (a classic frame control when
// styles are off), the caption in one of four state colours, and no opaque
// background of its own, so the parent shows through. It follows hovering
// with a short timer that runs only while the pointer is over it, and turns
// mouse, key and focus traffic into hooks for the page objects' subclasses.
//
// A hook may run a script that ends the control (a font change, a deleted
// object, a closed dialog): the owner lets it go with Release(), which waits
// for the control's own handling.
#pragma once

#include "platform/afxwin/CButton.h"
#include "platform/afxwin/CFont.h"
#include "platform/afxwin/CReleasableWnd.h"

class CQZThemeHelperST;

class CQZRadioButton : public CReleasableWnd<CButton>
{
    DECLARE_DYNAMIC(CQZRadioButton)

public:
    // The visual-style parts and their states.
    enum ThemePart { partRadioButton = 2, partCheckBox = 3 };
    static const UINT_PTR kHoverTimer = 1;
    static const UINT kHoverPeriod = 15;

    explicit CQZRadioButton(BOOL bCheckBoxMode);
    ~CQZRadioButton() override;

    // Settings the owner hands over once the window exists.
    void SetText(LPCTSTR pszText, BOOL bRedraw);
    void SetReadOrder(BOOL bRightToLeft, BOOL bRedraw);
    void SetColorNormal(COLORREF cr) { m_crNormal = cr; }
    void SetColorHighlight(COLORREF cr) { m_crHighlight = cr; }
    void SetColorDown(COLORREF cr) { m_crDown = cr; }
    void SetColorDisabled(COLORREF cr) { m_crDisabled = cr; }
    void SetThemeHelper(CQZThemeHelperST* pHelper) { m_pThemeHelper = pHelper; }
    void SetButtonRect(const RECT& rect) { m_rcButton = rect; }
    const RECT& GetButtonRect() const { return m_rcButton; }
    // The state before the first paint, without a message or a redraw.
    void SetCheckState(int nState) { m_nCheckState = nState; }
    // RedrawWindow of the whole window: invalidate, erase, update now.
    void Redraw();

    // The caption font the owner creates and sets as the window font.
    CFont m_captionFont;

    // What a paint derives from the item state (ODS_SELECTED pressed,
    // ODS_DISABLED disabled), the check state and hovering: the frame-control
    // flags and the visual-style state id.
    void GetDrawStates(UINT nItemState, UINT& nFrameFlags, int& nThemeState) const;
    // DrawText's format for the caption under a window style.
    static UINT GetCaptionFormat(DWORD dwStyle, BOOL bRightToLeft);
    // The glyph box and the caption rectangle in the client rectangle, from
    // the blank's width and the glyph box's size.
    static void LayOut(const RECT& rcClient, DWORD dwStyle, int nBlankWidth, SIZE glyph, RECT& rcGlyph,
                       RECT& rcCaption);
    // The caption colour for the item state and hovering.
    COLORREF GetStateTextColor(UINT nItemState) const;

    BOOL IsCheckBoxMode() const { return m_bCheckBoxMode; }
    BOOL IsHovering() const { return m_bHovering; }
    BOOL HasFocus() const { return m_bHasFocus; }
    const CString& GetText() const { return m_strText; }

    void DrawItem(LPDRAWITEMSTRUCT pItem) override;

protected:
    // Hooks, called on the UI thread from the control's own messages.
    virtual void OnCheckClicked(int /*nState*/) {}
    virtual void OnFocusLost(int /*nState*/) {}
    virtual void OnFocusGained(int /*nState*/) {}
    virtual void OnTabKey(BOOL /*bShift*/) {}
    virtual void OnArrowKey(UINT /*nKey*/) {}
    virtual void OnMouseEnter() {}
    virtual void OnMouseLeave() {}
    // A click, before OnCheckClicked: toggles the check state.
    virtual void ApplyClick();

    // Paints the parent's look under a rectangle of the control into the DC.
    void PaintParentBackground(CDC* pDC, const RECT& rect);
    void OnClicked();
    HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnTimer(UINT_PTR nIDEvent);
    void OnSetFocus(CWnd* pOldWnd);
    void OnKillFocus(CWnd* pNewWnd);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    LRESULT OnSetCheck(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetCheck(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetDlgCode(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    BOOL DrawThemedGlyph(CDC* pSurface, UINT nAction, const RECT& rcClient, const RECT& rcGlyph, int nThemeState);

    BOOL m_bCheckBoxMode;
    CString m_strText;
    int m_nCheckState = 0;
    RECT m_rcButton = {0, 0, 0, 0};
    BOOL m_bHasFocus = FALSE;
    BOOL m_bRightToLeft = FALSE;
    COLORREF m_crNormal;
    COLORREF m_crHighlight;
    COLORREF m_crDown;
    COLORREF m_crDisabled;
    CFont m_glyphFont;
    CQZThemeHelperST* m_pThemeHelper = nullptr;
    UINT_PTR m_nHoverTimer = 0;
    BOOL m_bHovering = FALSE;
};
