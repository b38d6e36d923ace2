// A menu. Menus a CMenu created or attached are found again by handle, so
// that owner-drawn items reach the object's DrawItem and MeasureItem.
#pragma once

#include "platform/afx/Afx.h"

class CWnd;

class CMenu
{
public:
    CMenu() = default;
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;
    virtual ~CMenu() { DestroyMenu(); }

    // Ownership
    BOOL CreateMenu() { return AttachCreated(::CreateMenu()); }
    BOOL CreatePopupMenu() { return AttachCreated(::CreatePopupMenu()); }
    BOOL LoadMenu(UINT id) { return AttachCreated(::LoadMenuA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id))); }
    BOOL Attach(HMENU menu);
    HMENU Detach();
    BOOL DestroyMenu();
    static CMenu* FromHandle(HMENU menu);
    static CMenu* FromHandlePermanent(HMENU menu);
    // The attached menu that holds an item with this command id directly.
    static CMenu* FindPermanentHolding(UINT id);
    HMENU GetSafeHmenu() const { return m_hMenu; }
    operator HMENU() const { return m_hMenu; }

    // Items
    BOOL AppendMenu(UINT flags, UINT_PTR idOrPopup = 0, LPCSTR item = nullptr)
    {
        return ::AppendMenuA(m_hMenu, flags, idOrPopup, item);
    }
    BOOL InsertMenu(UINT position, UINT flags, UINT_PTR idOrPopup = 0, LPCSTR item = nullptr)
    {
        return ::InsertMenuA(m_hMenu, position, flags, idOrPopup, item);
    }
    BOOL ModifyMenu(UINT position, UINT flags, UINT_PTR idOrPopup = 0, LPCSTR item = nullptr)
    {
        return ::ModifyMenuA(m_hMenu, position, flags, idOrPopup, item);
    }
    BOOL RemoveMenu(UINT position, UINT flags) { return ::RemoveMenu(m_hMenu, position, flags); }
    BOOL DeleteMenu(UINT position, UINT flags) { return ::DeleteMenu(m_hMenu, position, flags); }
    UINT EnableMenuItem(UINT item, UINT enable) { return static_cast<UINT>(::EnableMenuItem(m_hMenu, item, enable)); }
    UINT CheckMenuItem(UINT item, UINT check) { return ::CheckMenuItem(m_hMenu, item, check); }
    BOOL CheckMenuRadioItem(UINT first, UINT last, UINT item, UINT flags)
    {
        return ::CheckMenuRadioItem(m_hMenu, first, last, item, flags);
    }
    int GetMenuItemCount() const { return ::GetMenuItemCount(m_hMenu); }
    UINT GetMenuItemID(int position) const { return ::GetMenuItemID(m_hMenu, position); }
    UINT GetMenuState(UINT item, UINT flags) const { return ::GetMenuState(m_hMenu, item, flags); }
    int GetMenuString(UINT item, CString& text, UINT flags) const;
    BOOL GetMenuItemInfo(UINT item, LPMENUITEMINFOA info, BOOL byPosition = FALSE) const
    {
        return ::GetMenuItemInfoA(m_hMenu, item, byPosition, info);
    }
    BOOL SetMenuItemInfo(UINT item, LPCMENUITEMINFOA info, BOOL byPosition = FALSE)
    {
        return ::SetMenuItemInfoA(m_hMenu, item, byPosition, info);
    }
    CMenu* GetSubMenu(int position) const { return FromHandle(::GetSubMenu(m_hMenu, position)); }
    BOOL SetDefaultItem(UINT item, BOOL byPosition = FALSE) { return ::SetMenuDefaultItem(m_hMenu, item, byPosition); }

    // Shows the menu as a popup at a screen point; with TPM_RETURNCMD the
    // chosen command, otherwise nonzero on success.
    BOOL TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, LPCRECT ignored = nullptr);

    // Overridables for owner-drawn items
    virtual void DrawItem(LPDRAWITEMSTRUCT) {}
    virtual void MeasureItem(LPMEASUREITEMSTRUCT) {}

    // Internals of the handle maps
    void AttachTemporary(HMENU menu) { m_hMenu = menu; }
    void DetachTemporary() { m_hMenu = nullptr; }

    HMENU m_hMenu = nullptr;

private:
    BOOL AttachCreated(HMENU menu) { return menu != nullptr && Attach(menu); }
};
