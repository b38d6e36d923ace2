// The edit control of an Input page object: a masked edit painted in the
// object's colours that keeps the object's text current after every change,
// moves the focus on Tab, selects all on Ctrl+A and raises "On Focus" and
// "On Key". It deletes itself when its window is gone; a script run from one
// of its own handlers lets it go with Release(), which waits for the
// handler and for the key's "On Key" still to come.
#pragma once

#include "platform/afxwin/CBrush.h"
#include "platform/afxwin/CFont.h"
#include "platform/afxwin/CReleasableWnd.h"
#include "platform/maskedit/CMaskedEdit.h"
#include "ui/messages/EngineMessages.h"

class CEditFieldOwner;
class CQZFont;

class CQVSEditField : public CReleasableWnd<CMaskedEdit>
{
public:
    explicit CQVSEditField(CEditFieldOwner* pOwner) : m_pOwner(pOwner) {}
    ~CQVSEditField() override;

    // The text and background colours; the brush of the background is made
    // again.
    void SetColors(COLORREF crText, COLORREF crBackground);
    void SetBackgroundColor(COLORREF crBackground);
    COLORREF GetBackgroundColor() const { return m_crBackground; }
    // The font is made once, from the object's font, and sent to the window.
    void SetFieldFont(const CQZFont& font);

protected:
    HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnKillFocus(CWnd* pNewWnd);
    void OnChange();
    void OnFocus();
    LRESULT OnKeyEvent(WPARAM wParam, LPARAM lParam);
    void OnRelease() override { m_pOwner = nullptr; }
    bool IsAtWork() const override { return CReleasableWnd::IsAtWork() || m_nKeyEventsDue != 0; }
    void PostNcDestroy() override;

    DECLARE_MESSAGE_MAP()

private:
    // Keeps the owner's text equal to what the field holds.
    void UpdateText();
    void KeyPrelude(UINT nChar);
    BOOL IsMultiLine() const { return (GetStyle() & ES_MULTILINE) != 0; }

    CEditFieldOwner* m_pOwner;
    COLORREF m_crText = 0;
    COLORREF m_crBackground = RGB(255, 255, 255);
    CBrush m_brush;
    CFont m_font;
    BOOL m_bFontSet = FALSE;
    int m_nKeyEventsDue = 0;  // posted, not yet raised
};
