// The skin of our kit: a set of colours and a menu font (SkinSettings) that
// draws the glyphs of check boxes and radio buttons and offers what menus
// need, for the windows it was applied to and their children.
//
// Settings come from a theme resource of the executable (RCDATA under the
// theme's name, the settings text) or from a skin file: a zip archive of
// settings texts, one "<name>.ini" entry per skin. A skin file with an
// empty settings name takes the loaded theme. A file that is missing, no
// zip, lacks the entry, holds it above kMaxSettingsBytes or holds a text
// SkinSettings refuses gives no skin and no message.
//
// One manager serves the process, made on first use; UI thread only.
#pragma once

#include "platform/afx/WinTypes.h"
#include "platform/skinkit/SkinSettings.h"

#include <set>

namespace skinkit {

class CSkinManager
{
public:
    // The parts and states the manager draws, as the visual styles number them.
    enum ButtonPart { partRadioButton = 2, partCheckBox = 3 };
    enum MenuPart { partMenuBackground = 9, partMenuCheck = 11, partMenuItem = 14, partMenuSeparator = 15 };
    enum MenuItemState { menuNormal = 1, menuHot = 2, menuDisabled = 3, menuDisabledHot = 4 };

    static CSkinManager& Get();

    // The theme resource's settings become the loaded theme; FALSE when the
    // executable has no such resource or its text is refused.
    BOOL LoadThemeResource(LPCSTR pszName);
    // The settings of the skin file (see above) become the skin; FALSE and no
    // skin when they cannot be had.
    BOOL LoadSkinFile(LPCSTR pszPath, LPCSTR pszSettingsName);
    BOOL HasSkin() const { return m_bSkin; }
    const SkinSettings& GetSettings() const { return m_skin; }

    // Skins the window and every child it has now or later.
    void ApplyWindow(HWND hWnd);
    // Whether a skin is active and keeps a skin object for the window (it,
    // or a window it is a child of, was applied).
    BOOL IsSkinned(HWND hWnd) const;
    // No skin, no theme, no window: as made.
    void Reset();

    // Check box (part 3) and radio button (part 2) glyphs in the visual
    // styles' states 1 to 8 (unchecked then checked: normal, hot, pressed,
    // disabled); FALSE, nothing drawn, for a window that is not skinned.
    BOOL DrawButtonPart(HWND hWnd, HDC hdc, int nPart, int nState, const RECT& rect) const;
    // The menu parts above in the item states; FALSE where the skin has no
    // part or the window is not skinned.
    BOOL DrawMenuPart(HWND hWnd, HDC hdc, int nPart, int nState, const RECT& rect) const;
    // The menu colours of the system's indices COLOR_MENU (4), COLOR_MENUTEXT
    // (7), COLOR_HIGHLIGHT (13), COLOR_HIGHLIGHTTEXT (14) and COLOR_GRAYTEXT
    // (17); FALSE for other indices and windows that are not skinned.
    BOOL GetMenuColor(HWND hWnd, int nIndex, COLORREF& color) const;
    // The skin's menu font as a LOGFONT at the screen's resolution.
    BOOL GetMenuFont(HWND hWnd, LOGFONTA& font) const;

private:
    CSkinManager() = default;
    const GlyphColors& GlyphFor(int nState) const;

    BOOL m_bTheme = FALSE;
    SkinSettings m_theme;
    BOOL m_bSkin = FALSE;
    SkinSettings m_skin;
    std::set<HWND> m_windows;
};

}  // namespace skinkit
