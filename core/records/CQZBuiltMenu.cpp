#include "core/records/CQZBuiltMenu.h"

CQZBuiltMenu::~CQZBuiltMenu()
{
    DestroyMenus();
}

BOOL CQZBuiltMenu::Build(BOOL bPopup, const CQZMenuManager::BuildOptions& options)
{
    DestroyMenus();
    m_pMenu = std::make_unique<CQZMenu>();
    if (!(bPopup ? m_pMenu->CreatePopupMenu() : m_pMenu->CreateMenu())) {
        m_pMenu.reset();
        return FALSE;
    }
    m_pMenu->InitTheme(options.hOwner, options.pTheme);
    CQZMenuManager::BuildMenuFromItems(m_items, *m_pMenu, m_popups, options, !bPopup);
    return TRUE;
}

void CQZBuiltMenu::DestroyMenus()
{
    // The popups go with the menu that holds them: their objects only let
    // go of the handles first.
    for (auto& popup : m_popups)
        popup->Detach();
    m_pMenu.reset();
    m_popups.clear();
}
