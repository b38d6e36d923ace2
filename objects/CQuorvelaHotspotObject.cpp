#include "objects/CQuorvelaHotspotObject.h"

IMPLEMENT_SERIAL(CQuorvelaHotspotObject, CQuorvelaPointerObject, VERSIONABLE_SCHEMA | 1)

namespace {
const RECT kDefaultRect = {0, 0, 200, 100};
// Nothing is drawn, so the looks are only remembered; the cursor stays
// until the next object or the page sets one.
const CQuorvelaPointerObject::PointerStyle kHotspotPointer = {CQuorvelaHotspotObject::statePressed, FALSE, FALSE,
                                                              FALSE};
}  // namespace

CQuorvelaHotspotObject::CQuorvelaHotspotObject() : CQuorvelaPointerObject(typeHotspot, kDefaultRect, kHotspotPointer)
{
    m_nCursor = 1;
}

void CQuorvelaHotspotObject::Serialize(CArchive& ar)
{
    CQuorvelaPointerObject::Serialize(ar);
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
