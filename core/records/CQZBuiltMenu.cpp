/*
 * Turns a list of entries into a live menu and answers look-ups by command id with the state that
 * menu shows. Build fills the popups, the places and the id index together. DestroyMenus first
 * copies the shown checks and graying back into the entries, then takes all of these apart, so
 * that look-ups can go on with the entries alone.
 */
#include "core/records/CQZBuiltMenu.h"

CQZBuiltMenu::~CQZBuiltMenu()
{
    DestroyMenus();
}

BOOL CQZBuiltMenu::Build(BOOL bPopup, const CQZMenuManager::BuildOptions& options)
{
    // Writes the old menu's shown state back to the entries, so the new menu starts from it.
    DestroyMenus();
    m_pMenu = std::make_unique<CQZMenu>();
    if (!(bPopup ? m_pMenu->CreatePopupMenu() : m_pMenu->CreateMenu())) {
        m_pMenu.reset();
        return FALSE;
    }
    m_pMenu->InitTheme(options.hOwner, options.pTheme);
    CQZMenuManager::BuildMenuFromItems(m_items, *m_pMenu, m_popups, m_places, options, !bPopup);
    IndexCommands(m_items);
    // The look-up cannot miss: places are recorded for entries without a sub-menu that are no
    // separators, the same ones IndexCommands takes. The index points into m_places, which must
    // not change afterwards.
    for (const CQZMenuManager::EntryPlace& place : m_places) {
        Command& command = m_commands.at(place.pItem->m_nID);
        if (command.pItem == place.pItem)
            command.pPlace = &place;
    }
    return TRUE;
}

void CQZBuiltMenu::DestroyMenus()
{
    // Must run while the menu handles still exist, as the state is read from them.
    for (const CQZMenuManager::EntryPlace& place : m_places)
        RecordShownState(place);
    m_places.clear();
    m_commands.clear();
    // The popups go with the menu that holds them: their objects only let
    // go of the handles first.
    for (auto& popup : m_popups)
        popup->Detach();
    m_pMenu.reset();
    m_popups.clear();
}

const CQZMenuItem* CQZBuiltMenu::FindShownItem(int nID)
{
    if (m_pMenu == nullptr)
        return CQZMenuManager::FindMenuItemByID(m_items, nID);
    const auto found = m_commands.find(nID);
    if (found == m_commands.end())
        return nullptr;
    if (found->second.pPlace != nullptr)
        RecordShownState(*found->second.pPlace);
    return found->second.pItem;
}

// In the order FindMenuItemByID walks them, so that an id several entries
// share stands for the same one.
void CQZBuiltMenu::IndexCommands(CQZTypedPtrList<CQZMenuItem>& items)
{
    for (POSITION pos = items.GetHeadPosition(); pos != nullptr;) {
        CQZMenuItem* item = items.GetNext(pos);
        // emplace leaves an id that is already there alone, so the first entry wins.
        if (item->m_subMenu.IsEmpty() && !item->IsSeparator())
            m_commands.emplace(item->m_nID, Command{item, nullptr});
        IndexCommands(item->m_subMenu);
    }
}

void CQZBuiltMenu::RecordShownState(const CQZMenuManager::EntryPlace& place)
{
    const UINT state = ::GetMenuState(place.hMenu, place.nPosition, MF_BYPOSITION);
    if (state == static_cast<UINT>(-1))
        return;
    place.pItem->m_bChecked = (state & MF_CHECKED) != 0;
    place.pItem->m_bEnabled = (state & (MF_GRAYED | MF_DISABLED)) == 0;
}
