// Menu entries built into owner-drawn menus, and the icon strip they show.
#include "core/paths/ProjectPaths.h"
#include "core/records/CQZMenuManager.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>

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

// The first bytes of a bitmap file: "BM" and the rest of its header.
BOOL IsBitmapFile(LPCTSTR pszPath)
{
    FILE* file = std::fopen(pszPath, "rb");
    if (file == nullptr)
        return FALSE;
    unsigned char header[14] = {};
    const size_t read = std::fread(header, 1, sizeof(header), file);
    std::fclose(file);
    return read == sizeof(header) && header[0] == 'B' && header[1] == 'M';
}

// An owner-drawn entry hands over its own address, a plain one its text; idOrPopup is a command
// id, or a popup's handle when flags hold MF_POPUP.
BOOL AppendEntry(CQZMenu& target, CQZMenuItem& item, UINT flags, UINT_PTR idOrPopup, BOOL bOwnerDrawn)
{
    if (bOwnerDrawn)
        return target.AppendOwnerDrawn(flags, idOrPopup, &item);
    return target.AppendMenu(flags, idOrPopup, item.m_strText);
}

}  // namespace

void CQZMenuManager::BuildMenuFromItems(CQZTypedPtrList<CQZMenuItem>& items, CQZMenu& target, MenuList& popups,
                                        PlaceList& places, const BuildOptions& options, BOOL bTopLevel)
{
    // Counting starts behind what the menu already holds: with two entries there, the first one
    // added gets position 2. A failed count of -1 is taken as 0.
    UINT nPosition = static_cast<UINT>(std::max(0, target.GetMenuItemCount()));
    for (POSITION pos = items.GetHeadPosition(); pos != nullptr;) {
        CQZMenuItem* item = items.GetNext(pos);
        const UINT flags = FlagsOf(*item);
        const BOOL bOwnerDrawn = !bTopLevel && options.bUseIcons && !item->IsSeparator();
        // The icon is taken from the strip once and kept in the entry, so building the same entry
        // again reuses it.
        if (bOwnerDrawn && item->m_hIcon == nullptr && options.hIconStrip != nullptr && item->m_nIconID >= 0)
            item->m_hIcon = ImageList_GetIcon(options.hIconStrip, item->m_nIconID, ILD_NORMAL);
        if (item->IsSeparator() && item->m_subMenu.IsEmpty()) {
            if (target.AppendMenu(flags, 0, nullptr))
                ++nPosition;
            continue;
        }
        if (item->m_subMenu.IsEmpty()) {
            // The position moves on only when the menu took the entry; otherwise the places after
            // it would point one too far.
            if (AppendEntry(target, *item, flags, static_cast<UINT_PTR>(static_cast<UINT>(item->m_nID)), bOwnerDrawn))
                places.push_back({item, target.GetSafeHmenu(), nPosition++});
            continue;
        }
        auto popup = std::make_unique<CQZMenu>();
        if (!popup->CreatePopupMenu())
            continue;
        popup->InitTheme(options.hOwner, options.pTheme);
        // Places are added depth-first, so whatever lies past this count belongs to this popup.
        // With 5 before and 3 added inside, a refused popup cuts the list back to 5.
        const size_t nPlacesBefore = places.size();
        BuildMenuFromItems(item->m_subMenu, *popup, popups, places, options, FALSE);
        // A popup that is not part of the menu goes at once, and so do the
        // places of its entries.
        if (!AppendEntry(target, *item, flags | MF_POPUP, reinterpret_cast<UINT_PTR>(popup->GetSafeHmenu()),
                         bOwnerDrawn)) {
            places.resize(nPlacesBefore);
            continue;
        }
        popups.push_back(std::move(popup));
        ++nPosition;
    }
}

BOOL CQZMenuManager::LoadIconStrip(LPCTSTR pszPath)
{
    // The file is checked and loaded before the old strip is dropped, so a wrong path or an
    // unreadable bitmap leaves the icons as they were.
    if (::GetFileAttributesA(pszPath) == INVALID_FILE_ATTRIBUTES || !IsBitmapFile(pszPath))
        return FALSE;
    HBITMAP hBitmap =
        static_cast<HBITMAP>(::LoadImageA(nullptr, pszPath, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_VGACOLOR));
    if (hBitmap == nullptr)
        return FALSE;
    m_iconStrip.DeleteImageList();
    const BOOL bMade = m_iconStrip.Create(16, 16, ILC_COLOR24 | ILC_MASK, 2, 1);
    // Add cuts the bitmap into images 16 pixels wide: a 64x16 strip gives icons 0 to 3, the
    // numbers m_nIconID refers to. Pixels of m_crMask become transparent.
    if (bMade)
        m_iconStrip.Add(hBitmap, m_crMask);
    ::DeleteObject(hBitmap);
    return bMade;
}

void CQZMenuManager::LoadIconStripIfNeeded()
{
    // A file that fails to load leaves the handle null, so the next call tries again.
    if (m_bUseIcons && m_iconStrip.GetSafeHandle() == nullptr && !m_strIconFile.IsEmpty())
        LoadIconStrip(ResolveSourcePath(m_strIconFile));
}
