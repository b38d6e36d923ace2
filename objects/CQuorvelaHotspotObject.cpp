#include "objects/CQuorvelaHotspotObject.h"

#ifdef _WIN32
#include "platform/afxwin/CMFCToolTipCtrl.h"
#endif

IMPLEMENT_SERIAL(CQuorvelaHotspotObject, CQuorvelaBaseObject, VERSIONABLE_SCHEMA | 1)

namespace {
const RECT kDefaultRect = {0, 0, 200, 100};
const CQZEventList::StandardEvent kDefaultEvents[] = {
    {"On Click", "", false},
    {"On Right-Click", "", false},
    {"On Enter", "", false},
    {"On Leave", "", false},
};
}  // namespace

CQuorvelaHotspotObject::CQuorvelaHotspotObject() : CQuorvelaBaseObject(typeHotspot, kDefaultRect)
{
    m_nCursor = 1;
    AddDefaultEvents(kDefaultEvents);
}

void CQuorvelaHotspotObject::Serialize(CArchive& ar)
{
    CQuorvelaBaseObject::Serialize(ar);
    int nVersion = 1;
    if (ar.IsStoring())
        ar << nVersion << m_strHighlightSoundFile << m_nHighlightSound << m_strClickSoundFile << m_nClickSound;
    else
        ar >> nVersion >> m_strHighlightSoundFile >> m_nHighlightSound >> m_strClickSoundFile >> m_nClickSound;
}

void CQuorvelaHotspotObject::Draw(CWnd* pWnd, CDC*, CMFCToolTipCtrl* pToolTip, int)
{
#ifdef _WIN32
    if (pToolTip == nullptr || m_nTooltipId == -1 || !::IsWindow(pToolTip->GetSafeHwnd()))
        return;
    static const RECT kNowhere = {0, 0, 0, 0};
    const BOOL bShown = m_bVisible && m_bEnabled;
    pToolTip->SetToolRect(pWnd, static_cast<UINT_PTR>(m_nTooltipId), bShown ? &m_rcRect : &kNowhere);
#else
    (void)pWnd;
    (void)pToolTip;
#endif
}

void CQuorvelaHotspotObject::OnMouseOver(CWnd*, int, int)
{
    if (!m_bVisible) {
        m_nVisualState = stateIdle;
        return;
    }
    if (GetHost() != nullptr)
        GetHost()->SetObjectCursor(m_nCursor);
    if (m_nVisualState == statePressed || m_nVisualState == stateOver)
        return;
    m_nVisualState = stateOver;
    PlayObjectSound(m_nHighlightSound, m_strHighlightSoundFile, FALSE);
    RunEventFollowingChanges("On Enter");
}

void CQuorvelaHotspotObject::OnMouseNotOver(CWnd*, int, int)
{
    if (!m_bVisible) {
        m_nVisualState = stateIdle;
        return;
    }
    if (m_nVisualState == stateIdle)
        return;
    m_nVisualState = stateIdle;
    FireEvent("On Leave", ThisPrefix());
}

void CQuorvelaHotspotObject::OnLButtonDown(CWnd*, int, int)
{
    if (!m_bVisible) {
        m_nVisualState = stateIdle;
        return;
    }
    if (m_nVisualState == statePressed)
        return;
    m_nVisualState = statePressed;
    PlayObjectSound(m_nClickSound, m_strClickSoundFile, TRUE);
}

void CQuorvelaHotspotObject::OnLButtonUp(CWnd*, int, int)
{
    if (!m_bVisible) {
        m_nVisualState = stateIdle;
        return;
    }
    m_nVisualState = stateOver;
    RunEventFollowingChanges("On Click");
    m_nVisualState = stateOver;
}

void CQuorvelaHotspotObject::OnRButtonUp(CWnd*, int, int)
{
    FireEvent("On Right-Click", ThisPrefix());
}

void CQuorvelaHotspotObject::RunEventFollowingChanges(LPCTSTR pszEvent)
{
    const int bVisible = m_bVisible;
    const int bEnabled = m_bEnabled;
    FireEvent(pszEvent, ThisPrefix());
    if (m_bVisible != bVisible || m_bEnabled != bEnabled)
        ResendMouseMove();
}
