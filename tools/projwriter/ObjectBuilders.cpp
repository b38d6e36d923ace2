#include "tools/projwriter/ObjectBuilders.h"

#include "objects/CQuorvelaBaseObject.h"
#include "objects/CQuorvelaHotspotObject.h"
#include "tools/projwriter/CProjectDescription.h"

namespace {

// A flag key that sets or clears one anchor bit.
void ReadAnchor(CDescriptionTable& table, LPCSTR pszKey, int nFlag, int& nFlags)
{
    BOOL bOn = (nFlags & nFlag) != 0;
    table.GetFlag(pszKey, bOn);
    nFlags = bOn ? (nFlags | nFlag) : (nFlags & ~nFlag);
}

CObject* BuildHotspot(CDescriptionTable& table)
{
    CQuorvelaHotspotObject* pHotspot = new CQuorvelaHotspotObject;
    ReadObjectHead(table, *pHotspot);
    table.GetInt("HighlightSound", pHotspot->m_nHighlightSound);
    table.GetText("HighlightSoundFile", pHotspot->m_strHighlightSoundFile);
    table.GetInt("ClickSound", pHotspot->m_nClickSound);
    table.GetText("ClickSoundFile", pHotspot->m_strClickSoundFile);
    return pHotspot;
}

}  // namespace

void ReadObjectHead(CDescriptionTable& table, CQuorvelaBaseObject& object)
{
    table.GetText("ObjectName", object.m_strObjectName);
    table.GetFlag("Enabled", object.m_bEnabled);
    table.GetFlag("Visible", object.m_bVisible);
    RECT& rect = object.m_rcRect;
    int nX = rect.left;
    int nY = rect.top;
    int nWidth = rect.right - rect.left;
    int nHeight = rect.bottom - rect.top;
    table.GetInt("X", nX);
    table.GetInt("Y", nY);
    table.GetInt("Width", nWidth);
    table.GetInt("Height", nHeight);
    rect = {nX, nY, ClampCoordinate(static_cast<long long>(nX) + nWidth),
            ClampCoordinate(static_cast<long long>(nY) + nHeight)};
    object.m_rcDesign = object.m_rcReference = rect;
    table.GetText("TooltipText", object.m_strTooltipText);
    table.GetInt("Cursor", object.m_nCursor);
    table.GetInt("TabIndex", object.m_nTabIndex);
    ReadAnchor(table, "ResizeLeft", CQuorvelaBaseObject::resizeLeft, object.m_nResizeFlags);
    ReadAnchor(table, "ResizeRight", CQuorvelaBaseObject::resizeRight, object.m_nResizeFlags);
    ReadAnchor(table, "ResizeTop", CQuorvelaBaseObject::resizeTop, object.m_nResizeFlags);
    ReadAnchor(table, "ResizeBottom", CQuorvelaBaseObject::resizeBottom, object.m_nResizeFlags);
    CProjectDescription::ReadEvents(table, object.m_events);
}

void RegisterObjectBuilders()
{
    CProjectDescription::RegisterObjectType("Hotspot", BuildHotspot);
}
