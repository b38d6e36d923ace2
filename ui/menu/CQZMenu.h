// The engine's owner-drawn menu: entries appended with AppendOwnerDrawn
// carry their CQZMenuEntry and are drawn with an icon, a check mark, the
// label and an accelerator after a tab. Drawing goes through the skin when
// the owner window is skinned, else through the visual styles' "MENU" class
// when the menu has a theme, else the classic flat way.
#pragma once

#include "ui/menu/CQZMenuEntry.h"
#include "ui/menu/CQZMenuMetrics.h"
#include "platform/afxwin/CMenu.h"

#include <memory>
#include <map>
#include <set>

class CQZMenu : public CMenu
{
public:
    CQZMenu();
    ~CQZMenu() override;

    // The window whose theme and DC measure and draw; E_FAIL without a
    // theme object or when the theme does not open (classic drawing).
    HRESULT InitTheme(HWND hOwner, const CQZThemeHelperST* pTheme);
    BOOL HasValidMetrics() const { return m_pMetrics != nullptr && m_pMetrics->IsValid(); }

    // Appends an owner-drawn entry whose data is the item; the item must
    // outlive the menu.
    BOOL AppendOwnerDrawn(UINT nFlags, UINT_PTR nIDOrPopup, CQZMenuEntry* pItem);

    void DrawItem(LPDRAWITEMSTRUCT pDraw) override;
    void MeasureItem(LPMEASUREITEMSTRUCT pMeasure) override;

    // The entry of the item data when an owner-drawn menu holds it; item
    // data is never read otherwise.
    static CQZMenuEntry* FindItem(ULONG_PTR nData);
    // The menu an owner-drawn entry of that item data belongs to; null for
    // data no menu holds.
    static CQZMenu* FindHolder(ULONG_PTR nData);

    // Menus of this class alive now, for checks that none is lost.
    static int GetLiveCount() { return s_nLive; }

private:
    struct Layout
    {
        RECT selection, gutter, checkBackground, check, text, separator;
    };

    Layout LayOut(const RECT& item, const CQZMenuEntry& data, BOOL bSeparator) const;
    void MeasureThemed(CQZMenuEntry& item, BOOL bSeparator, LPMEASUREITEMSTRUCT pMeasure) const;
    void MeasureClassic(const CQZMenuEntry* pItem, LPMEASUREITEMSTRUCT pMeasure) const;
    BOOL DrawSkinned(const DRAWITEMSTRUCT& draw, const CQZMenuEntry* pItem, const MENUITEMINFOA& info);
    BOOL DrawThemed(const DRAWITEMSTRUCT& draw, const CQZMenuEntry* pItem, const MENUITEMINFOA& info);
    void DrawClassic(const DRAWITEMSTRUCT& draw, const CQZMenuEntry* pItem, BOOL bChecked, const RECT& iconRect);
    void DrawThemedText(HDC hDC, const CString& strText, int nState, const RECT& textRect, const RECT& itemRect,
                        BOOL bHidePrefix) const;

    // The system's menu font, one for all menus alive.
    static HFONT GetMenuFont() { return s_hFont; }

    const CQZThemeHelperST* m_pTheme = nullptr;
    std::unique_ptr<CQZMenuMetrics> m_pMetrics;
    HWND m_hOwner = nullptr;
    std::set<CQZMenuEntry*> m_items;

    static std::map<CQZMenuEntry*, CQZMenu*> s_holders;
    static int s_nLive;
    static HFONT s_hFont;
};
