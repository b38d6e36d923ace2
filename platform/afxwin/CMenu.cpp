/*
 * Ties menu handles to CMenu objects through a handle map. Attach enters the object as the
 * permanent wrapper of its menu, and that entry is also the mark of ownership, so temporary
 * wrappers from FromHandle never destroy a menu.
 */
#include "platform/afxwin/CMenu.h"

#include "platform/afxwin/CWnd.h"
#include "platform/afxwin/HandleMap.h"

CMenu* CMenu::FromHandle(HMENU menu)
{
    return HandleMap<CMenu, HMENU>::FromHandle(menu);
}

CMenu* CMenu::FromHandlePermanent(HMENU menu)
{
    return HandleMap<CMenu, HMENU>::Permanent(menu);
}

BOOL CMenu::Attach(HMENU menu)
{
    // One object holds one menu and one menu has one permanent wrapper; anything else is refused
    // unchanged.
    if (menu == nullptr || m_hMenu != nullptr || FromHandlePermanent(menu) != nullptr)
        return FALSE;
    m_hMenu = menu;
    HandleMap<CMenu, HMENU>::AddPermanent(menu, this);
    return TRUE;
}

HMENU CMenu::Detach()
{
    HMENU menu = m_hMenu;
    if (menu != nullptr && FromHandlePermanent(menu) == this)
        HandleMap<CMenu, HMENU>::RemovePermanent(menu);
    m_hMenu = nullptr;
    return menu;
}

BOOL CMenu::DestroyMenu()
{
    // Checked before Detach, which removes the map entry.
    bool owned = m_hMenu != nullptr && FromHandlePermanent(m_hMenu) == this;
    HMENU menu = Detach();
    return owned && ::DestroyMenu(menu);
}

CMenu* CMenu::FindPermanentHolding(UINT id)
{
    // Lookups by command search submenus too; only a direct item counts here.
    return HandleMap<CMenu, HMENU>::FindPermanent([id](CMenu* menu) {
        int count = menu->GetMenuItemCount();
        for (int position = 0; position < count; ++position) {
            if (menu->GetMenuItemID(position) == id)
                return true;
        }
        return false;
    });
}

int CMenu::GetMenuString(UINT item, CString& text, UINT flags) const
{
    // Without a buffer the call returns just the length, excluding the terminator: "Open" gives 4,
    // and the second call is allowed 5.
    int length = ::GetMenuStringA(m_hMenu, item, nullptr, 0, flags);
    if (length <= 0) {
        text.Empty();
        return 0;
    }
    ::GetMenuStringA(m_hMenu, item, text.GetBufferSetLength(length), length + 1, flags);
    text.ReleaseBuffer();
    return text.GetLength();
}

BOOL CMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, LPCRECT)
{
    return ::TrackPopupMenu(m_hMenu, flags, x, y, 0, owner->m_hWnd, nullptr);
}
