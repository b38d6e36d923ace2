/*
 * Applies a handler's changes to a menu item, addressed by position, or to a window; the menu wins
 * when both are set. DoUpdate starts the exchange by sending this object along the target's
 * command route, where a handler can call the other methods.
 */
#include "platform/afxwin/CCmdUI.h"

#include "platform/afxwin/CCmdTarget.h"
#include "platform/afxwin/CMenu.h"
#include "platform/afxwin/CWnd.h"

void CCmdUI::Enable(BOOL on)
{
    // DoUpdate clears this flag before it asks for a handler, so afterwards it tells whether
    // Enable was called, with either value.
    m_bEnableChanged = TRUE;
    if (m_pMenu != nullptr) {
        m_pMenu->EnableMenuItem(m_nIndex, MF_BYPOSITION | (on ? MF_ENABLED : (MF_DISABLED | MF_GRAYED)));
        return;
    }
    if (m_pOther != nullptr)
        m_pOther->EnableWindow(on);
}

void CCmdUI::SetCheck(int check)
{
    if (m_pMenu != nullptr) {
        m_pMenu->CheckMenuItem(m_nIndex, MF_BYPOSITION | (check ? MF_CHECKED : MF_UNCHECKED));
        return;
    }
    if (m_pOther != nullptr)
        m_pOther->SendMessage(BM_SETCHECK, static_cast<WPARAM>(check));
}

void CCmdUI::SetRadio(BOOL on)
{
    if (m_pMenu == nullptr) {
        SetCheck(on ? 1 : 0);
        return;
    }
    MENUITEMINFOA info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_FTYPE;
    // The current type is read first so that only the radio bit changes and the item's other type
    // flags survive.
    m_pMenu->GetMenuItemInfo(m_nIndex, &info, TRUE);
    info.fType = on ? (info.fType | MFT_RADIOCHECK) : (info.fType & ~MFT_RADIOCHECK);
    m_pMenu->SetMenuItemInfo(m_nIndex, &info, TRUE);
    // The type flag only picks the shape of the mark; SetCheck shows or removes it.
    SetCheck(on ? 1 : 0);
}

void CCmdUI::SetText(LPCTSTR text)
{
    if (m_pMenu != nullptr) {
        MENUITEMINFOA info{};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_STRING;
        info.dwTypeData = const_cast<LPSTR>(text);
        m_pMenu->SetMenuItemInfo(m_nIndex, &info, TRUE);
        return;
    }
    if (m_pOther != nullptr)
        m_pOther->SetWindowText(text);
}

BOOL CCmdUI::DoUpdate(CCmdTarget* target)
{
    m_bEnableChanged = FALSE;
    return target->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this);
}
