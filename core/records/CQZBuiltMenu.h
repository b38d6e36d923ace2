// A menu built from entries: the menu, the popups made for it and the
// entries they draw, freed together (the menus before the entries).
#pragma once

#include "core/records/CQZMenuManager.h"

#include <memory>
#include <unordered_map>

class CQZBuiltMenu
{
public:
    CQZBuiltMenu() = default;
    ~CQZBuiltMenu();
    CQZBuiltMenu(const CQZBuiltMenu&) = delete;
    CQZBuiltMenu& operator=(const CQZBuiltMenu&) = delete;

    // Builds m_items as a menu bar, or as a popup menu; FALSE when the
    // system gives no menu. The entries stay as they are while the menu
    // lives.
    BOOL Build(BOOL bPopup, const CQZMenuManager::BuildOptions& options);
    // The menu with its popups goes; the entries stay with the checks and
    // graying the menu showed last (a choice that comes as a command later
    // is still told about).
    void DestroyMenus();
    // The entry of that command id (the one FindMenuItemByID finds),
    // checked and enabled as the menu shows it now (or showed it last);
    // null when no entry has the id.
    const CQZMenuItem* FindShownItem(int nID);
    HMENU GetSafeHmenu() const { return m_pMenu != nullptr ? m_pMenu->GetSafeHmenu() : nullptr; }

    CQZTypedPtrList<CQZMenuItem> m_items{RUNTIME_CLASS(CQZMenuItem)};

private:
    // The first entry of each command id, with its place in the menu when
    // the menu holds it.
    struct Command
    {
        CQZMenuItem* pItem;
        const CQZMenuManager::EntryPlace* pPlace;
    };

    void IndexCommands(CQZTypedPtrList<CQZMenuItem>& items);
    // Scripts check and gray entries in the menu itself (the update hooks):
    // the entry takes what its own place shows.
    static void RecordShownState(const CQZMenuManager::EntryPlace& place);

    std::unique_ptr<CQZMenu> m_pMenu;
    CQZMenuManager::MenuList m_popups;
    CQZMenuManager::PlaceList m_places;
    // A drop-down asks for each of its entries as it opens: one look-up
    // each, however long the menu.
    std::unordered_map<int, Command> m_commands;
};
