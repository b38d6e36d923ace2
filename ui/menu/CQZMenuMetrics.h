// The measurements of the visual styles' "MENU" class that owner-drawn menu
// entries are laid out with, read once the theme is open for the window.
#pragma once

#include "ui/theme/CQZThemeHelperST.h"

#include <windows.h>

class CQZMenuMetrics
{
public:
    // The "MENU" parts used.
    enum Part {
        partPopupBackground = 9,
        partPopupCheck = 11,
        partPopupCheckBackground = 12,
        partPopupGutter = 13,
        partPopupItem = 14,
        partPopupSeparator = 15
    };

    CQZMenuMetrics(const CQZThemeHelperST* pTheme, HWND hOwner);
    ~CQZMenuMetrics();
    CQZMenuMetrics(const CQZMenuMetrics&) = delete;
    CQZMenuMetrics& operator=(const CQZMenuMetrics&) = delete;

    // Opens the theme for the owner and reads the sizes; E_FAIL when it
    // cannot be opened.
    HRESULT Open();
    BOOL IsValid() const { return m_hTheme != nullptr; }

    HTHEME m_hTheme = nullptr;
    HWND m_hOwner;
    MARGINS m_checkMargins = {};
    MARGINS m_checkBackgroundMargins = {};
    MARGINS m_itemMargins = {};
    MARGINS m_textMargins = {};
    MARGINS m_acceleratorMargins = {};
    SIZE m_checkSize = {0, 0};
    SIZE m_separatorSize = {0, 0};
    int m_nItemBorderSize = 0;
    int m_nBackgroundBorderSize = 0;
    int m_nCheckBackgroundHeightMargin = 0;
    const CQZThemeHelperST* m_pTheme;
};
