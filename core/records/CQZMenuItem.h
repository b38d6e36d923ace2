// One entry of a menu: its command id, text, state, icon and sub-menu; what
// it shows when drawn is its CQZMenuEntry part.
#pragma once

#include "support/collections/CQZTypedPtrList.h"
#include "ui/menu/CQZMenuEntry.h"

class CQZMenuItem : public CObject, public CQZMenuEntry
{
    DECLARE_SERIAL(CQZMenuItem)

public:
    CQZMenuItem() = default;
    CQZMenuItem(const CQZMenuItem&) = delete;
    CQZMenuItem& operator=(const CQZMenuItem&) = delete;

    // Stream: version (written as 1, not checked), ID, Enabled, Checked,
    // Text, IconID, SubMenu.
    void Serialize(CArchive& ar) override;
    // How deep items nest (the items of the menu bar are level 1): they are
    // the outermost objects of the stream that holds them, each sub-menu's
    // items read inside their item, and the archive reads objects nested 256
    // deep.
    static constexpr int kMaxDepth = 256;

    int m_nID = 1;
    BOOL m_bEnabled = TRUE;
    BOOL m_bChecked = FALSE;
    CQZTypedPtrList<CQZMenuItem> m_subMenu{RUNTIME_CLASS(CQZMenuItem)};  // not empty: a popup
    int m_nIconID = -1;                                                  // image in the icon strip, -1 none
};
