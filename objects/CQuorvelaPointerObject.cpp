/*
 * Turns mouse calls into looks, sounds and script events for button-like kinds. The move and
 * left-button handlers pass TakesPointer first, then compare m_nVisualState with the kind's looks
 * so that repeated calls do their work once. Sound and repaint come before the event, because its
 * script may change the object; RunFollowingChanges then handles what it changed.
 */
#include "objects/CQuorvelaPointerObject.h"

IMPLEMENT_DYNAMIC(CQuorvelaPointerObject, CQuorvelaBaseObject)

namespace {
const int kArrowCursor = 0;
}  // namespace

CQuorvelaPointerObject::CQuorvelaPointerObject(int nType, const RECT& rcDefault, const PointerStyle& style)
    : CQuorvelaBaseObject(nType, rcDefault), m_style(style)
{
    AddPointerEvents();
}

BOOL CQuorvelaPointerObject::TakesPointer()
{
    if (!m_bVisible) {
        ResetVisualState();
        return FALSE;
    }
    return m_bEnabled || !m_style.bDrawsLook;
}

BOOL CQuorvelaPointerObject::ShowsPressed() const
{
    // FALSE throughout for a kind that keeps its look, so each press of it plays the click sound.
    return !KeepsLookWhenPressed() && m_nVisualState == m_style.nPressedState;
}

void CQuorvelaPointerObject::OnMouseOver(CWnd* pWnd, int, int)
{
    if (!TakesPointer())
        return;
    if (GetHost() != nullptr)
        GetHost()->SetObjectCursor(m_nCursor);
    // Moves inside the object end here, after the cursor was set; a pressed look also lasts until
    // the release.
    if (ShowsPressed() || ShowsHover())
        return;
    m_nVisualState = HoverState();
    PlayObjectSound(m_nHighlightSound, m_strHighlightSoundFile, FALSE);
    RepaintLook(pWnd);
    RunFollowingChanges("On Enter", EnterEventLabel(), FALSE);
}

void CQuorvelaPointerObject::OnMouseNotOver(CWnd* pWnd, int, int)
{
    if (!TakesPointer() || m_nVisualState == RestState())
        return;
    m_nVisualState = RestState();
    if (m_style.bArrowOnLeave && GetHost() != nullptr)
        GetHost()->SetObjectCursor(kArrowCursor);
    RepaintLook(pWnd);
    FireEvent("On Leave", ThisPrefix());
}

void CQuorvelaPointerObject::OnLButtonDown(CWnd* pWnd, int, int)
{
    if (!TakesPointer() || ShowsPressed())
        return;
    if (!KeepsLookWhenPressed())
        m_nVisualState = m_style.nPressedState;
    PlayObjectSound(m_nClickSound, m_strClickSoundFile, TRUE);
    RepaintLook(pWnd);
}

void CQuorvelaPointerObject::OnLButtonUp(CWnd* pWnd, int, int)
{
    if (!TakesPointer())
        return;
    OnReleased();
    m_nVisualState = m_style.bIdleWhileClicked ? RestState() : HoverState();
    RepaintLook(pWnd);
    RunFollowingChanges("On Click", nullptr, TRUE);
}

void CQuorvelaPointerObject::OnRButtonUp(CWnd*, int, int)
{
    FireEvent("On Right-Click", ThisPrefix());
}

// The highlight comes back before a changed Visible or Enabled has the
// pointer looked at again, so what that move finds is the look that stays.
void CQuorvelaPointerObject::RunFollowingChanges(LPCTSTR pszEvent, LPCTSTR pszLabel, BOOL bHoverAfter)
{
    // Copied because the script may change both. If Enabled goes from 1 to 0 in a kind that draws
    // its look, the highlight stays off and a mouse move is sent.
    const int bVisible = m_bVisible;
    const int bEnabled = m_bEnabled;
    FireEvent(pszEvent, ThisPrefix(), pszLabel);
    if (bHoverAfter && (m_bEnabled || !m_style.bDrawsLook))
        m_nVisualState = HoverState();
    if (m_bVisible != bVisible || m_bEnabled != bEnabled)
        ResendMouseMove();
}
