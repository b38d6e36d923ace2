// One user-interface item (a menu item) whose state a command-update
// handler sets: enabled, checked, text.
#pragma once

#include "platform/afx/Afx.h"

class CCmdTarget;
class CMenu;
class CWnd;

class CCmdUI
{
public:
    virtual ~CCmdUI() = default;

    // Operations for the update handlers
    virtual void Enable(BOOL on = TRUE);
    virtual void SetCheck(int check = 1);
    virtual void SetRadio(BOOL on = TRUE);
    virtual void SetText(LPCTSTR text);

    // Asks the target's command route for an update handler; TRUE when one ran.
    BOOL DoUpdate(CCmdTarget* target);

    UINT m_nID = 0;
    UINT m_nIndex = 0;         // position of the item in its menu
    CMenu* m_pMenu = nullptr;  // the menu being updated, null for other items
    CWnd* m_pOther = nullptr;  // a window item instead of a menu item
    BOOL m_bEnableChanged = FALSE;
};
