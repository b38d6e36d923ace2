#include "objects/CQuorvelaHotspotObject.h"

IMPLEMENT_SERIAL(CQuorvelaHotspotObject, CQuorvelaBaseObject, VERSIONABLE_SCHEMA | 1)

namespace {
const RECT kDefaultRect = {0, 0, 200, 100};
}  // namespace

CQuorvelaHotspotObject::CQuorvelaHotspotObject() : CQuorvelaBaseObject(typeHotspot, kDefaultRect)
{
    m_nCursor = 1;
    AddPointerEvents();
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
    PlaceTool(pWnd, pToolTip, m_bVisible && m_bEnabled);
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
    EnterLikeHotspot(statePressed, m_nHighlightSound, m_strHighlightSoundFile);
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
    PressLikeHotspot(statePressed, m_nClickSound, m_strClickSoundFile);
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
