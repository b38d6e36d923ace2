// A push button of our skin kit over the system's BUTTON class: it paints
// itself in one of seven themes, shows an icon beside its caption, can read
// its caption as markup (see Markup.h) with clickable hyperlinks, and keeps
// a checked state of its own, so that a push button can act as a toggle.
//
// Themes, each with a look for normal, hot (pointer over), pressed, checked
// and disabled, and a focus rectangle while focused:
//   0 classic (raised 3-D edge)  1 flat  2 blue  3 silver  4 black
//   5 green  6 white (the default)
//
// The caption is placed by the window's alignment bits (style mask 0xF00),
// the icon by its own alignment and the image-to-text relation (see
// ButtonLayout.h). BM_GETCHECK and BM_SETCHECK read and set the checked state.
// The BUTTON class paints some state changes straight to the screen; the kit
// repaints over them at once, so its own look is what stays.
#pragma once

#include "platform/afxwin/CButton.h"
#include "platform/skinkit/ButtonLayout.h"
#include "platform/skinkit/Markup.h"
#include "platform/skinkit/MarkupView.h"

#include <functional>
#include <memory>
#include <vector>

namespace skinkit {

class CSkinButton : public CButton
{
    DECLARE_DYNAMIC(CSkinButton)

public:
    static const int kThemeCount = 7;
    static const int kDefaultTheme = 6;
    enum Look { lookNormal, lookHot, lookPressed, lookChecked, lookDisabled };
    // Called with the clicked hyperlink element.
    typedef std::function<void(const MarkupElement&)> HyperlinkHandler;

    CSkinButton() = default;
    ~CSkinButton() override;

    // Themes 0 to 6; any other value returns FALSE and changes nothing.
    BOOL SetTheme(int nTheme);
    int GetTheme() const { return m_nTheme; }

    void SetChecked(BOOL bChecked);
    BOOL GetChecked() const { return m_bChecked; }

    // Markup on or off; the caption is parsed again at each paint.
    void EnableMarkup(BOOL bEnable);
    BOOL IsMarkupEnabled() const { return m_bMarkup; }
    // Adds a handler of hyperlink clicks; a handler already added under the
    // same key is not added twice.
    void AddHyperlinkHandler(const void* pKey, HyperlinkHandler handler);

    // The button takes the icon (and the hot one, when given) and releases
    // the ones it held; FALSE for a null icon.
    BOOL SetIcon(SIZE size, HICON hIcon, HICON hHotIcon, BOOL bRedraw);
    // Releases the icons; the button shows no image.
    void ReleaseIcons(BOOL bRedraw);
    HICON GetIcon() const { return m_hIcon; }
    SIZE GetIconSize() const { return m_iconSize; }

    // The icon's alignment bits (mask 0xF00) and the image-to-text relation.
    void SetImageAlignment(DWORD dwAlignment);
    DWORD GetImageAlignment() const { return m_dwImageAlignment; }
    void SetImageTextRelation(int nRelation);
    int GetImageTextRelation() const { return m_nImageTextRelation; }

    // The look the button paints now.
    Look GetLook() const;
    BOOL IsHot() const { return m_bHot; }

    // The pointer's move: hot while the point lies in the client rectangle.
    void OnMouseMove(UINT nFlags, CPoint point);

    // Paints the whole button into the DC.
    void Paint(HDC hdc);

protected:
    // The caption colour; the system's button text unless overridden.
    virtual COLORREF GetButtonTextColor() const { return ::GetSysColor(COLOR_BTNTEXT); }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    DECLARE_MESSAGE_MAP()

private:
    void Repaint();
    BOOL IsPushed() const;
    void PaintFace(HDC hdc, const RECT& rc, Look look) const;
    void PaintContent(HDC hdc, const RECT& rcClient, Look look);
    // The markup tree of the caption, parsed when it changed; null for plain text.
    const MarkupElement* CaptionMarkup(const CString& strCaption);
    BOOL OnHyperlinkButton(UINT message, LPARAM lParam);

    int m_nTheme = kDefaultTheme;
    BOOL m_bChecked = FALSE;
    BOOL m_bHot = FALSE;
    BOOL m_bMarkup = FALSE;
    HICON m_hIcon = nullptr;
    HICON m_hHotIcon = nullptr;
    SIZE m_iconSize = {0, 0};
    DWORD m_dwImageAlignment = 0;
    int m_nImageTextRelation = relationOverlay;
    CString m_strParsed;
    std::unique_ptr<MarkupElement> m_markup;
    CMarkupView m_markupView;
    const MarkupElement* m_pPressedLink = nullptr;
    std::vector<std::pair<const void*, HyperlinkHandler>> m_handlers;
};

}  // namespace skinkit
