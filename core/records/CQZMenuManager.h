// The project's menu bar: its entries, the icon strip file and switches.
#pragma once

#include "core/records/CQZMenuItem.h"

#ifdef _WIN32
#include "ui/menu/CQZMenu.h"
#include "platform/afxwin/CImageList.h"

#include <windows.h>

#include <memory>
#include <vector>
#endif

struct lua_State;

class CQZMenuManager : public CObject
{
    DECLARE_SERIAL(CQZMenuManager)

public:
    CQZMenuManager() { Reset(); }

    // No entries, no menu bar, no icons, mask colour white.
    void Reset();
    // Stream: version (written as 1, not checked), ShowMenuBar, UseIcons,
    // IconFile, MaskColour, the entries.
    void Serialize(CArchive& ar) override;

    // Appends the items of the script's menu table on the top of the stack
    // (nothing for another value), which stays there. A table may hold
    // itself: sub-menus below kMaxTableDepth levels are left empty and
    // reading stops after kMaxTableItems items in all.
    static void ReadMenuTable(lua_State* L, CQZTypedPtrList<CQZMenuItem>& items);
    // The entry of that command id, depth-first; null when none has it.
    static const CQZMenuItem* FindMenuItemByID(const CQZTypedPtrList<CQZMenuItem>& items, int nID);
    // Copies of the entries with their sub-menus, added to the list.
    static void CopyItems(const CQZTypedPtrList<CQZMenuItem>& from, CQZTypedPtrList<CQZMenuItem>& to);
    static constexpr int kMaxTableDepth = 16;
    static constexpr int kMaxTableItems = 65536;
#ifdef _WIN32
    struct BuildOptions
    {
        BOOL bUseIcons = FALSE;                    // popup entries owner-drawn with icons
        HIMAGELIST hIconStrip = nullptr;           // the icons, none without
        HWND hOwner = nullptr;                     // whose theme and DC draw them
        const CQZThemeHelperST* pTheme = nullptr;  // null: classic drawing
    };
    using MenuList = std::vector<std::unique_ptr<CQZMenu>>;
    // Where a command entry stands in a built menu.
    struct EntryPlace
    {
        CQZMenuItem* pItem;
        HMENU hMenu;
        UINT nPosition;
    };
    using PlaceList = std::vector<EntryPlace>;
    // Appends the entries to the menu, and the places of the command
    // entries it took to the list, in menu order. Sub-menus become
    // owner-drawn menus kept in the list, which the caller frees with the
    // menu. With icons, entries below the top level other than separators
    // are owner-drawn and carry their entry, which must outlive the menu.
    static void BuildMenuFromItems(CQZTypedPtrList<CQZMenuItem>& items, CQZMenu& target, MenuList& popups,
                                   PlaceList& places, const BuildOptions& options, BOOL bTopLevel);
    // The 16x16 icon strip of a bitmap file ("BM"); FALSE, and the old
    // strip kept, for any other file.
    BOOL LoadIconStrip(LPCTSTR pszPath);
    // Loads IconFile (beside the project's files) when icons are on and no
    // strip is loaded yet.
    void LoadIconStripIfNeeded();
    HIMAGELIST GetIconStrip() const
    {
        return m_iconStrip.GetSafeHandle();
    }
#endif

    BOOL m_bApplied;  // run time: the bar is built and set on the frame
    BOOL m_bShowMenuBar;
    BOOL m_bUseIcons;       // popup entries are owner-drawn with icons
    CString m_strIconFile;  // 16x16 icon strip, relative to the executable's folder
    COLORREF m_crMask;      // the strip's transparent colour
    CQZTypedPtrList<CQZMenuItem> m_items{RUNTIME_CLASS(CQZMenuItem)};
#ifdef _WIN32

private:
    CImageList m_iconStrip;
#endif
};
