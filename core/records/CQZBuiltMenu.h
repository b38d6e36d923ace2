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
    // The menu with its popups goes; the entries stay (a choice that comes
    // as a command later is still told about).
    void DestroyMenus();
    HMENU GetSafeHmenu() const { return m_pMenu != nullptr ? m_pMenu->GetSafeHmenu() : nullptr; }

    CQZTypedPtrList<CQZMenuItem> m_items{RUNTIME_CLASS(CQZMenuItem)};

private:
    std::unique_ptr<CQZMenu> m_pMenu;
    CQZMenuManager::MenuList m_popups;
};
