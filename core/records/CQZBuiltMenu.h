// A menu built from entries: the menu, the popups made for it and the
// entries they draw, freed together (the menus before the entries).
#pragma once

#include "core/records/CQZMenuManager.h"

#include <memory>

class CQZBuiltMenu
{
public:
    CQZBuiltMenu() = default;
    ~CQZBuiltMenu();
    CQZBuiltMenu(const CQZBuiltMenu&) = delete;
    CQZBuiltMenu& operator=(const CQZBuiltMenu&) = delete;

    // Builds m_items as a menu bar, or as a popup menu; FALSE when the
    // system gives no menu.
    BOOL Build(BOOL bPopup, const CQZMenuManager::BuildOptions& options);
    // The menu with its popups goes; the entries stay with the checks and
    // graying the menu showed last (a choice that comes as a command later
    // is still told about).
    void DestroyMenus();
    // The entry of that command id, checked and enabled as the menu shows
    // it now (or showed it last); null when no entry has the id.
    const CQZMenuItem* FindShownItem(int nID);
    HMENU GetSafeHmenu() const { return m_pMenu != nullptr ? m_pMenu->GetSafeHmenu() : nullptr; }

    CQZTypedPtrList<CQZMenuItem> m_items{RUNTIME_CLASS(CQZMenuItem)};

private:
    // Scripts check and gray entries in the menu itself (the update hooks).
    void RecordShownStates(CQZTypedPtrList<CQZMenuItem>& items) const;

    std::unique_ptr<CQZMenu> m_pMenu;
    CQZMenuManager::MenuList m_popups;
};
