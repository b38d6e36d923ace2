// The project's menu bar: its entries, the icon strip file and switches.
#pragma once

#include "core/records/CQZMenuItem.h"

#ifdef _WIN32
#include <windows.h>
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
    // Appends the entries to the menu, sub-menus as popups that go with it
    // when it is destroyed. Entries are drawn by the system: separators,
    // grayed and checked entries by their flags.
    static void BuildMenuFromItems(const CQZTypedPtrList<CQZMenuItem>& items, HMENU hMenu);
#endif

    BOOL m_bApplied;  // run time: the bar is built and set on the frame
    BOOL m_bShowMenuBar;
    BOOL m_bUseIcons;       // popup entries are owner-drawn with icons
    CString m_strIconFile;  // 16x16 icon strip, relative to the executable's folder
    COLORREF m_crMask;      // the strip's transparent colour
    CQZTypedPtrList<CQZMenuItem> m_items{RUNTIME_CLASS(CQZMenuItem)};
};
