// The project's menu bar: its entries, the icon strip file and switches.
#pragma once

#include "core/records/CQZMenuItem.h"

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

    BOOL m_bApplied;  // run time: the bar is built and set on the frame
    BOOL m_bShowMenuBar;
    BOOL m_bUseIcons;       // popup entries are owner-drawn with icons
    CString m_strIconFile;  // 16x16 icon strip, relative to the executable's folder
    COLORREF m_crMask;      // the strip's transparent colour
    CQZTypedPtrList<CQZMenuItem> m_items{RUNTIME_CLASS(CQZMenuItem)};
};
