// One entry of a menu: its command id, text, state, icon and sub-menu.
#pragma once

#include "support/collections/CQZTypedPtrList.h"

class CQZMenuItem : public CObject
{
    DECLARE_SERIAL(CQZMenuItem)

public:
    CQZMenuItem() = default;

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
};
