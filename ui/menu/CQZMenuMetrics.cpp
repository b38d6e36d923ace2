/*
 * Reads the sizes, borders and margins of the theme's "MENU" class and keeps them for measuring
 * and drawing menu items. Open must run before the values are of use, and the destructor closes
 * the handle Open obtained.
 */
#include "ui/menu/CQZMenuMetrics.h"

namespace {

const int kPropertyBorderSize = 2403;      // TMT_BORDERSIZE
const int kPropertyContentMargins = 3602;  // TMT_CONTENTMARGINS

}  // namespace

CQZMenuMetrics::CQZMenuMetrics(const CQZThemeHelperST* pTheme, HWND hOwner) : m_hOwner(hOwner), m_pTheme(pTheme) {}

CQZMenuMetrics::~CQZMenuMetrics()
{
    if (m_hTheme != nullptr)
        m_pTheme->CloseThemeData(m_hTheme);
}

HRESULT CQZMenuMetrics::Open()
{
    m_hTheme = m_pTheme->OpenThemeData(m_hOwner, L"MENU");
    if (m_hTheme == nullptr)
        return E_FAIL;
    m_pTheme->GetThemePartSize(m_hTheme, nullptr, partPopupCheck, 0, nullptr, TS_TRUE, &m_checkSize);
    m_pTheme->GetThemePartSize(m_hTheme, nullptr, partPopupSeparator, 0, nullptr, TS_TRUE, &m_separatorSize);
    m_pTheme->GetThemeInt(m_hTheme, partPopupItem, 0, kPropertyBorderSize, &m_nItemBorderSize);
    m_pTheme->GetThemeInt(m_hTheme, partPopupBackground, 0, kPropertyBorderSize, &m_nBackgroundBorderSize);
    m_pTheme->GetThemeMargins(m_hTheme, nullptr, partPopupCheck, 0, kPropertyContentMargins, nullptr, &m_checkMargins);
    m_pTheme->GetThemeMargins(m_hTheme, nullptr, partPopupCheckBackground, 0, kPropertyContentMargins, nullptr,
                              &m_checkBackgroundMargins);
    m_pTheme->GetThemeMargins(m_hTheme, nullptr, partPopupItem, 0, kPropertyContentMargins, nullptr, &m_itemMargins);
    // MARGINS lists left, right, top, bottom, so text gets the popup background's border on its
    // left and the item's border on its right.
    m_textMargins = {m_nBackgroundBorderSize, m_nItemBorderSize, m_itemMargins.cyTopHeight,
                     m_itemMargins.cyBottomHeight};
    m_acceleratorMargins = {0, 0, m_itemMargins.cyTopHeight, m_itemMargins.cyBottomHeight};
    // With margins of 2 and 2 this is 4, the part of the measured check height that LayOut takes
    // off.
    m_nCheckBackgroundHeightMargin = m_checkBackgroundMargins.cyTopHeight + m_checkBackgroundMargins.cyBottomHeight;
    return S_OK;
}
