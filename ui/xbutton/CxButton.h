// The window of an xButton object: the skin kit's push button with its own
// caption colour, a toggle mode, an image loaded from a file, hover tracking
// with exactly one leave per enter, the owner's mouse cursor, and hooks that
// turn clicks, right-clicks, hovering and hyperlink clicks into the owner's
// events. It is a member of its object and outlives its window.
#pragma once

#include "platform/skinkit/SkinButton.h"

class CxButtonOwner;

class CxButton : public skinkit::CSkinButton
{
    DECLARE_DYNAMIC(CxButton)

public:
    CxButton(COLORREF crText, LPCTSTR pszImageFile, BOOL bToggleMode);
    ~CxButton() override = default;

    void SetOwnerObject(CxButtonOwner* pOwner) { m_pOwner = pOwner; }
    // Stored only; the next paint shows it.
    void SetTextColor(COLORREF crText) { m_crText = crText; }
    COLORREF GetTextColor() const { return m_crText; }
    // Switching it off unchecks the button; nothing when unchanged.
    void SetToggleMode(BOOL bToggle);
    BOOL IsToggleMode() const { return m_bToggleMode; }

    // Stores the path; with bReload the image is loaded at once.
    void SetImageFile(LPCTSTR pszPath, BOOL bReload);
    const CString& GetImageFile() const { return m_strImageFile; }
    // The image of the stored path on the button: TRUE when it was set (or
    // removed for an empty path); FALSE, the old image kept, otherwise.
    BOOL LoadImage();
    // Markup on or off; the hyperlink handler is registered once.
    void EnableMarkup(BOOL bEnable);

    BOOL IsMouseTracked() const { return m_bTracked; }

protected:
    COLORREF GetButtonTextColor() const override { return m_crText; }

    // Hooks, each nothing without an owner.
    virtual void OnClicked(int nCheck);
    virtual void OnRightClicked(int nCheck);
    virtual void OnMouseEnter();
    virtual void OnMouseLeave();
    virtual void OnHyperlink(const CString& strText);

    void OnBnClicked();
    void OnRButtonUp(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    LRESULT OnMouseLeaveMessage(WPARAM wParam, LPARAM lParam);
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    void OnDestroy();

    DECLARE_MESSAGE_MAP()

private:
    void OnHyperlinkClick(const skinkit::MarkupElement& link);

    COLORREF m_crText;
    CString m_strImageFile;
    BOOL m_bToggleMode;
    CxButtonOwner* m_pOwner = nullptr;
    BOOL m_bTracked = FALSE;
};
