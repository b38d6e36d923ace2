// Menu entries built into the system's menus.
#include "core/records/CQZMenuManager.h"

#include <windows.h>

namespace {

UINT FlagsOf(const CQZMenuItem& item)
{
    UINT flags = MF_STRING;
    if (item.IsSeparator())
        flags = MF_SEPARATOR;
    if (!item.m_bEnabled)
        flags |= MF_GRAYED;
    if (item.m_bChecked)
        flags |= MF_CHECKED;
    return flags;
}

}  // namespace

void CQZMenuManager::BuildMenuFromItems(const CQZTypedPtrList<CQZMenuItem>& items, HMENU hMenu)
{
    for (POSITION pos = items.GetHeadPosition(); pos != nullptr;) {
        const CQZMenuItem* item = items.GetNext(pos);
        const UINT flags = FlagsOf(*item);
        if (item->IsSeparator() && item->m_subMenu.IsEmpty()) {
            ::AppendMenuA(hMenu, flags, 0, nullptr);
            continue;
        }
        if (item->m_subMenu.IsEmpty()) {
            ::AppendMenuA(hMenu, flags, static_cast<UINT_PTR>(static_cast<UINT>(item->m_nID)), item->m_strText);
            continue;
        }
        HMENU hPopup = ::CreatePopupMenu();
        BuildMenuFromItems(item->m_subMenu, hPopup);
        if (!::AppendMenuA(hMenu, flags | MF_POPUP, reinterpret_cast<UINT_PTR>(hPopup), item->m_strText))
            ::DestroyMenu(hPopup);
    }
}
