// One entry of a menu: its command id, text, state, icon and sub-menu.
#pragma once

#include "support/collections/CQZTypedPtrList.h"

#ifdef _WIN32
#include <windows.h>
#endif

class CQZMenuItem : public CObject
{
    DECLARE_SERIAL(CQZMenuItem)

public:
    CQZMenuItem() = default;
    ~CQZMenuItem() override;
    CQZMenuItem(const CQZMenuItem&) = delete;
    CQZMenuItem& operator=(const CQZMenuItem&) = delete;

    // Stream: version (written as 1, not checked), ID, Enabled, Checked,
    // Text, IconID, SubMenu.
    void Serialize(CArchive& ar) override;

    BOOL IsSeparator() const { return m_strText == "---"; }

    int m_nID = 1;
    BOOL m_bEnabled = TRUE;
    BOOL m_bChecked = FALSE;
    CString m_strText;                                                   // "---" makes a separator
    CQZTypedPtrList<CQZMenuItem> m_subMenu{RUNTIME_CLASS(CQZMenuItem)};  // not empty: a popup
    int m_nIconID = -1;                                                  // image in the icon strip, -1 none
#ifdef _WIN32
    // Run time, for drawing the entry: its icon from the strip (owned) and
    // the sizes of its check, text and separator as last measured.
    HICON m_hIcon = nullptr;
    SIZE m_checkSize = {0, 0};
    SIZE m_textSize = {0, 0};
    SIZE m_separatorSize = {0, 0};
#endif
};
