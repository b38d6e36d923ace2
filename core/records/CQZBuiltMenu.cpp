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
    if (m_pMenu != nullptr)
        RecordShownStates(m_items);
    // The popups go with the menu that holds them: their objects only let
    // go of the handles first.
    for (auto& popup : m_popups)
        popup->Detach();
    m_pMenu.reset();
    m_popups.clear();
}

const CQZMenuItem* CQZBuiltMenu::FindShownItem(int nID)
{
    if (m_pMenu != nullptr)
        RecordShownStates(m_items);
    return CQZMenuManager::FindMenuItemByID(m_items, nID);
}

// An id that several entries share shows the first one's state, the one
// FindMenuItemByID finds.
void CQZBuiltMenu::RecordShownStates(CQZTypedPtrList<CQZMenuItem>& items) const
{
    for (POSITION pos = items.GetHeadPosition(); pos != nullptr;) {
        CQZMenuItem* item = items.GetNext(pos);
        RecordShownStates(item->m_subMenu);
        if (!item->m_subMenu.IsEmpty() || item->IsSeparator())
            continue;
        const UINT state = ::GetMenuState(GetSafeHmenu(), static_cast<UINT>(item->m_nID), MF_BYCOMMAND);
        if (state == static_cast<UINT>(-1))
            continue;
        item->m_bChecked = (state & MF_CHECKED) != 0;
        item->m_bEnabled = (state & (MF_GRAYED | MF_DISABLED)) == 0;
    }
}
